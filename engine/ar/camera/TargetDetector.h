#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include "engine/core/Texture.h"

namespace engine {

// Finds reference pictures in camera frames by their local features. Every target's keypoint
// descriptors go into one shared index (locality-sensitive hashing), each remembering its
// target, so a frame's features are matched once whatever the number of targets; a match passes
// a ratio test and votes for its target, and only the few targets with most votes get a
// RANSAC homography, whose inliers must be many and whose picture outline must land as a plausible,
// convex quadrilateral. That first homography rests on the few matches that got through the
// shared index and the ratio test, which may all lie in one part of the picture (a name banner
// along its foot) and fix it poorly far from there; so each target's own features are matched
// again near where it puts them and the homography is fitted anew to those. Where the outlines
// of two targets cover one another (pictures that share a part, such as a name banner), only
// the one with more inliers is kept: one plaque stands in one place.
// Not thread-safe: one thread detects.
class TargetDetector {
public:
    struct Detection {
        std::string name;
        cv::Mat homography;  // reference picture pixels to frame pixels
        int inliers = 0;
        std::vector<cv::Point2f> outline;  // the picture's corners in the frame
        size_t target = 0;                 // the order in which the target was added
    };

    // Which local features describe the pictures. Measured on the generated evaluation set
    // (bench_ar, 12 targets): AKAZE finds the pictures in about as many frames as ORB (97.6
    // against 96.9 %) at a third of its frame rate, so ORB. 1,500 ORB features a frame: 1,000
    // lose a little recall, 2,000 gain none for a fifth more time; 4 pyramid levels instead of
    // 8 miss the far, small plaques.
    enum class Features { Orb, Akaze };
    struct Options {
        Features features = Features::Orb;
        int referenceFeatures = 1000;  // per reference picture (ORB only)
        int frameFeatures = 1500;      // per camera frame (ORB only)
        int levels = 8;                // scale pyramid levels (ORB only)
    };

    static constexpr int kMinInliers = 15;
    static constexpr size_t kCandidates = 4;

    TargetDetector() : TargetDetector(Options{}) {}
    explicit TargetDetector(const Options& options);

    // Adds a reference picture; false (and nothing added) when it has too few features to be
    // found at all.
    bool AddTarget(const std::string& name, const Texture& picture);
    size_t TargetCount() const { return models_.size(); }

    // The targets seen in `frame` (8-bit grey or BGR).
    std::vector<Detection> Detect(const cv::Mat& frame);

    // Target `target`'s outline in a frame of `frame` size under `homography`; empty when the
    // homography folds, flips or shrinks it to a speck, as a chance match does.
    std::vector<cv::Point2f> Outline(size_t target, const cv::Mat& homography, cv::Size frame) const;
    // Of detections whose outlines cover one another, the one with more inliers; by name.
    static std::vector<Detection> KeepStrongest(std::vector<Detection> found);

    // An 8-bit grey picture from an RGBA texture, and from a grey or BGR frame.
    static cv::Mat Gray(const Texture& picture);
    static cv::Mat Gray(const cv::Mat& frame);

private:
    struct Model {
        std::string name;
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;  // a row each
        cv::Size size;
    };
    // A frame's features, filed by square cells of the frame for finding those near a place.
    struct FrameFeatures {
        FrameFeatures(const cv::Ptr<cv::Feature2D>& features, const cv::Mat& gray);
        // The feature within `radius` of `at` whose descriptor is nearest `descriptor`, if near
        // enough and clearly nearer than the next one there; -1 otherwise.
        int Nearest(const uchar* descriptor, cv::Point2f at, float radius) const;
        int Cell(cv::Point2f at) const;  // the cell holding `at`, or the nearest one

        static constexpr int kCell = 16;  // pixels
        int columns, rows;
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        std::vector<int> byCell;     // the keypoints' indices, cell by cell
        std::vector<int> cellStart;  // where each cell's run of byCell starts, and the end
    };

    static std::vector<size_t> Candidates(const std::vector<std::vector<cv::Point2f>>& votes);
    // Target `target`'s homography fitted to its features matched near where `homography` puts
    // them, each round closer; `homography` itself (and `inliers`) when no round does better.
    cv::Mat Refine(size_t target, cv::Mat homography, int& inliers, const FrameFeatures& frame, cv::Size size) const;

    cv::Ptr<cv::Feature2D> referenceFeatures_;
    cv::Ptr<cv::Feature2D> frameFeatures_;
    std::vector<Model> models_;
    // Picture i of the index is models_[i]'s descriptors; it is rebuilt on the first
    // detection after a target is added.
    cv::FlannBasedMatcher index_;
};

} // namespace engine
