#pragma once

#include <optional>

#include <opencv2/core.hpp>

namespace engine {

// Where camera frames come from: a camera, a video file, a folder of pictures, or a test.
// Read from the tracker's own thread only.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The next frame (8-bit grey or BGR); none once the source has ended.
    virtual std::optional<cv::Mat> Next() = 0;
};

} // namespace engine
