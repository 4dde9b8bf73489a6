/*
 * Caches premultiplied cairo copies of textures, keyed by texture and opaque tint. Get() returns a
 * match or converts a new copy, first making room when the tint is not white; Prune() drops copies
 * whose texture has died. Returned pointers are borrowed and last until their entry is erased, so
 * a caller should use one before asking for another.
 */
#include "engine/render/TextureSurfaces.h"

#include <algorithm>

namespace engine {
namespace {

// Adding 0.5 rounds to nearest: 255 at tint 0.5 and full alpha gives 128. Clamping the tint keeps
// the result within the pixel's alpha, as premultiplied data requires.
uint32_t Channel(uint8_t value, float tint, float alpha) {
    return static_cast<uint32_t>(static_cast<float>(value) * std::clamp(tint, 0.0f, 1.0f) * alpha + 0.5f);
}

bool IsWhite(Color tint) { return tint.r >= 1 && tint.g >= 1 && tint.b >= 1; }

} // namespace

cairo_surface_t* TextureSurfaces::Get(const std::shared_ptr<const Texture>& texture, Color tint) {
    // Dropping the alpha before the lookup lets each step of a fade find the same copy.
    tint.a = 1;
    for (Entry& e : entries_) {
        // A new texture can be allocated at a dead one's address, so the pointer alone does not
        // prove a match.
        if (e.key == texture.get() && e.tint == tint && !e.texture.expired()) {
            e.lastUse = ++uses_;
            return e.surface.get();
        }
    }
    if (!IsWhite(tint)) EvictTintedIfFull();
    entries_.push_back({texture, texture.get(), tint, Convert(*texture, tint), ++uses_});
    return entries_.back().surface.get();
}

void TextureSurfaces::EvictTintedIfFull() {
    const auto tinted = [](const Entry& e) { return !IsWhite(e.tint); };
    // Past this check at least MaxTinted tinted entries exist, so the search below finds one and
    // erase() gets a valid position. White copies are neither counted nor evicted.
    if (static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), tinted)) < MaxTinted) return;
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (tinted(*it) && (oldest == entries_.end() || it->lastUse < oldest->lastUse)) oldest = it;
    entries_.erase(oldest);
}

void TextureSurfaces::Prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.texture.expired(); });
}

CairoSurface TextureSurfaces::Convert(const Texture& texture, Color tint) {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, texture.width, texture.height));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const size_t expected = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
    // A pixel buffer that is too short leaves the new surface fully transparent instead of reading
    // past its end.
    if (!data || texture.rgba.size() < expected) return surface;
    for (int y = 0; y < texture.height; ++y) {
        // Rows are addressed through the stride, which cairo chooses and which may exceed width
        // times 4.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        const uint8_t* in = texture.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(texture.width) * 4;
        for (int x = 0; x < texture.width; ++x, in += 4) {
            // Cairo keeps colours premultiplied by alpha.
            const float alpha = static_cast<float>(in[3]) / 255.0f;
            const uint32_t a = in[3];
            row[x] = a << 24 | Channel(in[0], tint.r, alpha) << 16 | Channel(in[1], tint.g, alpha) << 8 |
                     Channel(in[2], tint.b, alpha);
        }
    }
    // Cairo must be told that the pixels were written behind its back, or it may use stale data.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace engine
