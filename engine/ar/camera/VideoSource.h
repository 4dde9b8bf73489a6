#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ar/Camera.h"
#include "engine/ar/camera/FrameSource.h"

namespace engine {

// Frames from a camera (V4L2), a video file, or numbered pictures ("carpeta/%04d.png"), read
// by OpenCV's video module. That module and the codecs it brings weigh about 45 MB resident, so
// they live in a module of their own (`CaptureSource`), loaded only when a source is opened:
// a run without a camera or video never maps them.
class VideoSource final : public FrameSource {
public:
    explicit VideoSource(int camera);
    explicit VideoSource(const std::string& path);
    ~VideoSource() override;

    bool Opened() const { return capture_ != nullptr; }
    std::optional<cv::Mat> Next() override;

    // Whether camera `camera` is there to open: Filming when its device exists and may be
    // opened, Denied when this user may not open it, Missing when there is none.
    static Camera::State CameraAccess(int camera);

private:
    std::shared_ptr<void> module_;  // first, so it goes last: the source's code is in it
    std::unique_ptr<FrameSource> capture_;
};

} // namespace engine
