/*
 * Draws the current camera's latest frame with its target outlines, and switches the notice
 * objects by the camera's state. Start opens the camera, Update compares its state and frame
 * number with those last shown and asks for a redraw only when one differs, and Draw then reads
 * the frame afresh from the camera. OnDestroy closes what Start opened.
 */
#include "engine/ar/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssignIfDifferent.h"
#include "engine/ui/Painter.h"
#include "engine/ui/VisualChanges.h"

namespace engine {
namespace {

// A reference that is unset, or whose object is gone, is skipped, so a scene may leave out any of
// the three.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* o = object.Get()) o->SetActive(shown);
}

} // namespace

void CameraView::SetViewfinder(Ref<Object> object) { viewfinder_ = std::move(object); }
void CameraView::SetNoCamera(Ref<Object> object) { noCamera_ = std::move(object); }
void CameraView::SetNoPermission(Ref<Object> object) { noPermission_ = std::move(object); }

void CameraView::SetOutlineColor(Color color) {
    if (AssignIfDifferent(outlineColor_, color)) VisualChanges::Raise();
}

void CameraView::SetOutlineWidth(float width) {
    if (AssignIfDifferent(outlineWidth_, width)) VisualChanges::Raise();
}

Rect CameraView::CoverSource(Vector2 picture, Vector2 view) {
    // An empty size would divide by zero below, so the whole picture is returned.
    if (picture.x <= 0 || picture.y <= 0 || view.x <= 0 || view.y <= 0) return {{0, 0}, picture};
    // The larger ratio makes the picture fill both axes. A 640x480 picture in a 300x600 view gives
    // max(0.47, 1.25) = 1.25, so 240x480 pixels are shown, starting at (200, 0).
    const float scale = std::max(view.x / picture.x, view.y / picture.y);
    const Vector2 shown{std::min(picture.x, view.x / scale), std::min(picture.y, view.y / scale)};
    return {(picture - shown) * 0.5f, shown};
}

void CameraView::Start() {
    Camera::Current().Open();
    opened_ = true;
    // Called without comparing, because shownState_ begins as Simulated and Update would see no
    // change for a simulated camera.
    ShowState(Camera::Current().GetState());
}

void CameraView::OnDestroy() {
    // A view destroyed before its Start never opened the camera, so it must not close it for
    // another.
    if (opened_) Camera::Current().Close();
}

void CameraView::Update() {
    const Camera& camera = Camera::Current();
    if (camera.GetState() != shownState_) ShowState(camera.GetState());
    const CameraFrame* latest = camera.Latest();
    // Frames count from 1, so 0 stands for no frame, and losing the frame also causes a redraw.
    const uint64_t number = latest ? latest->number : 0;
    if (number == shownFrame_) return;
    shownFrame_ = number;
    VisualChanges::Raise();
}

void CameraView::ShowState(Camera::State state) {
    shownState_ = state;
    Show(viewfinder_, state == Camera::State::Simulated || state == Camera::State::Filming);
    Show(noCamera_, state == Camera::State::Missing);
    Show(noPermission_, state == Camera::State::Denied);
    VisualChanges::Raise();
}

void CameraView::Draw(Painter& painter, const RectFrame& frame, Color color) {
    const Rect world = frame.WorldRect();
    const Camera& camera = Camera::Current();
    // A frame kept from earlier filming is not drawn once the camera leaves the Filming state.
    const CameraFrame* latest = camera.GetState() == Camera::State::Filming ? camera.Latest() : nullptr;
    const Texture* picture = latest ? latest->picture.get() : nullptr;
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        painter.FillRect(world, color);
        return;
    }
    const Rect source =
        CoverSource({static_cast<float>(picture->width), static_cast<float>(picture->height)}, world.size);
    // White leaves the picture's colours as filmed; only the view's opacity applies.
    painter.DrawTexturePart(latest->picture, source, world, {1, 1, 1, color.a});

    // Picture pixels (y down) to the world (y up), at the scale the cover gives them.
    const float scale = world.size.x / source.size.x;
    // Layout units to world units; a mirrored frame has a negative scale, but a width must stay
    // positive.
    const float width = outlineWidth_ * std::abs(frame.scale.x);
    for (const CameraFrame::Outline& outline : latest->outlines) {
        std::vector<Vector2> points;
        points.reserve(outline.corners.size());
        for (const Vector2& p : outline.corners)
            points.push_back({world.min.x + (p.x - source.min.x) * scale, world.Max().y - (p.y - source.min.y) * scale});
        painter.StrokePolygon(points, width, outlineColor_);
    }
}

} // namespace engine
