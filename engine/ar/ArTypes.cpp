/*
 * Ties the names scene files use for the AR components and their fields to getter and setter
 * pairs. Values go in through the setters, so their side effects apply: setting a target's content
 * shows or hides that object at once, and setting an outline field to a new value asks for a
 * redraw.
 */
#include "engine/ar/ArTypes.h"

#include "engine/ar/CameraStandIn.h"
#include "engine/ar/CameraView.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiFieldCodecs.h"

namespace engine {

void RegisterArTypes() {
    ComponentRegistry::Register<ImageTarget>("ImageTarget")
        .Property<std::string>("targetName", &ImageTarget::TargetName, &ImageTarget::SetTargetName)
        .Property<std::shared_ptr<const Texture>>("picture", &ImageTarget::Picture, &ImageTarget::SetPicture)
        .Property<Ref<Object>>("content", &ImageTarget::Content, &ImageTarget::SetContent);
    // The colour and raycast accessors are inherited from Graphic, but they are listed here so
    // that scenes can set them on this type too.
    ComponentRegistry::Register<CameraView>("CameraView")
        .Property<Color>("color", &CameraView::GetColor, &CameraView::SetColor)
        .Property<bool>("raycastTarget", &CameraView::RaycastTarget, &CameraView::SetRaycastTarget)
        .Property<Ref<Object>>("viewfinder", &CameraView::Viewfinder, &CameraView::SetViewfinder)
        .Property<Ref<Object>>("noCamera", &CameraView::NoCamera, &CameraView::SetNoCamera)
        .Property<Ref<Object>>("noPermission", &CameraView::NoPermission, &CameraView::SetNoPermission)
        .Property<Color>("outlineColor", &CameraView::OutlineColor, &CameraView::SetOutlineColor)
        .Property<float>("outlineWidth", &CameraView::OutlineWidth, &CameraView::SetOutlineWidth);
    // It has no fields to set, since it acts on the graphic of its own object.
    ComponentRegistry::Register<CameraStandIn>("CameraStandIn");
}

} // namespace engine
