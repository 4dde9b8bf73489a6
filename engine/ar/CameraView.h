#pragma once

#include "engine/ar/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// What the camera films, as a phone's camera preview shows it: the latest frame fills the
// view's rectangle, keeping its proportions and cut at the sides that overflow (cover), with
// the outline of every target tracked in it drawn over it. Before the first frame, and while
// there is no camera, the view is its colour. It opens the current camera when it starts and
// closes it when it goes, and shows one of three objects: the viewfinder while the camera works
// (or is simulated), a notice when there is no camera, another when its use was refused.
class CameraView : public Graphic {
public:
    const Ref<Object>& Viewfinder() const { return viewfinder_; }
    void SetViewfinder(Ref<Object> object);
    const Ref<Object>& NoCamera() const { return noCamera_; }
    void SetNoCamera(Ref<Object> object);
    const Ref<Object>& NoPermission() const { return noPermission_; }
    void SetNoPermission(Ref<Object> object);
    Color OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(Color color);
    // Layout units.
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width);

    // The part of a picture of `picture` pixels (origin top-left, y down) that covers a
    // rectangle of `view` size: all of one axis, the centre of the other.
    static Rect CoverSource(Vector2 picture, Vector2 view);

    void Draw(Painter& painter, const RectFrame& frame, Color color) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowState(Camera::State state);

    Ref<Object> viewfinder_;
    Ref<Object> noCamera_;
    Ref<Object> noPermission_;
    Color outlineColor_ = Color::White();
    float outlineWidth_ = 8;
    bool opened_ = false;
    Camera::State shownState_ = Camera::State::Simulated;
    uint64_t shownFrame_ = 0;
};

} // namespace engine
