#include "engine/ar/camera/TargetTracker.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>

namespace engine {
namespace {

const cv::Size kWindow(21, 21);
constexpr int kLevels = 3;
// A point is followed when flowing it back lands this close to where it started (pixels).
constexpr float kRoundTrip = 1.0f;
// Points of the plaque move between two frames by one homography, to within this (pixels).
constexpr double kReprojection = 2.0;
// Corners picked per track, when fewer than kFewPoints are left, at least kSpacing apart.
constexpr int kPoints = 150;
constexpr size_t kFewPoints = 80;
constexpr double kSpacing = 8;
// Corners are picked this far inside the outline towards its centre, off the plaque's edge.
constexpr float kInset = 0.1f;

std::vector<cv::Mat> Pyramid(const cv::Mat& gray) {
    std::vector<cv::Mat> pyramid;
    cv::buildOpticalFlowPyramid(gray, pyramid, kWindow, kLevels);
    return pyramid;
}

} // namespace

TargetTracker::TargetTracker(const TargetDetector::Options& options, int detectEvery)
    : detector_(options), detectEvery_(std::max(1, detectEvery)) {}

std::vector<TargetDetector::Detection> TargetTracker::Process(const cv::Mat& frame) {
    const cv::Mat gray = TargetDetector::Gray(frame);
    std::vector<cv::Mat> pyramid;
    bool weak = false;
    if (!tracks_.empty()) {
        pyramid = Pyramid(gray);
        weak = FollowAll(pyramid, gray.size());
    }
    detected_ = tracks_.empty() || weak || ++sinceDetection_ >= detectEvery_;
    if (detected_) Redetect(gray);
    for (Track& t : tracks_)
        if (t.points.size() < kFewPoints) Seed(t, gray);
    if (tracks_.empty()) previous_.clear();
    else previous_ = pyramid.empty() ? Pyramid(gray) : std::move(pyramid);

    std::vector<TargetDetector::Detection> found;
    for (const Track& t : tracks_) found.push_back(t.detection);
    return found;
}

// Follows every track into the frame of `pyramid`; true when one ended or thinned out.
bool TargetTracker::FollowAll(const std::vector<cv::Mat>& pyramid, cv::Size frame) {
    const size_t before = tracks_.size();
    std::erase_if(tracks_, [&](Track& t) { return !Follow(t, pyramid, frame); });
    return tracks_.size() < before ||
           std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return 2 * t.points.size() < t.seeded; });
}

// A fresh detection corrects the homography of its target's track, which keeps the points that
// lie inside the corrected outline; the tracks it missed go on.
void TargetTracker::Redetect(const cv::Mat& gray) {
    sinceDetection_ = 0;
    std::vector<TargetDetector::Detection> all = detector_.Detect(gray);
    for (const Track& t : tracks_)
        if (std::none_of(all.begin(), all.end(), [&](const auto& d) { return d.target == t.detection.target; }))
            all.push_back(t.detection);
    std::vector<Track> kept;
    for (auto& d : TargetDetector::KeepStrongest(std::move(all))) {
        Track track{std::move(d), {}, 0};
        const auto old = std::find_if(tracks_.begin(), tracks_.end(),
                                      [&](const Track& t) { return t.detection.target == track.detection.target; });
        if (old != tracks_.end()) {
            track.seeded = old->seeded;
            for (const cv::Point2f& p : old->points)
                if (cv::pointPolygonTest(track.detection.outline, p, false) >= 0) track.points.push_back(p);
        }
        kept.push_back(std::move(track));
    }
    tracks_ = std::move(kept);
}

bool TargetTracker::Follow(Track& track, const std::vector<cv::Mat>& pyramid, cv::Size frame) const {
    if (previous_.empty() || previous_[0].size() != frame || track.points.empty()) return false;
    std::vector<cv::Point2f> ahead, back;
    std::vector<unsigned char> found, returned;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(previous_, pyramid, track.points, ahead, found, error, kWindow, kLevels);
    cv::calcOpticalFlowPyrLK(pyramid, previous_, ahead, back, returned, error, kWindow, kLevels);
    std::vector<cv::Point2f> from, to;
    for (size_t i = 0; i < ahead.size(); ++i) {
        const cv::Point2f drift = back[i] - track.points[i];
        if (found[i] && returned[i] && drift.dot(drift) < kRoundTrip * kRoundTrip) {
            from.push_back(track.points[i]);
            to.push_back(ahead[i]);
        }
    }
    if (static_cast<int>(from.size()) < TargetDetector::kMinInliers) return false;
    std::vector<unsigned char> mask;
    const cv::Mat motion = cv::findHomography(from, to, cv::RANSAC, kReprojection, mask);
    if (motion.empty() || cv::countNonZero(mask) < TargetDetector::kMinInliers) return false;
    TargetDetector::Detection& d = track.detection;
    const cv::Mat h = motion * d.homography;
    auto outline = detector_.Outline(d.target, h, frame);
    if (outline.empty()) return false;
    track.points.clear();
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) track.points.push_back(to[i]);
    d.homography = h;
    d.outline = std::move(outline);
    d.inliers = static_cast<int>(track.points.size());
    return true;
}

// Picks corners to follow inside the track's outline, spread over the picture.
void TargetTracker::Seed(Track& track, const cv::Mat& gray) {
    const auto& outline = track.detection.outline;
    const cv::Point2f centre = (outline[0] + outline[1] + outline[2] + outline[3]) / 4;
    std::vector<cv::Point> inside;
    for (const cv::Point2f& corner : outline) inside.emplace_back(corner + (centre - corner) * kInset);
    cv::Mat mask = cv::Mat::zeros(gray.size(), CV_8UC1);
    cv::fillConvexPoly(mask, inside, cv::Scalar(255));
    cv::goodFeaturesToTrack(gray, track.points, kPoints, 0.01, kSpacing, mask);
    track.seeded = track.points.size();
}

} // namespace engine
