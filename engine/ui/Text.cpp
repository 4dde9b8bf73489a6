/*
 * Holds one font in a function-local static, filled from Font::Default() on first use and
 * replaceable afterwards.
 */
#include "engine/ui/Text.h"

namespace engine {
namespace {

std::shared_ptr<const Font>& Default() {
    static std::shared_ptr<const Font> font = Font::Default();
    return font;
}

} // namespace

std::shared_ptr<const Font> Text::DefaultFont() { return Default(); }
void Text::SetDefaultFont(std::shared_ptr<const Font> font) { Default() = std::move(font); }

} // namespace engine
