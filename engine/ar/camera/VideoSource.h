#pragma once

#include <optional>
#include <string>

#include <opencv2/videoio.hpp>

#include "engine/ar/camera/FrameSource.h"

namespace engine {

// Frames from a camera (V4L2 through OpenCV), a video file, or numbered pictures
// ("carpeta/%04d.png").
class VideoSource final : public FrameSource {
public:
    explicit VideoSource(int camera);
    explicit VideoSource(const std::string& path);

    bool Opened() const { return capture_.isOpened(); }
    std::optional<cv::Mat> Next() override;

private:
    cv::VideoCapture capture_;
};

} // namespace engine
