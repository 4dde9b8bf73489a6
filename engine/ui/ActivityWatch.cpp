/*
 * Walks each root canvas's tree depth first, passing the RectTransforms it meets their object's
 * own active flag. An inactive object is reported before the walk turns back, so hiding is noticed
 * too.
 */
#include "engine/ui/ActivityWatch.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void Visit(Object& object) {
    const bool active = object.ActiveSelf();
    if (auto* rt = object.GetComponent<RectTransform>()) rt->SeeActive(active);
    if (!active) return;
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i));
}

} // namespace

void ActivityWatch::Poll() {
    for (const Ref<Canvas>& canvas : Canvas::All())
        if (canvas->IsRootCanvas()) Visit(canvas->GetObject());
}

void ActivityWatch::Poll(Object& root) { Visit(root); }

} // namespace engine
