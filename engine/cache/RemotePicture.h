#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Texture.h"

namespace engine {

class Image;

// Shows a picture from the web on its object's Image, through the engine's PictureCache: a
// picture kept there shows at once, any other is downloaded (a plain picture GET, no header and
// no time limit of its own), kept, and shown whole with its proportions kept. Showing another
// address, or the object being hidden or destroyed, cancels a download still under way, so a
// late picture never lands on an image that has moved on (a reused list row).
class RemotePicture : public Component {
public:
    // What the image shows while a picture downloads (and keeps, should it fail).
    enum class WhileLoading { Original, Current };

    // `onFailure` runs when the download fails; the image then stays as it was.
    void Show(std::string url, WhileLoading whileLoading, std::function<void()> onFailure = {});
    // Stops the download under way, if any.
    void Cancel() { StopAllTasks(); }
    bool Loading() const { return RunningTaskCount() > 0; }

protected:
    void Awake() override;
    void OnDisable() override { Cancel(); }

private:
    Task Download(std::string url, std::function<void()> onFailure);
    void Apply(std::shared_ptr<const Texture> picture);
    void ShowOriginal();

    // What the image showed when this was added (a row template's picture).
    std::shared_ptr<const Texture> original_;
    bool originalPreserveAspect_ = false;
};

} // namespace engine
