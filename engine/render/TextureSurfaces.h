#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/render/CairoHandles.h"
#include "engine/ui/Color.h"

namespace engine {

// Cairo copies of the textures being drawn, kept from frame to frame while their texture lives:
// a picture is converted once, not on every frame. A tint's alpha is applied when drawing, so a
// fade costs no copy at all; a colour other than white needs a tinted copy, and at most
// MaxTinted of those are kept (the least recently used goes first), so memory stays flat over
// any animation.
class TextureSurfaces {
public:
    static constexpr size_t MaxTinted = 16;

    // `texture` tinted by the colour of `tint`; its alpha is for the caller to apply.
    cairo_surface_t* Get(const std::shared_ptr<const Texture>& texture, Color tint);
    // Forgets the copies of textures nobody holds any more.
    void Prune();
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        const Texture* key;
        Color tint;  // opaque
        CairoSurface surface;
        uint64_t lastUse;
    };
    static CairoSurface Convert(const Texture& texture, Color tint);
    void EvictTintedIfFull();

    std::vector<Entry> entries_;
    uint64_t uses_ = 0;
};

} // namespace engine
