#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <opencv2/videoio.hpp>

#include "engine/ar/camera/FrameSource.h"

namespace engine {

// Frames read by OpenCV's video module: a camera (V4L2), a video file (FFmpeg) or numbered
// pictures ("carpeta/%04d.png"). A video file is played no faster than its frame rate, as a
// camera would film it; when looking at a frame takes longer, no frame is skipped.
// Lives in the video module, which only `VideoSource` loads.
class CaptureSource final : public FrameSource {
public:
    explicit CaptureSource(int camera);
    explicit CaptureSource(const std::string& path);

    bool Opened() const { return capture_.isOpened(); }
    std::optional<cv::Mat> Next() override;

private:
    using Clock = std::chrono::steady_clock;

    cv::VideoCapture capture_;
    Clock::duration period_{};  // zero: as fast as frames come
    std::optional<Clock::time_point> next_;
};

} // namespace engine
