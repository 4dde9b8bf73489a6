#include "engine/ar/camera/TargetDetector.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <opencv2/core/hal/hal.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine {
namespace {

// A match counts when its nearest reference descriptor, over every target, is clearly nearer
// than the next one.
constexpr float kRatio = 0.8f;
constexpr double kReprojection = 5.0;
// Enough to find a homography among a third of inliers almost surely; a target with fewer is
// not worth the time.
constexpr int kRansacIterations = 500;
// The outline of a found picture covers at least this part of the frame.
constexpr double kMinArea = 0.01;
// Matching a target's features again near where its homography puts them: a feature pairs with
// the frame's nearest descriptor within the radius (pixels), if near enough in bits and clearly
// nearer than the next one there; each round, narrower, fits a homography to within its
// tolerance (pixels). The first radius covers what a homography fixed at one edge of the picture
// misplaces at the other.
struct Round {
    float radius;
    double reprojection;
};
constexpr Round kRounds[] = {{40.0f, 4.0}, {10.0f, 3.0}};
constexpr int kGuidedBits = 64;
// Hash tables, key bits and probe level of the shared index. Measured on the evaluation set
// with 100 targets: 8 tables of 20-bit keys, each looked up in its own bucket only, keep the
// recall of twice as many tables at two thirds of the matching time; probing neighbouring
// buckets, or shorter keys, multiplies the time and lets more chance matches through.
constexpr int kTables = 8, kKeyBits = 20, kProbes = 0;

cv::Ptr<cv::Feature2D> MakeFeatures(const TargetDetector::Options& options, int count) {
    if (options.features == TargetDetector::Features::Akaze) return cv::AKAZE::create();
    return cv::ORB::create(count, 1.2f, options.levels);
}

} // namespace

TargetDetector::TargetDetector(const Options& options)
    : referenceFeatures_(MakeFeatures(options, options.referenceFeatures)),
      frameFeatures_(MakeFeatures(options, options.frameFeatures)),
      index_(cv::makePtr<cv::flann::LshIndexParams>(kTables, kKeyBits, kProbes)) {}

cv::Mat TargetDetector::Gray(const Texture& picture) {
    // A view of the texture's pixels, only read.
    const cv::Mat rgba(picture.height, picture.width, CV_8UC4, const_cast<uint8_t*>(picture.rgba.data()));
    cv::Mat gray;
    cv::cvtColor(rgba, gray, cv::COLOR_RGBA2GRAY);
    return gray;
}

cv::Mat TargetDetector::Gray(const cv::Mat& frame) {
    if (frame.channels() != 3) return frame;
    cv::Mat gray;
    cv::cvtColor(frame, gray, cv::COLOR_BGR2GRAY);
    return gray;
}

bool TargetDetector::AddTarget(const std::string& name, const Texture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    Model model{name, {}, {}, {picture.width, picture.height}};
    referenceFeatures_->detectAndCompute(Gray(picture), cv::noArray(), model.keypoints, model.descriptors);
    if (static_cast<int>(model.keypoints.size()) < 2 * kMinInliers) return false;
    index_.add(std::vector<cv::Mat>{model.descriptors});
    models_.push_back(std::move(model));
    return true;
}

std::vector<TargetDetector::Detection> TargetDetector::Detect(const cv::Mat& frame) {
    const cv::Mat gray = Gray(frame);
    const FrameFeatures features(frameFeatures_, gray);
    const std::vector<cv::KeyPoint>& keypoints = features.keypoints;
    std::vector<Detection> found;
    if (models_.empty() || features.descriptors.rows < kMinInliers) return found;

    std::vector<std::vector<cv::DMatch>> pairs;
    index_.knnMatch(features.descriptors, pairs, 2);
    // Each distinctive match votes for the target its nearest reference descriptor belongs to.
    std::vector<std::vector<cv::Point2f>> from(models_.size()), to(models_.size());
    for (const auto& p : pairs)
        if (p.size() == 2 && p[0].distance < kRatio * p[1].distance) {
            const auto target = static_cast<size_t>(p[0].imgIdx);
            from[target].push_back(models_[target].keypoints[p[0].trainIdx].pt);
            to[target].push_back(keypoints[p[0].queryIdx].pt);
        }
    for (size_t t : Candidates(from)) {
        std::vector<unsigned char> mask;
        cv::Mat h = cv::findHomography(from[t], to[t], cv::RANSAC, kReprojection, mask, kRansacIterations);
        int inliers = h.empty() ? 0 : cv::countNonZero(mask);
        if (inliers < kMinInliers) continue;
        h = Refine(t, h, inliers, features, gray.size());
        auto outline = Outline(t, h, gray.size());
        if (outline.empty()) continue;
        found.push_back({models_[t].name, h, inliers, std::move(outline), t});
    }
    return KeepStrongest(std::move(found));
}

// The targets with the most votes, at most kCandidates of them, each with enough votes to hold a
// homography: a frame rarely shows more plaques than that, and chance votes spread thinly
// over many targets.
std::vector<size_t> TargetDetector::Candidates(const std::vector<std::vector<cv::Point2f>>& votes) {
    std::vector<size_t> targets;
    for (size_t t = 0; t < votes.size(); ++t)
        if (static_cast<int>(votes[t].size()) >= kMinInliers) targets.push_back(t);
    std::sort(targets.begin(), targets.end(), [&](size_t a, size_t b) { return votes[a].size() > votes[b].size(); });
    if (targets.size() > kCandidates) targets.resize(kCandidates);
    return targets;
}

cv::Mat TargetDetector::Refine(size_t target, cv::Mat homography, int& inliers, const FrameFeatures& frame,
                               cv::Size size) const {
    const Model& model = models_[target];
    std::vector<cv::Point2f> reference, predicted;
    for (const cv::KeyPoint& k : model.keypoints) reference.push_back(k.pt);
    for (const Round& round : kRounds) {
        cv::perspectiveTransform(reference, predicted, homography);
        std::vector<cv::Point2f> from, to;
        for (size_t i = 0; i < predicted.size(); ++i) {
            const int j = frame.Nearest(model.descriptors.ptr(static_cast<int>(i)), predicted[i], round.radius);
            if (j < 0) continue;
            from.push_back(reference[i]);
            to.push_back(frame.keypoints[static_cast<size_t>(j)].pt);
        }
        if (static_cast<int>(from.size()) <= inliers) continue;
        std::vector<unsigned char> mask;
        const cv::Mat h = cv::findHomography(from, to, cv::RANSAC, round.reprojection, mask, kRansacIterations);
        const int kept = h.empty() ? 0 : cv::countNonZero(mask);
        if (kept <= inliers || Outline(target, h, size).empty()) continue;
        homography = h;
        inliers = kept;
    }
    return homography;
}

TargetDetector::FrameFeatures::FrameFeatures(const cv::Ptr<cv::Feature2D>& features, const cv::Mat& gray)
    : columns((gray.cols + kCell - 1) / kCell), rows((gray.rows + kCell - 1) / kCell) {
    features->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
    std::vector<int> cells;
    for (const cv::KeyPoint& k : keypoints) cells.push_back(Cell(k.pt));
    byCell.resize(keypoints.size());
    std::iota(byCell.begin(), byCell.end(), 0);
    std::stable_sort(byCell.begin(), byCell.end(), [&](int a, int b) { return cells[a] < cells[b]; });
    cellStart.assign(static_cast<size_t>(columns * rows) + 1, 0);
    for (int c : cells) ++cellStart[static_cast<size_t>(c) + 1];
    std::partial_sum(cellStart.begin(), cellStart.end(), cellStart.begin());
}

int TargetDetector::FrameFeatures::Cell(cv::Point2f at) const {
    const int x = std::clamp(static_cast<int>(at.x) / kCell, 0, columns - 1);
    const int y = std::clamp(static_cast<int>(at.y) / kCell, 0, rows - 1);
    return y * columns + x;
}

int TargetDetector::FrameFeatures::Nearest(const uchar* descriptor, cv::Point2f at, float radius) const {
    const int first = Cell(at - cv::Point2f(radius, radius)), last = Cell(at + cv::Point2f(radius, radius));
    int best = -1, bestBits = std::numeric_limits<int>::max(), secondBits = bestBits;
    for (int y = first / columns; y <= last / columns; ++y)
        for (int cell = y * columns + first % columns; cell <= y * columns + last % columns; ++cell)
            for (int n = cellStart[static_cast<size_t>(cell)]; n < cellStart[static_cast<size_t>(cell) + 1]; ++n) {
                const int j = byCell[static_cast<size_t>(n)];
                const cv::Point2f d = keypoints[static_cast<size_t>(j)].pt - at;
                if (d.dot(d) >= radius * radius) continue;
                const int bits = cv::hal::normHamming(descriptor, descriptors.ptr(j), descriptors.cols);
                if (bits < bestBits) {
                    secondBits = bestBits;
                    bestBits = bits;
                    best = j;
                } else if (bits < secondBits) {
                    secondBits = bits;
                }
            }
    const bool distinct = secondBits == std::numeric_limits<int>::max() || bestBits < kRatio * secondBits;
    return best >= 0 && bestBits < kGuidedBits && distinct ? best : -1;
}

std::vector<TargetDetector::Detection> TargetDetector::KeepStrongest(std::vector<Detection> found) {
    std::sort(found.begin(), found.end(), [](const Detection& a, const Detection& b) { return a.inliers > b.inliers; });
    std::vector<Detection> kept;
    for (Detection& d : found) {
        const cv::Point2f centre = (d.outline[0] + d.outline[1] + d.outline[2] + d.outline[3]) / 4;
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const Detection& k) {
            const cv::Point2f other = (k.outline[0] + k.outline[1] + k.outline[2] + k.outline[3]) / 4;
            return cv::pointPolygonTest(k.outline, centre, false) >= 0 || cv::pointPolygonTest(d.outline, other, false) >= 0;
        });
        if (!covered) kept.push_back(std::move(d));
    }
    std::sort(kept.begin(), kept.end(), [](const Detection& a, const Detection& b) { return a.name < b.name; });
    return kept;
}

std::vector<cv::Point2f> TargetDetector::Outline(size_t target, const cv::Mat& homography, cv::Size frame) const {
    const cv::Size size = models_[target].size;
    const float w = static_cast<float>(size.width), hgt = static_cast<float>(size.height);
    const std::vector<cv::Point2f> corners = {{0, 0}, {w, 0}, {w, hgt}, {0, hgt}};
    std::vector<cv::Point2f> outline;
    cv::perspectiveTransform(corners, outline, homography);
    if (!cv::isContourConvex(outline)) return {};
    // Turning the same way round as the picture's own corners: not mirrored.
    const double area = cv::contourArea(outline, true);
    const bool sameTurn = (area > 0) == (cv::contourArea(corners, true) > 0);
    if (!sameTurn || std::abs(area) <= kMinArea * frame.area()) return {};
    return outline;
}

} // namespace engine
