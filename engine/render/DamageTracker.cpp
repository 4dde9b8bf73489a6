#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

struct Key {
    const void* owner;
    int ordinal;
    friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
    size_t operator()(const Key& key) const {
        return std::hash<const void*>()(key.owner) * 31 + static_cast<size_t>(key.ordinal);
    }
};

// A clipped view whose content moved by `by` (world units) since the last frame.
struct Scroll {
    Rect clip;
    Vector2 by;
    PixelShift shift;
};

// For each item of `now`, the index of the same graphic's same call in `before`, or -1.
std::vector<ptrdiff_t> Match(const std::vector<DisplayItem>& before, const std::vector<DisplayItem>& now) {
    std::unordered_map<Key, size_t, KeyHash> index;
    index.reserve(before.size());
    for (size_t j = 0; j < before.size(); ++j) index.emplace(Key{before[j].owner, before[j].ordinal}, j);
    std::vector<ptrdiff_t> match(now.size(), -1);
    for (size_t i = 0; i < now.size(); ++i)
        if (const auto found = index.find(Key{now[i].owner, now[i].ordinal}); found != index.end())
            match[i] = static_cast<ptrdiff_t>(found->second);
    return match;
}

bool WholePixels(Vector2 v) { return v.x == std::round(v.x) && v.y == std::round(v.y) && !(v == Vector2{0, 0}); }

// The clip and move most of the moved pixels share, the pixels it keeps and where they go.
std::optional<Scroll> FindScroll(const std::vector<DisplayItem>& before, const std::vector<DisplayItem>& now,
                                 const std::vector<ptrdiff_t>& match, const PixelSpace& space) {
    struct Vote {
        Rect clip;
        Vector2 by;
        int64_t pixels;
    };
    std::vector<Vote> votes;
    for (size_t i = 0; i < now.size(); ++i) {
        if (match[i] < 0 || !now[i].clip) continue;
        const DisplayItem& was = before[static_cast<size_t>(match[i])];
        const Vector2 by = now[i].Anchor() - was.Anchor();
        if (!WholePixels(by) || !now[i].SameMovedBy(was, by)) continue;
        auto vote = std::find_if(votes.begin(), votes.end(),
                                 [&](const Vote& v) { return v.clip == *now[i].clip && v.by == by; });
        if (vote == votes.end()) vote = votes.insert(votes.end(), {*now[i].clip, by, 0});
        vote->pixels += now[i].bounds.Area();
    }
    const auto best = std::max_element(votes.begin(), votes.end(),
                                       [](const Vote& a, const Vote& b) { return a.pixels < b.pixels; });
    if (best == votes.end()) return std::nullopt;
    // Surface rows run down, the world's y up.
    const int dx = static_cast<int>(best->by.x);
    const int dy = -static_cast<int>(best->by.y);
    const PixelRect view = space.Covered(best->clip);
    const PixelShift shift{view.Intersect(view.Offset(dx, dy)), dx, dy};
    if (shift.to.IsEmpty()) return std::nullopt;
    return Scroll{best->clip, best->by, shift};
}

// A fill over all of `pixels`, clip included, changes each of them alike, so moving them
// under or over it keeps its share right.
bool CoversEvenly(const DisplayItem& item, const PixelRect& pixels, const PixelSpace& space) {
    return item.kind == DisplayItem::Kind::Fill && space.CoversWhole(item.rect, pixels) &&
           (!item.clip || space.CoversWhole(*item.clip, pixels));
}

// The last call of `now` that paints the whole view opaque and is the same as in the last frame:
// whatever both frames paint under it cannot show through, within the view, moved or not.
// Its index in `now` and in `before`; -1 and -1 when there is none.
std::pair<ptrdiff_t, ptrdiff_t> LastCover(const std::vector<DisplayItem>& before, const std::vector<DisplayItem>& now,
                                         const std::vector<ptrdiff_t>& match, const PixelRect& view,
                                         const PixelSpace& space) {
    for (size_t i = now.size(); i-- > 0;) {
        const DisplayItem& item = now[i];
        if (match[i] >= 0 && item.color.a >= 1 && CoversEvenly(item, view, space) &&
            item.SameAs(before[static_cast<size_t>(match[i])]))
            return {static_cast<ptrdiff_t>(i), match[i]};
    }
    return {-1, -1};
}

// `outer` but not `inner`, which lies inside it.
void AddRing(DamageRegion& region, const PixelRect& outer, const PixelRect& inner) {
    region.Add({outer.x0, outer.y0, outer.x1, inner.y0});
    region.Add({outer.x0, inner.y1, outer.x1, outer.y1});
    region.Add({outer.x0, inner.y0, inner.x0, inner.y1});
    region.Add({inner.x1, inner.y0, outer.x1, inner.y1});
}

} // namespace

FrameDamage DamageTracker::Compare(const std::vector<DisplayItem>& before, const std::vector<DisplayItem>& now,
                                   const PixelSpace& space) {
    const std::vector<ptrdiff_t> match = Match(before, now);
    const std::optional<Scroll> scroll = FindScroll(before, now, match, space);
    FrameDamage damage;
    damage.whole = false;
    if (scroll) damage.shift = scroll->shift;
    DamageRegion& region = damage.region;
    const auto [cover, coverBefore] =
        scroll ? LastCover(before, now, match, space.Covered(scroll->clip), space) : std::pair<ptrdiff_t, ptrdiff_t>{-1, -1};
    // Where a call of the last frame no longer is, and where the move took its pixels.
    auto gone = [&](const DisplayItem& was, ptrdiff_t j) {
        region.Add(was.bounds);
        if (scroll && j > coverBefore) region.Add(scroll->shift.Moved(was.bounds));
    };
    std::vector<bool> matched(before.size(), false);
    // Calls kept must keep their order too: of two that swapped, the later one is painted again.
    ptrdiff_t lastKept = -1;
    for (size_t i = 0; i < now.size(); ++i) {
        const DisplayItem& item = now[i];
        const ptrdiff_t j = match[i];
        if (j < 0) {
            region.Add(item.bounds);
            continue;
        }
        const DisplayItem& was = before[static_cast<size_t>(j)];
        matched[static_cast<size_t>(j)] = true;
        const bool moved = scroll && item.clip == scroll->clip && item.SameMovedBy(was, scroll->by);
        const bool same = !moved && item.SameAs(was);
        if ((!moved && !same) || j < lastKept) {
            gone(was, j);
            region.Add(item.bounds);
            continue;
        }
        lastKept = j;
        // A call that stayed where it was, over or under moved pixels.
        if (same && scroll && static_cast<ptrdiff_t>(i) > cover && !CoversEvenly(item, scroll->shift.to, space)) {
            region.Add(item.bounds.Intersect(scroll->shift.to));
            region.Add(scroll->shift.Moved(was.bounds));
        }
    }
    for (size_t j = 0; j < before.size(); ++j)
        if (!matched[j]) gone(before[j], static_cast<ptrdiff_t>(j));
    if (scroll) AddRing(region, space.Touched(scroll->clip), scroll->shift.to);
    if (static_cast<double>(region.Area()) > WholeShare * static_cast<double>(space.Screen().Area())) return {};
    return damage;
}

} // namespace engine
