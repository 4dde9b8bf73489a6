/*
 * Puts a picture on the object's Image, from the cache at once or after a download that runs as a
 * task of this component. Each request first ends the previous one, so at most one download can
 * reach the Image. The sprite and aspect setting saved at creation serve as the placeholder.
 */
#include "engine/cache/RemotePicture.h"

#include <utility>

#include "engine/cache/PictureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"

namespace engine {

void RemotePicture::Awake() {
    if (const auto* image = GetObject().GetComponent<Image>()) {
        original_ = image->Sprite();
        originalPreserveAspect_ = image->PreserveAspect();
    }
}

void RemotePicture::Show(std::string url, WhileLoading whileLoading, std::function<void()> onFailure) {
    // Comes before the cache lookup, since an older download could otherwise finish later and
    // replace a cached picture.
    Cancel();
    if (auto picture = Engine::Current().Part<PictureCache>().Find(url)) {
        Apply(std::move(picture));
        return;
    }
    if (whileLoading == WhileLoading::Original) ShowOriginal();
    StartTask(Download(std::move(url), std::move(onFailure)));
}

// Parameters are taken by value so the coroutine frame owns them after Show returns.
Task RemotePicture::Download(std::string url, std::function<void()> onFailure) {
    auto request = WebRequest::GetPicture(url);
    co_await request->Send();
    // A successful response that yields no picture counts as a failure too.
    if (request->Result() != WebResult::Success || !request->Picture()) {
        if (onFailure) onFailure();
        co_return;
    }
    Engine::Current().Part<PictureCache>().Store(url, request->Picture(), request->Text());
    Apply(request->Picture());
}

void RemotePicture::Apply(std::shared_ptr<const Texture> picture) {
    if (auto* image = GetObject().GetComponent<Image>()) {
        image->SetSprite(std::move(picture));
        image->SetPreserveAspect(true);
    }
}

void RemotePicture::ShowOriginal() {
    if (auto* image = GetObject().GetComponent<Image>()) {
        image->SetSprite(original_);
        image->SetPreserveAspect(originalPreserveAspect_);
    }
}

} // namespace engine
