/*
 * Collects the rectangles a frame must paint again and keeps their number small. Add merges a new
 * rectangle with those it joins at no cost and falls back on MergeCheapestPair when the list grows
 * too long. Merging only ever enlarges the covered pixels, so nothing added is lost. Disjoint
 * leaves the list as it is and has cairo split it into parts without overlap.
 */
#include "engine/render/DamageRegion.h"

#include <limits>

#include <cairo.h>

namespace engine {
namespace {

// What painting the hull of both costs beyond painting each.
int64_t Waste(const PixelRect& a, const PixelRect& b) { return a.Hull(b).Area() - a.Area() - b.Area(); }

} // namespace

void DamageRegion::Add(const PixelRect& rect) {
    if (rect.IsEmpty()) return;
    PixelRect merged = rect;
    for (size_t i = 0; i < rects_.size();) {
        if (Waste(rects_[i], merged) <= 0) {
            merged = merged.Hull(rects_[i]);
            rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(i));
            // The grown rectangle may now absorb one that was passed over earlier, so the search
            // starts again. Each round removes a rectangle, so it ends.
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(merged);
    if (rects_.size() > MaxRects) MergeCheapestPair();
}

// Needs at least two rectangles. Add calls it with one too many, and a single merge restores the
// limit.
void DamageRegion::MergeCheapestPair() {
    size_t first = 0;
    size_t second = 1;
    int64_t least = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j)
            if (const int64_t waste = Waste(rects_[i], rects_[j]); waste < least) {
                least = waste;
                first = i;
                second = j;
            }
    rects_[first] = rects_[first].Hull(rects_[second]);
    // second is greater than first, so erasing it does not move the merged rectangle.
    rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(second));
}

int64_t DamageRegion::Area() const {
    int64_t area = 0;
    for (const PixelRect& r : rects_) area += r.Area();
    return area;
}

std::vector<PixelRect> DamageRegion::Disjoint() const {
    std::vector<cairo_rectangle_int_t> boxes;
    for (const PixelRect& r : rects_) boxes.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    // Squares [0,10) and [5,15) on both axes come back as three bands of 50, 75 and 50 pixels: 175
    // in all, where Area counts 200.
    cairo_region_t* region = cairo_region_create_rectangles(boxes.data(), static_cast<int>(boxes.size()));
    std::vector<PixelRect> disjoint;
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(region, i, &box);
        disjoint.push_back({box.x, box.y, box.x + box.width, box.y + box.height});
    }
    cairo_region_destroy(region);
    return disjoint;
}

} // namespace engine
