/*
 * Turns children's minimum, preferred and flexible sizes into positions and sizes along one axis.
 * Main first picks sizes by comparing the room with the totals plus gaps, using ShareFlexible when
 * flexible children can take the surplus, then places the children and rounds their edges. Cross
 * handles a single child.
 */
#include "engine/ui/BoxLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Sum(const std::vector<LayoutSizes>& items, float LayoutSizes::*field) {
    float total = 0;
    for (const LayoutSizes& item : items) total += item.*field;
    return total;
}

// Ends that fall on the end of the room snap to it exactly, whatever the rounding.
float RoundedEnd(float end, float available) {
    return std::abs(end - available) < 1e-3f ? available : std::round(end);
}

} // namespace

// A pass that does not settle fixes at least one more child, so the loop ends. With room 100, two
// children of flexibility 1 and preferred sizes 70 and 10 first get 50 each; the first is then
// fixed at 70 and the second gets 30 in the next pass.
void BoxLayout::ShareFlexible(const std::vector<LayoutSizes>& items, float room, std::vector<float>& sizes) {
    std::vector<bool> fixed(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        fixed[i] = items[i].flexible <= 0;
        if (fixed[i]) sizes[i] = items[i].preferred;
    }
    for (;;) {
        float left = room;
        float flexibility = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (fixed[i]) left -= sizes[i];
            else flexibility += items[i].flexible;
        }
        bool settled = true;
        for (size_t i = 0; i < items.size(); ++i) {
            if (fixed[i]) continue;
            sizes[i] = left * items[i].flexible / flexibility;
            if (sizes[i] < items[i].preferred) {
                sizes[i] = items[i].preferred;
                fixed[i] = true;
                settled = false;
            }
        }
        if (settled) return;
    }
}

std::vector<BoxSpan> BoxLayout::Main(const std::vector<LayoutSizes>& items, float available, float spacing,
                                     float alignment) {
    const size_t n = items.size();
    if (n == 0) return {};
    const float gaps = spacing * static_cast<float>(n - 1);
    const float totalMin = Sum(items, &LayoutSizes::min) + gaps;
    const float totalPreferred = Sum(items, &LayoutSizes::preferred) + gaps;

    std::vector<float> sizes(n);
    bool fills = false;
    if (available <= totalMin) {
        for (size_t i = 0; i < n; ++i) sizes[i] = items[i].min;
    } else if (available < totalPreferred) {
        // The branch guarantees a divisor above zero. With 100 available between totals of 60 and
        // 140, t is 0.5, and a child of minimum 20 and preferred 60 gets 40.
        const float t = (available - totalMin) / (totalPreferred - totalMin);
        for (size_t i = 0; i < n; ++i) sizes[i] = items[i].min + (items[i].preferred - items[i].min) * t;
        fills = true;
    } else if (Sum(items, &LayoutSizes::flexible) <= 0) {
        for (size_t i = 0; i < n; ++i) sizes[i] = items[i].preferred;
    } else {
        ShareFlexible(items, available - gaps, sizes);
        fills = true;
    }

    float used = gaps;
    for (float s : sizes) used += s;
    float exact = fills ? 0 : std::max(0.0f, (available - used) * alignment);
    std::vector<BoxSpan> spans(n);
    for (size_t i = 0; i < n; ++i) {
        // Three equal flexible children in 100 without spacing get edges 0, 33, 67 and 100, so
        // sizes 33, 34 and 33.
        const float begin = std::round(exact);
        const float end = fills && i + 1 == n ? available : RoundedEnd(exact + sizes[i], available);
        spans[i] = {begin, end - begin};
        exact += sizes[i] + spacing;
    }
    return spans;
}

BoxSpan BoxLayout::Cross(const LayoutSizes& item, float available, float alignment) {
    // The inner max keeps the upper bound of clamp from falling below the lower one, which would
    // be undefined behaviour.
    const float size = item.flexible > 0 ? std::max(available, item.min)
                                         : std::clamp(available, item.min, std::max(item.min, item.preferred));
    // Goes negative when the minimum exceeds the room: size 100 in 80 at alignment 0.5 starts at
    // -10.
    const float position = (available - size) * alignment;
    const float begin = std::round(position);
    return {begin, RoundedEnd(position + size, available) - begin};
}

} // namespace engine
