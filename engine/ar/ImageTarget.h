#pragma once

#include <memory>
#include <string>

#include "engine/ar/TargetStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/ui/Event.h"

namespace engine {

// An image target: a printed picture (a sculpture's plaque) that a tracker recognises in the
// camera's view. It carries the target's name and reference picture, its status as the tracker
// last reported it, and the event that tells listeners of every change.
//
// Its content (an object of the scene, usually a child holding the picture and the texts shown
// over the target) is active while the target is Tracked or Extended and inactive otherwise,
// as placed content follows its target; the target starts with no pose, so content starts hidden.
class ImageTarget : public Component {
public:
    using StatusEvent = Event<ImageTarget&, TargetStatus>;

    const std::string& TargetName() const { return targetName_; }
    void SetTargetName(std::string name) { targetName_ = std::move(name); }
    const std::shared_ptr<const Texture>& Picture() const { return picture_; }
    void SetPicture(std::shared_ptr<const Texture> picture) { picture_ = std::move(picture); }
    const Ref<Object>& Content() const { return content_; }
    void SetContent(Ref<Object> content);

    TargetStatus Status() const { return status_; }
    // The tracker's report. A real change updates the content and then raises StatusChanged
    // with this target and its new status; reporting the status it already has does nothing.
    void SetStatus(TargetStatus status);
    StatusEvent& StatusChanged() { return statusChanged_; }

    static bool ShowsContent(TargetStatus status) {
        return status == TargetStatus::Tracked || status == TargetStatus::Extended;
    }

private:
    void ApplyContent();

    std::string targetName_;
    std::shared_ptr<const Texture> picture_;
    Ref<Object> content_;
    TargetStatus status_ = TargetStatus::NoPose;
    StatusEvent statusChanged_;
};

} // namespace engine
