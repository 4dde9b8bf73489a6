#pragma once

#include <string>

#include <array>
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/ui/RectFrame.h"
#include "engine/ui/Vector2.h"

namespace engine {

class Object;

enum class Axis { Horizontal = 0, Vertical = 1 };

// The layout rectangle of a UI object, relative to its parent's rectangle.
//
// With the parent's rect P: anchor corners A0 = P.min + anchorMin * P.size and
// A1 = P.min + anchorMax * P.size; size = (A1 - A0) + sizeDelta; the pivot point is
// A0 + (A1 - A0) * pivot + anchoredPosition; rect.min = pivot point - pivot * size. The offsets
// are derived: offsetMin = rect.min - A0, offsetMax = rect.max - A1.
//
// World space is screen pixels with y growing upwards from the bottom edge. An object whose
// parent has no layout rectangle lays itself out against the whole screen; a root canvas drives
// its own rectangle to cover the screen.
class LayoutRect : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 LocalScale() const { return localScale_; }
    Vector2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vector2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_); }

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetLocalScale(Vector2 value);
    // Moves one edge pair and keeps the other: offsetMin is the lower-left corner's distance
    // from the lower-left anchor corner.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Gives the rectangle `size` along `axis` whatever its anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own local space (origin at the pivot).
    Rect GetRect() const { return Frame().rect; }
    // Where the rectangle is, worked out from the parent chain.
    RectFrame Frame() const;
    // The same, given the parent's frame (the renderer and ray-caster walk down with it).
    RectFrame FrameIn(const RectFrame& parent) const;
    // The frame that an object with no parent rectangle lays out against: the whole screen.
    static RectFrame ScreenFrame();

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    Rect WorldRect() const { return Frame().WorldRect(); }
    // The pivot's world position.
    Vector2 WorldPosition() const { return Frame().origin; }
    void SetWorldPosition(Vector2 world);
    Vector2 LocalToWorld(Vector2 local) const { return Frame().ToWorld(local); }
    Vector2 WorldToLocal(Vector2 world) const { return Frame().ToLocal(world); }
    // A direction or a distance rather than a point: only the scale applies.
    Vector2 TransformVector(Vector2 local) const { return Frame().VectorToWorld(local); }
    // The pivot point in the parent's local space.
    Vector2 LocalPosition() const;

    // The parent's layout rectangle, or nullptr when the parent has none (or there is no parent).
    LayoutRect* Parent() const;
    // A new object named `name` with only a layout rectangle, under `parent`, keeping local values.
    static LayoutRect& CreateChild(const std::string& name, LayoutRect& parent);
    // Anchors from (0, 0) to (1, 1) with offsets of `inset` on every side: it fills its parent.
    void Stretch(Vector2 inset = {});

    // Moves the object under `parent` (nullptr: a root of the scene) as its last child. With
    // keepWorldPosition false the anchors, offsets and scale stay as they are and so mean the
    // same relative to the new parent; with true they are adjusted so the rectangle stays where
    // it was on screen.
    void SetParent(LayoutRect* parent, bool keepWorldPosition);
    void SetParent(LayoutRect& parent, bool keepWorldPosition) { SetParent(&parent, keepWorldPosition); }
    void SetParent(Object* parent, bool keepWorldPosition);

    size_t ChildCount() const;
    // The child's layout rectangle; nullptr when that child has none.
    LayoutRect* Child(size_t index) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // First sibling draws first, under the others; the last one draws on top.
    void SetAsFirstSibling();
    void SetAsLastSibling();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;
    void OnChildrenChanged() override;

private:
    friend class Canvas;
    friend class SizeFitter;
    friend class LayoutGroup;

    // Values the layout pass and the canvas drive: they move the rectangle without asking for
    // another layout pass.
    void SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    void SetDrivenScale(Vector2 scale);
    // A change that can alter sizes: lays out again and draws again.
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 localScale_{1, 1};
};

} // namespace engine
