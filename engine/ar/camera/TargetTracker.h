#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "engine/ar/camera/TargetDetector.h"

namespace engine {

// Follows the targets from frame to frame. Inside a detected target's outline it picks corners
// spread over the picture and follows them with optical flow (pyramidal Lucas-Kanade, checked
// forwards and backwards); the homography between their places in two frames, which a flat
// plaque's points obey, carries the target's homography on. A track ends when too few points
// are left or its outline becomes implausible. Detection, the costly part, runs on every frame
// while nothing is followed, and otherwise every `detectEvery` frames (for new targets, and to
// correct the drift that following adds up) or at once when a track ends or loses half its points.
// Not thread-safe: one thread feeds the frames.
class TargetTracker {
public:
    explicit TargetTracker(const TargetDetector::Options& options = {}, int detectEvery = 5);

    // Adds a reference picture; false (and nothing added) when it has too few features.
    bool AddTarget(const std::string& name, const Texture& picture) { return detector_.AddTarget(name, picture); }
    size_t TargetCount() const { return detector_.TargetCount(); }

    // The targets in `frame` (8-bit grey or BGR), the next frame of the sequence, by name.
    std::vector<TargetDetector::Detection> Process(const cv::Mat& frame);
    // Whether the last frame processed ran a detection.
    bool Detected() const { return detected_; }

private:
    struct Track {
        TargetDetector::Detection detection;
        std::vector<cv::Point2f> points;  // where its corners are in the last frame
        size_t seeded = 0;                // how many there were when last picked
    };

    bool FollowAll(const std::vector<cv::Mat>& pyramid, cv::Size frame);
    bool Follow(Track& track, const std::vector<cv::Mat>& pyramid, cv::Size frame) const;
    void Redetect(const cv::Mat& gray);
    static void Seed(Track& track, const cv::Mat& gray);

    TargetDetector detector_;
    int detectEvery_;
    int sinceDetection_ = 0;
    bool detected_ = false;
    std::vector<Track> tracks_;
    std::vector<cv::Mat> previous_;  // the last frame's pyramid, while something is followed
};

} // namespace engine
