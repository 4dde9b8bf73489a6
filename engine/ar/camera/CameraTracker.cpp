/*
 * Runs picture recognition on a worker thread and delivers its results to the main thread. Run
 * first adds the scene's pictures to the tracker, then Look takes one frame at a time through
 * detection, the status filter and conversion to a texture, and leaves the outcome in queue_ and
 * waiting_. Those two are shared under mutex_; Poll empties them on the main thread and sets the
 * statuses. Targets must be added before Start, because the worker uses the target list and
 * tracker_ without a lock.
 */
#include "engine/ar/camera/CameraTracker.h"

#include "engine/ar/DesktopTracker.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/Log.h"

#include <opencv2/imgproc.hpp>

namespace engine {

// The filter gets the same count that Ended later uses to flush it.
CameraTracker::CameraTracker(std::unique_ptr<FrameSource> source, int framesToLose)
    : source_(std::move(source)), framesToLose_(framesToLose), filter_(framesToLose) {}

CameraTracker::~CameraTracker() { Stop(); }

bool CameraTracker::AddTarget(const std::string& name, const Texture& picture) {
    return tracker_.AddTarget(name, picture);
}

size_t CameraTracker::AddSceneTargets() {
    size_t taken = 0;
    for (const ImageTarget* t : DesktopTracker().Targets())
        if (t->Picture()) {
            sceneTargets_.emplace_back(t->TargetName(), t->Picture());
            ++taken;
        }
    return taken;
}

void CameraTracker::Start() {
    // The thread stays joinable until Stop joins it, even after its source has ended, so a restart
    // needs Stop first.
    if (worker_.joinable()) return;
    stop_ = false;
    worker_ = std::thread([this] { Run(); });
}

void CameraTracker::Stop() {
    // Set before the join, or the worker would go on looking at frames; it is read between frames,
    // so the one in hand is finished first.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void CameraTracker::Run() {
    std::shared_ptr<const Texture> last;
    try {
        for (const auto& [name, picture] : sceneTargets_)
            if (!AddTarget(name, *picture))
                Log::Warning("La imagen del objetivo " + name + " tiene muy pocos rasgos para encontrarla: no se rastrea.");
        // The features are taken, so this list's hold on the pictures can go.
        sceneTargets_.clear();
        while (!stop_ && Look(last)) {}
    } catch (const std::exception& e) {
        // Nothing may leave this thread (it would end the program): the camera stops as if
        // its source had ended, say on a frame of a kind the vision library refuses.
        Log::Error(std::string("La cámara deja de filmar: no se pudo analizar un cuadro (") + e.what() + ").");
        Ended(std::move(last));
    }
    finished_ = true;
}

bool CameraTracker::Look(std::shared_ptr<const Texture>& last) {
    std::optional<cv::Mat> frame = source_->Next();
    if (!frame) {
        Ended(std::move(last));
        return false;
    }
    const std::vector<TargetDetector::Detection> found = tracker_.Process(*frame);
    std::vector<std::string> seen;
    for (const TargetDetector::Detection& d : found) seen.push_back(d.name);
    auto changes = filter_.Feed(seen);
    // The costly conversion happens before the lock, so Poll is not kept waiting for it.
    CameraFrame picture = Picture(*frame, found);
    picture.number = ++framesSeen_;
    last = picture.picture;
    std::lock_guard lock(mutex_);
    // Changes are appended because each one matters, while an untaken frame is simply replaced.
    queue_.insert(queue_.end(), changes.begin(), changes.end());
    waiting_ = std::move(picture);
    return true;
}

void CameraTracker::Ended(std::shared_ptr<const Texture> last) {
    std::vector<StatusFilter::Change> lost;
    // Feeds as many empty frames as the filter was told to wait for: with framesToLose_ at 3,
    // three frames in which nothing is seen.
    for (int i = 0; i < framesToLose_; ++i) {
        auto changes = filter_.Feed({});
        lost.insert(lost.end(), changes.begin(), changes.end());
    }
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.end(), lost.begin(), lost.end());
    // The same picture goes out without outlines under the next number, since a view ignores a
    // number it has already shown.
    if (last) waiting_ = CameraFrame{std::move(last), {}, framesSeen_ + 1};
}

CameraFrame CameraTracker::Picture(const cv::Mat& frame, const std::vector<TargetDetector::Detection>& found) {
    auto texture = std::make_shared<Texture>();
    texture->width = frame.cols;
    texture->height = frame.rows;
    texture->rgba.resize(static_cast<size_t>(frame.cols) * static_cast<size_t>(frame.rows) * 4);
    // This Mat owns no memory: it wraps the texture's buffer, and as size and type already match,
    // cvtColor writes straight into it.
    cv::Mat rgba(frame.rows, frame.cols, CV_8UC4, texture->rgba.data());
    // OpenCV keeps colour as BGR, so red and blue change places; grey is copied to all three
    // channels.
    const int conversion = frame.channels() == 1   ? cv::COLOR_GRAY2RGBA
                           : frame.channels() == 4 ? cv::COLOR_BGRA2RGBA
                                                   : cv::COLOR_BGR2RGBA;
    cv::cvtColor(frame, rgba, conversion);
    CameraFrame picture{std::move(texture), {}, 0};
    for (const TargetDetector::Detection& d : found) {
        CameraFrame::Outline outline{d.name, {}};
        for (const cv::Point2f& corner : d.outline) outline.corners.push_back({corner.x, corner.y});
        picture.outlines.push_back(std::move(outline));
    }
    return picture;
}

void CameraTracker::Poll() {
    std::vector<StatusFilter::Change> changes;
    std::optional<CameraFrame> picture;
    {
        // The lock covers only the swaps. Statuses are set after it is released, as their
        // listeners may run for long and would stall the worker.
        std::lock_guard lock(mutex_);
        changes.swap(queue_);
        picture.swap(waiting_);
    }
    // With nothing new waiting, the earlier frame stays as the latest.
    if (picture) latest_ = std::move(picture);
    DesktopTracker scene;
    // A change for a name with no active target in the scene is dropped.
    for (const auto& [name, status] : changes) scene.SetStatus(name, status);
}

FrameHook CameraTracker::Attach(Engine& engine) {
    // The hook calls into this tracker, so it must not outlive it.
    return engine.AddHook(FramePhase::Input, [this] { Poll(); });
}

} // namespace engine
