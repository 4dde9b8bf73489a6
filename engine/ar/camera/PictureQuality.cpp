/*
 * Scores a picture by running ORB over its grey version, binning the keypoints into a grid, and
 * adding a count part and a spread part.
 */
#include "engine/ar/camera/PictureQuality.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <opencv2/features2d.hpp>

#include "engine/ar/camera/TargetDetector.h"

namespace engine {
namespace {

constexpr int kFullCount = 500;
constexpr int kGrid = 4;
constexpr int kPerCell = 3;

} // namespace

int PictureQuality::Score(const Texture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return 0;
    std::vector<cv::KeyPoint> keypoints;
    cv::ORB::create(1000)->detect(TargetDetector::Gray(picture), keypoints);
    std::array<int, kGrid * kGrid> cells{};
    for (const cv::KeyPoint& k : keypoints) {
        // Scaling before truncating gives the cell: in a picture 640 wide, x = 400 gives 2.5, so
        // column 2. The clamp keeps edge keypoints inside the array.
        const int x = std::clamp(static_cast<int>(k.pt.x * kGrid / picture.width), 0, kGrid - 1);
        const int y = std::clamp(static_cast<int>(k.pt.y * kGrid / picture.height), 0, kGrid - 1);
        ++cells[y * kGrid + x];
    }
    const double count = 60.0 * std::min<double>(static_cast<double>(keypoints.size()), kFullCount) / kFullCount;
    // With 250 keypoints and 8 of 16 cells filled, 30 + 20 gives 50.
    const double spread =
        40.0 * static_cast<double>(std::count_if(cells.begin(), cells.end(), [](int n) { return n >= kPerCell; })) /
        cells.size();
    return static_cast<int>(std::lround(count + spread));
}

} // namespace engine
