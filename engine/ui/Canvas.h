#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class LayoutRect;
class Object;

// A surface the UI draws on. A root canvas (one with no canvas above it) covers the whole
// screen as an overlay: its rectangle is the screen divided by its scale factor, so its
// children lay out in reference units. Root canvases draw, and take touches, in order of
// sorting order, then of creation; a canvas below another in the tree is part of that one.
class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    uint64_t CreationOrder() const { return creationOrder_; }

    // Screen pixels per canvas unit: the scaler's, or 1 without one.
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // The root canvas `object` draws on: the top-most enabled canvas on it or its ancestors,
    // active or not; null when there is none.
    static Canvas* RootOf(const Object& object);
    // Fits a root canvas's rectangle to the current screen and scale; true when it moved.
    bool Refresh();

    // Active root canvases, bottom first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Every canvas of the current engine, active or not, in creation order.
    static const std::vector<Ref<Canvas>>& All();
    // Refits every active canvas (the screen or a scaler may have changed) and marks for layout
    // the trees whose canvas changed size.
    static void RefreshAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    LayoutRect& OwnRect() const;

    int sortingOrder_ = 0;
    uint64_t creationOrder_ = 0;
};

} // namespace engine
