/*
 * Keeps the content object active or inactive to match the target's status, whichever of the two
 * is set first. Listeners are called last, so they find both status and content already updated.
 */
#include "engine/ar/ImageTarget.h"

#include "engine/core/AssignIfDifferent.h"

namespace engine {

void ImageTarget::SetContent(Ref<Object> content) {
    content_ = std::move(content);
    ApplyContent();
}

void ImageTarget::SetStatus(TargetStatus status) {
    if (!AssignIfDifferent(status_, status)) return;
    ApplyContent();
    statusChanged_.Invoke(*this, status);
}

void ImageTarget::ApplyContent() {
    if (Object* content = content_.Get()) content->SetActive(ShowsContent(status_));
}

} // namespace engine
