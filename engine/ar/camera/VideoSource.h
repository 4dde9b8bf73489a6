#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <opencv2/videoio.hpp>

#include "engine/ar/Camera.h"
#include "engine/ar/camera/FrameSource.h"

namespace engine {

// Frames from a camera (V4L2 through OpenCV), a video file, or numbered pictures
// ("carpeta/%04d.png"). A video file is played no faster than its frame rate, as a camera
// would film it; when looking at a frame takes longer, no frame is skipped.
class VideoSource final : public FrameSource {
public:
    explicit VideoSource(int camera);
    explicit VideoSource(const std::string& path);

    bool Opened() const { return capture_.isOpened(); }
    std::optional<cv::Mat> Next() override;

    // Whether camera `camera` is there to open: Filming when its device exists and may be
    // opened, Denied when this user may not open it, Missing when there is none.
    static Camera::State CameraAccess(int camera);

private:
    using Clock = std::chrono::steady_clock;

    cv::VideoCapture capture_;
    Clock::duration period_{};  // zero: as fast as frames come
    std::optional<Clock::time_point> next_;
};

} // namespace engine
