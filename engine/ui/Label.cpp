/*
 * Keeps one process-wide default font, taken from Font::Default() on first use and replaceable
 * through SetDefaultFont.
 */
#include "engine/ui/Label.h"

namespace engine {
namespace {

std::shared_ptr<const Font>& Default() {
    static std::shared_ptr<const Font> font = Font::Default();
    return font;
}

} // namespace

std::shared_ptr<const Font> Label::DefaultFont() { return Default(); }
void Label::SetDefaultFont(std::shared_ptr<const Font> font) { Default() = std::move(font); }

} // namespace engine
