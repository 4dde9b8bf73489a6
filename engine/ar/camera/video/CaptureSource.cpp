#include "engine/ar/camera/video/CaptureSource.h"

#include <memory>
#include <thread>

namespace engine {

CaptureSource::CaptureSource(int camera) : capture_(camera, cv::CAP_V4L2) {}

// Numbered pictures through OpenCV's own reader, files through FFmpeg: never the media framework
// that would load every plugin it has.
CaptureSource::CaptureSource(const std::string& path)
    : capture_(path, path.find('%') != std::string::npos ? cv::CAP_IMAGES : cv::CAP_FFMPEG) {
    const double fps = path.find('%') == std::string::npos && capture_.isOpened() ? capture_.get(cv::CAP_PROP_FPS) : 0;
    if (fps > 0 && fps <= 240)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / fps));
}

std::optional<cv::Mat> CaptureSource::Next() {
    if (period_ != Clock::duration::zero()) {
        const Clock::time_point now = Clock::now();
        // A frame that came late does not make the next ones hurry.
        if (next_ && *next_ > now) std::this_thread::sleep_until(*next_);
        next_ = std::max(next_.value_or(now), now) + period_;
    }
    cv::Mat frame;
    if (!capture_.isOpened() || !capture_.read(frame) || frame.empty()) return std::nullopt;
    return frame;
}

} // namespace engine

namespace {

engine::FrameSource* Opened(std::unique_ptr<engine::CaptureSource> source) {
    return source->Opened() ? source.release() : nullptr;
}

} // namespace

// The module's two entry points: a new source the caller owns, or null when it did not open.
extern "C" engine::FrameSource* TelvarionOpenCamera(int camera) {
    return Opened(std::make_unique<engine::CaptureSource>(camera));
}

extern "C" engine::FrameSource* TelvarionOpenVideo(const char* path) {
    return Opened(std::make_unique<engine::CaptureSource>(std::string(path)));
}
