#include "engine/ar/camera/VideoSource.h"

#include <cerrno>
#include <thread>

#include <unistd.h>

namespace engine {

VideoSource::VideoSource(int camera) : capture_(camera, cv::CAP_V4L2) {}

// Numbered pictures through OpenCV's own reader, files through FFmpeg: never the media framework
// that would load every plugin it has.
VideoSource::VideoSource(const std::string& path)
    : capture_(path, path.find('%') != std::string::npos ? cv::CAP_IMAGES : cv::CAP_FFMPEG) {
    const double fps = path.find('%') == std::string::npos && capture_.isOpened() ? capture_.get(cv::CAP_PROP_FPS) : 0;
    if (fps > 0 && fps <= 240)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / fps));
}

std::optional<cv::Mat> VideoSource::Next() {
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

Camera::State VideoSource::CameraAccess(int camera) {
    if (camera < 0) return Camera::State::Missing;
    const std::string device = "/dev/video" + std::to_string(camera);
    if (::access(device.c_str(), R_OK | W_OK) == 0) return Camera::State::Filming;
    return errno == EACCES || errno == EPERM ? Camera::State::Denied : Camera::State::Missing;
}

} // namespace engine
