#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Weakable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSizes.h"

namespace engine {

class ScrollRect;

// A vertical list of many items that keeps a row object only for the items in view. Rows are
// copies of a row template, made as they are first needed and then reused: when the list
// scrolls, a row whose item has left the view (plus a margin of a few rows on either side) is
// hidden and bound to the next item that comes in. The content's height is that of every item,
// at the template's height (measured once per template), so the scroll view under which the
// list sits moves, clamps and reports its position as if every row were there.
//
// Children that are not its rows (a line that heads the list) are laid out first, in child
// order, at their preferred heights; the rows follow, at the template's preferred height each,
// with the group's padding and spacing as a VerticalLayoutGroup would place them. Across, every
// child is laid out as in a layout group. Rows stay among the children in item order, after
// the heading ones; hidden spare rows come last.
class ListView : public LayoutGroup {
public:
    // Fills `row` for item `index`; called on every bind, so a reused row shows (and acts on)
    // the item it is bound to now.
    using Binder = std::function<void(Object& row, size_t index)>;

    // Rows beyond each edge of the view that are kept bound, so a small scroll binds nothing.
    static constexpr size_t MarginRows = 2;

    Axis MainAxis() const override { return Axis::Vertical; }

    // Shows `count` items as copies of `rowTemplate`, each filled by `bind`, which is dropped
    // once `owner` is gone. Every row shown is bound again, also when the count is unchanged.
    void Show(const Weakable& owner, Object& rowTemplate, size_t count, Binder bind);
    // Shows no item: every row is hidden.
    void Clear();

    size_t ItemCount() const { return count_; }
    // The rows bound now, in item order, and the item each shows.
    size_t RowCount() const { return live_.size(); }
    Object& RowAt(size_t i) const { return *live_[i].object; }
    size_t ItemAt(size_t i) const { return live_[i].item; }
    // Every row object made so far, bound or spare.
    size_t RowsMade() const { return live_.size() + spare_.size(); }
    // The row showing `index`, or nullptr when that item is out of view.
    Object* RowFor(size_t index) const;
    // The rows' distance from one to the next, in layout units.
    float Stride() const { return rowHeight_.preferred + Spacing(); }
    // Whether `child` is one of the rows, bound or spare (the other children are headings).
    bool OwnsRow(const Object& child) const;

    LayoutSizes LayoutInput(Axis axis, LayoutPass& pass) override;
    void SetLayout(Axis axis, LayoutPass& pass, const Rect& ownRect) override;

private:
    struct Row {
        Ref<Object> object;
        size_t item;
    };
    struct Span {
        size_t first = 0;
        size_t end = 0;
    };

    // Binds rows to the items in view (after a scroll), then puts every row in its place.
    void Refresh();
    // Binds a row to every item of `span` that has none, and hides the rows outside it; `all`
    // binds the kept rows again too.
    void Rebind(Span span, bool all);
    void Bind(const Row& row);
    void Release(Row& row);
    Ref<Object> TakeRow();
    void Order();
    // Lays the children out at once, so rows bound outside the layout pass draw in place.
    void Place();
    void PlaceVertically(LayoutPass& pass, const Rect& ownRect);
    Span InView() const;
    std::vector<LayoutRect*> Headers() const;
    // The headings' heights, each with the gap after it.
    float HeadersHeight(LayoutPass& pass, float LayoutSizes::*size) const;
    float ContentAlong(LayoutPass& pass, float LayoutSizes::*size) const;
    // From the top edge to the first child.
    float Lead(LayoutPass& pass, const Rect& ownRect) const;
    void FollowScroll();
    // Forgets rows destroyed by someone else.
    void Prune();

    Ref<Object> template_;
    std::shared_ptr<const WeakLink> owner_;
    Binder bind_;
    size_t count_ = 0;
    LayoutSizes rowHeight_;
    std::vector<Row> live_;
    std::vector<Ref<Object>> spare_;
    Ref<ScrollRect> scroll_;
    bool refreshing_ = false;
};

} // namespace engine
