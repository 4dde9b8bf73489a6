#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include "engine/core/Texture.h"

namespace engine {

// Finds reference pictures in camera frames by their local features: ORB keypoints of each
// picture, matched to the frame's with a ratio test, then a RANSAC homography whose inliers
// must be many and whose picture outline must land as a plausible, convex quadrilateral. Where
// the outlines of two targets cover one another (pictures that share a part, such as a name
// banner), only the one with more inliers is kept: one plaque stands in one place.
// Not thread-safe: one thread detects.
class TargetDetector {
public:
    struct Detection {
        std::string name;
        cv::Mat homography;  // reference picture pixels to frame pixels
        int inliers = 0;
        std::vector<cv::Point2f> outline;  // the picture's corners in the frame
    };

    static constexpr int kMinInliers = 15;

    TargetDetector();

    // Adds a reference picture; false (and nothing added) when it has too few features to be
    // found at all.
    bool AddTarget(const std::string& name, const Texture& picture);
    size_t TargetCount() const { return models_.size(); }

    // The targets seen in `frame` (8-bit grey or BGR).
    std::vector<Detection> Detect(const cv::Mat& frame) const;

    // An 8-bit grey picture from an RGBA texture.
    static cv::Mat Gray(const Texture& picture);

private:
    struct Model {
        std::string name;
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        cv::Size size;
    };

    // The picture's outline in the frame; empty when the homography folds, flips or shrinks it
    // to a speck, as a chance match does.
    std::vector<cv::Point2f> Outline(const cv::Mat& homography, const Model& model, cv::Size frame) const;
    static std::vector<Detection> KeepStrongest(std::vector<Detection> found);

    cv::Ptr<cv::ORB> referenceOrb_;
    cv::Ptr<cv::ORB> frameOrb_;
    std::vector<Model> models_;
};

} // namespace engine
