#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ar/CameraFrame.h"
#include "engine/ar/camera/FrameSource.h"
#include "engine/ar/camera/StatusFilter.h"
#include "engine/ar/camera/TargetTracker.h"
#include "engine/core/Engine.h"

namespace engine {

// Recognises the image targets' pictures in camera frames. A thread of its own reads the
// source, detects and filters; the status changes wait in a queue that the main thread drains
// once per frame (the engine's Input step, once attached), handing each to the loaded scene's
// active target of that name, so listeners only ever run on the main thread. Beside the queue
// waits the last frame looked at, as a picture with the outlines found in it: a newer one
// replaces it, so a main thread that falls behind skips frames instead of piling them up. When
// the source ends nothing is filmed any more and no pose holds: the targets still tracked are
// lost, and the last picture stays, without outlines.
class CameraTracker {
public:
    explicit CameraTracker(std::unique_ptr<FrameSource> source, int framesToLose = 3);
    ~CameraTracker();
    CameraTracker(const CameraTracker&) = delete;
    CameraTracker& operator=(const CameraTracker&) = delete;

    // Before Start: a target's reference picture; false when it has too few features.
    bool AddTarget(const std::string& name, const Texture& picture);
    // Before Start: every active target of the loaded scene that has a picture; returns how many.
    // Their features are found on the tracker's own thread as it starts, so the scene's first
    // frames do not wait for them; a picture with too few is logged and left out.
    size_t AddSceneTargets();

    void Start();
    // Ends the thread (at once if the source blocks no longer than a frame).
    void Stop();
    // True once the source has ended and every frame was looked at.
    bool Finished() const { return finished_; }
    uint64_t FramesSeen() const { return framesSeen_; }

    // On the main thread: applies the queued status changes and takes the waiting frame.
    void Poll();
    // On the main thread: the frame the last Poll took, or an earlier one; nullptr before any.
    const CameraFrame* Latest() const { return latest_ ? &*latest_ : nullptr; }
    // Polls in `engine`'s Input step for as long as the hook lives.
    FrameHook Attach(Engine& engine);

private:
    void Run();
    // Looks at the source's next frame; false once the source has ended.
    bool Look(std::shared_ptr<const Texture>& last);
    void Ended(std::shared_ptr<const Texture> last);
    static CameraFrame Picture(const cv::Mat& frame, const std::vector<TargetDetector::Detection>& found);

    std::unique_ptr<FrameSource> source_;
    TargetTracker tracker_;
    std::vector<std::pair<std::string, std::shared_ptr<const Texture>>> sceneTargets_;
    int framesToLose_;
    StatusFilter filter_;
    std::mutex mutex_;
    std::vector<StatusFilter::Change> queue_;
    std::optional<CameraFrame> waiting_;  // under mutex_
    std::optional<CameraFrame> latest_;   // main thread
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<uint64_t> framesSeen_{0};
    std::thread worker_;
};

} // namespace engine
