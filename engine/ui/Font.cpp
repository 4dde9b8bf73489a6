/*
 * Supplies font objects, either the shared default or one read from a file. A file is scanned for
 * a family name, registered with fontconfig, announced to TextEngine and then remembered by path,
 * so these steps run in that order and a repeated request returns the same object.
 */
#include "engine/ui/Font.h"

#include <map>

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"
#include "engine/ui/TextEngine.h"

namespace engine {
namespace {

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

} // namespace

std::shared_ptr<const Font> Font::Default() {
    static const auto font =
        std::make_shared<const Font>("DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return font;
}

std::shared_ptr<const Font> Font::FromFile(const std::string& path) {
    // Each file is added to fontconfig once; adding one makes pango forget its font cache.
    static std::map<std::string, std::shared_ptr<const Font>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
    std::unique_ptr<FcFontSet, FontSetDeleter> faces(FcFontSetCreate());
    FcChar8* family = nullptr;
    // The scan comes before registration, so a file without a usable family leaves fontconfig
    // untouched. Failures are not remembered, and a later call tries the path again.
    if (!FcFileScan(faces.get(), nullptr, nullptr, nullptr, file, FcTrue) || faces->nfont == 0 ||
        FcPatternGetString(faces->fonts[0], FC_FAMILY, 0, &family) != FcResultMatch) {
        Log::Error("No se encontró ninguna fuente en el archivo '" + path + "'.");
        return nullptr;
    }
    if (!FcConfigAppFontAddFile(nullptr, file)) {
        Log::Error("Fontconfig no aceptó la fuente '" + path + "'.");
        return nullptr;
    }
    TextEngine::FontsChanged();
    // The family pointer belongs to the scanned pattern, so it is copied here while the font set
    // still exists.
    auto font = std::make_shared<const Font>(reinterpret_cast<const char*>(family), path);
    loaded.emplace(path, font);
    return font;
}

} // namespace engine
