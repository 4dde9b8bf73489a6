#pragma once

#include <memory>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/render/CairoHandles.h"
#include "engine/ui/Color.h"

namespace engine {

// Cairo copies of the textures being drawn, tinted, kept from frame to frame while their texture
// lives: a picture is converted once, not on every frame.
class TextureSurfaces {
public:
    cairo_surface_t* Get(const std::shared_ptr<const Texture>& texture, Color tint);
    // Forgets the copies of textures nobody holds any more.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        const Texture* key;
        Color tint;
        CairoSurface surface;
    };
    static CairoSurface Convert(const Texture& texture, Color tint);

    std::vector<Entry> entries_;
};

} // namespace engine
