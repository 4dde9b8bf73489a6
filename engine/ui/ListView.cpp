#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void ListView::Show(const Weakable& owner, Object& rowTemplate, size_t count, Binder bind) {
    Prune();
    if (template_.Get() != &rowTemplate) {
        for (Row& row : live_) Object::Destroy(*row.object);
        for (Ref<Object>& spare : spare_) Object::Destroy(*spare);
        live_.clear();
        spare_.clear();
        template_ = &rowTemplate;
        LayoutPass pass;
        const auto* rt = rowTemplate.GetComponent<LayoutRect>();
        rowHeight_ = rt ? pass.Sizes(*rt, Axis::Vertical) : LayoutSizes{};
    }
    owner_ = owner.Link();
    bind_ = std::move(bind);
    count_ = count;
    FollowScroll();
    Rebind(InView(), true);
    Place();
    Changed();  // the content's height follows the count
}

void ListView::Clear() {
    Prune();
    count_ = 0;
    Rebind({}, true);
    Changed();
}

Object* ListView::RowFor(size_t index) const {
    for (const Row& row : live_)
        if (row.item == index) return row.object.Get();
    return nullptr;
}

bool ListView::OwnsRow(const Object& child) const {
    const auto same = [&](const Ref<Object>& r) { return r.Get() == &child; };
    return std::any_of(live_.begin(), live_.end(), [&](const Row& row) { return same(row.object); }) ||
           std::any_of(spare_.begin(), spare_.end(), same);
}

void ListView::FollowScroll() {
    if (scroll_) return;
    const auto* own = GetObject().GetComponent<LayoutRect>();
    for (Object* up = GetObject().Parent(); up; up = up->Parent()) {
        auto* scroll = up->GetComponent<ScrollRect>();
        if (!scroll || scroll->Content() != own) continue;
        scroll_ = scroll;
        scroll->OnValueChanged().AddListener(*this, [this](Vector2) { Refresh(); });
        return;
    }
}

void ListView::Refresh() {
    if (refreshing_ || !template_) return;
    refreshing_ = true;
    Prune();
    Rebind(InView(), false);
    Place();
    refreshing_ = false;
}

void ListView::Prune() {
    std::erase_if(live_, [](const Row& row) { return !row.object || row.object->IsPendingDestroy(); });
    std::erase_if(spare_, [](const Ref<Object>& r) { return !r || r->IsPendingDestroy(); });
}

void ListView::Rebind(Span span, bool all) {
    std::vector<Row> kept;
    for (Row& row : live_) {
        if (row.item < span.first || row.item >= span.end) {
            Release(row);
            continue;
        }
        kept.push_back(row);
        if (all) Bind(row);
    }
    live_ = std::move(kept);
    for (size_t item = span.first; item < span.end; ++item) {
        if (RowFor(item)) continue;
        live_.push_back({TakeRow(), item});
        Bind(live_.back());
    }
    std::sort(live_.begin(), live_.end(), [](const Row& a, const Row& b) { return a.item < b.item; });
    Order();
}

void ListView::Bind(const Row& row) {
    if (bind_ && owner_ && owner_->alive) bind_(*row.object, row.item);
}

void ListView::Release(Row& row) {
    row.object->SetActive(false);
    spare_.push_back(row.object);
}

Ref<Object> ListView::TakeRow() {
    while (!spare_.empty()) {
        Ref<Object> row = spare_.back();
        spare_.pop_back();
        if (!row) continue;
        row->SetActive(true);
        return row;
    }
    Object& row = Instantiate(*template_, &GetObject());
    row.SetActive(true);
    return Ref<Object>(&row);
}

void ListView::Order() {
    // Headings first, then the rows in item order, then the spare rows.
    size_t index = GetObject().ChildCount() - live_.size() - spare_.size();
    for (const Row& row : live_) {
        if (row.object->SiblingIndex() != index) row.object->SetSiblingIndex(index);
        ++index;
    }
}

std::vector<LayoutRect*> ListView::Headers() const {
    std::vector<LayoutRect*> headers = LayoutChildren();
    std::erase_if(headers, [this](LayoutRect* rt) { return OwnsRow(rt->GetObject()); });
    return headers;
}

float ListView::HeadersHeight(LayoutPass& pass, float LayoutSizes::*size) const {
    float total = 0;
    for (LayoutRect* header : Headers()) total += ChildSizes(*header, Axis::Vertical, pass).*size + Spacing();
    return total;
}

float ListView::ContentAlong(LayoutPass& pass, float LayoutSizes::*size) const {
    const float rows = static_cast<float>(static_cast<double>(count_) * (rowHeight_.*size + Spacing()));
    float total = GetPadding().Vertical() + HeadersHeight(pass, size) + rows;
    if (count_ > 0 || !Headers().empty()) total -= Spacing();  // no gap after the last child
    return total;
}

LayoutSizes ListView::LayoutInput(Axis axis, LayoutPass& pass) {
    if (axis == Axis::Horizontal) return LayoutGroup::LayoutInput(axis, pass);
    const float min = ContentAlong(pass, &LayoutSizes::min);
    return {min, std::max(min, ContentAlong(pass, &LayoutSizes::preferred)), 0};
}

float ListView::Lead(LayoutPass& pass, const Rect& ownRect) const {
    // Room left over, as when nothing in a group is flexible, goes where the alignment says.
    const float room = ownRect.size.y - ContentAlong(pass, &LayoutSizes::preferred);
    return GetPadding().top + std::max(0.0f, room) * VerticalFractionFromTop(ChildAlignment());
}

ListView::Span ListView::InView() const {
    const auto* own = GetObject().GetComponent<LayoutRect>();
    const LayoutRect* view = scroll_ ? (scroll_->Viewport() ? scroll_->Viewport()
                                                            : scroll_->GetObject().GetComponent<LayoutRect>())
                                     : own->Parent();
    if (!view || count_ == 0) return {0, count_};
    const auto corners = view->GetWorldCorners();
    const float a = own->WorldToLocal(corners[0]).y;
    const float b = own->WorldToLocal(corners[2]).y;
    LayoutPass pass;
    const Rect rect = own->GetRect();
    const double top = rect.Max().y;
    const double start = Lead(pass, rect) + HeadersHeight(pass, &LayoutSizes::preferred);
    const double stride = std::max(1.0f, Stride());
    const double fromTop = top - std::max(a, b) - start;
    const double toBottom = top - std::min(a, b) - start;
    const double first = std::floor(fromTop / stride) - static_cast<double>(MarginRows);
    const double end = std::ceil(toBottom / stride) + static_cast<double>(MarginRows);
    const double last = static_cast<double>(count_);
    return {static_cast<size_t>(std::clamp(first, 0.0, last)), static_cast<size_t>(std::clamp(end, 0.0, last))};
}

void ListView::SetLayout(Axis axis, LayoutPass& pass, const Rect& ownRect) {
    if (axis == Axis::Horizontal) {
        LayoutGroup::SetLayout(axis, pass, ownRect);
        return;
    }
    if (template_) {
        // The content's size is final now: the rows in view may differ from those bound.
        Prune();
        Rebind(InView(), false);
    }
    PlaceVertically(pass, ownRect);
}

void ListView::Place() {
    auto* own = GetObject().GetComponent<LayoutRect>();
    LayoutPass pass;
    const Rect rect = own->GetRect();
    LayoutGroup::SetLayout(Axis::Horizontal, pass, rect);
    PlaceVertically(pass, rect);
}

void ListView::PlaceVertically(LayoutPass& pass, const Rect& ownRect) {
    const float lead = Lead(pass, ownRect);
    float y = lead;
    for (LayoutRect* header : Headers()) {
        const float height = ChildSizes(*header, Axis::Vertical, pass).preferred;
        SetChildAlongAxis(*header, Axis::Vertical, y, height);
        y += height + Spacing();
    }
    const double stride = Stride();
    for (const Row& row : live_) {
        auto* rt = row.object->GetComponent<LayoutRect>();
        if (!rt) continue;
        const double position = y + static_cast<double>(row.item) * stride;
        SetChildAlongAxis(*rt, Axis::Vertical, static_cast<float>(std::round(position)), rowHeight_.preferred);
    }
}

} // namespace engine
