#include "engine/ar/camera/VideoSource.h"

namespace engine {

VideoSource::VideoSource(int camera) : capture_(camera, cv::CAP_V4L2) {}

// Numbered pictures through OpenCV's own reader, files through FFmpeg: never the media framework
// that would load every plugin it has.
VideoSource::VideoSource(const std::string& path)
    : capture_(path, path.find('%') != std::string::npos ? cv::CAP_IMAGES : cv::CAP_FFMPEG) {}

std::optional<cv::Mat> VideoSource::Next() {
    cv::Mat frame;
    if (!capture_.isOpened() || !capture_.read(frame) || frame.empty()) return std::nullopt;
    return frame;
}

} // namespace engine
