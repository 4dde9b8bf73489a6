#include "engine/ar/camera/CameraTracker.h"

#include "engine/ar/DesktopTracker.h"
#include "engine/ar/ImageTarget.h"

namespace engine {

CameraTracker::CameraTracker(std::unique_ptr<FrameSource> source, int framesToLose)
    : source_(std::move(source)), filter_(framesToLose) {}

CameraTracker::~CameraTracker() { Stop(); }

bool CameraTracker::AddTarget(const std::string& name, const Texture& picture) {
    return detector_.AddTarget(name, picture);
}

size_t CameraTracker::AddSceneTargets() {
    size_t added = 0;
    for (const ImageTarget* t : DesktopTracker().Targets())
        if (t->Picture() && AddTarget(t->TargetName(), *t->Picture())) ++added;
    return added;
}

void CameraTracker::Start() {
    if (worker_.joinable()) return;
    stop_ = false;
    worker_ = std::thread([this] { Run(); });
}

void CameraTracker::Stop() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void CameraTracker::Run() {
    while (!stop_) {
        std::optional<cv::Mat> frame = source_->Next();
        if (!frame) break;
        std::vector<std::string> seen;
        for (const TargetDetector::Detection& d : detector_.Process(*frame)) seen.push_back(d.name);
        auto changes = filter_.Feed(seen);
        ++framesSeen_;
        if (changes.empty()) continue;
        std::lock_guard lock(mutex_);
        queue_.insert(queue_.end(), changes.begin(), changes.end());
    }
    finished_ = true;
}

void CameraTracker::Poll() {
    std::vector<StatusFilter::Change> changes;
    {
        std::lock_guard lock(mutex_);
        changes.swap(queue_);
    }
    DesktopTracker scene;
    for (const auto& [name, status] : changes) scene.SetStatus(name, status);
}

FrameHook CameraTracker::Attach(Engine& engine) {
    return engine.AddHook(FramePhase::Input, [this] { Poll(); });
}

} // namespace engine
