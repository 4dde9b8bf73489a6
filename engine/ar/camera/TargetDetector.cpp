#include "engine/ar/camera/TargetDetector.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kRatio = 0.75f;
constexpr double kReprojection = 5.0;
// The outline of a found picture covers at least this part of the frame.
constexpr double kMinArea = 0.01;

} // namespace

TargetDetector::TargetDetector()
    : referenceOrb_(cv::ORB::create(1000, 1.2f, 8)), frameOrb_(cv::ORB::create(2000, 1.2f, 8)) {}

cv::Mat TargetDetector::Gray(const Texture& picture) {
    // A view of the texture's pixels, only read.
    const cv::Mat rgba(picture.height, picture.width, CV_8UC4, const_cast<uint8_t*>(picture.rgba.data()));
    cv::Mat gray;
    cv::cvtColor(rgba, gray, cv::COLOR_RGBA2GRAY);
    return gray;
}

bool TargetDetector::AddTarget(const std::string& name, const Texture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    Model model{name, {}, {}, {picture.width, picture.height}};
    referenceOrb_->detectAndCompute(Gray(picture), cv::noArray(), model.keypoints, model.descriptors);
    if (static_cast<int>(model.keypoints.size()) < 2 * kMinInliers) return false;
    models_.push_back(std::move(model));
    return true;
}

std::vector<TargetDetector::Detection> TargetDetector::Detect(const cv::Mat& frame) const {
    cv::Mat gray = frame;
    if (frame.channels() == 3) cv::cvtColor(frame, gray, cv::COLOR_BGR2GRAY);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    frameOrb_->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
    std::vector<Detection> found;
    if (descriptors.rows < kMinInliers) return found;

    cv::BFMatcher matcher(cv::NORM_HAMMING);
    for (const Model& model : models_) {
        std::vector<std::vector<cv::DMatch>> pairs;
        matcher.knnMatch(model.descriptors, descriptors, pairs, 2);
        std::vector<cv::Point2f> from, to;
        for (const auto& p : pairs)
            if (p.size() == 2 && p[0].distance < kRatio * p[1].distance) {
                from.push_back(model.keypoints[p[0].queryIdx].pt);
                to.push_back(keypoints[p[0].trainIdx].pt);
            }
        if (static_cast<int>(from.size()) < kMinInliers) continue;
        std::vector<unsigned char> mask;
        cv::Mat h = cv::findHomography(from, to, cv::RANSAC, kReprojection, mask);
        const int inliers = cv::countNonZero(mask);
        if (h.empty() || inliers < kMinInliers) continue;
        auto outline = Outline(h, model, gray.size());
        if (!outline.empty()) found.push_back({model.name, h, inliers, std::move(outline)});
    }
    return KeepStrongest(std::move(found));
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

std::vector<cv::Point2f> TargetDetector::Outline(const cv::Mat& homography, const Model& model, cv::Size frame) const {
    const float w = static_cast<float>(model.size.width), hgt = static_cast<float>(model.size.height);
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
