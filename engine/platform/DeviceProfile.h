#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ScreenRect.h"

namespace engine {

// A device's screen: its size in pixels and the safe area that no status bar, cut-out or
// gesture bar covers.
struct DeviceProfile {
    std::string name;
    int width = 0;
    int height = 0;
    ScreenRect safeArea;

    // A full-screen safe area with bands of `topInset` and `bottomInset` pixels left out.
    static DeviceProfile WithInsets(std::string name, int width, int height, int topInset, int bottomInset);

    // 1080 x 1920 with nothing in the way.
    static DeviceProfile Plain1080x1920();
    // 1080 x 2400 with an 80-pixel camera cut-out along the top.
    static DeviceProfile Notch1080x2400();
    // 1080 x 2340 with a 90-pixel band at the top and a 60-pixel gesture bar at the bottom.
    static DeviceProfile Insets1080x2340();
    // 720 x 1600, narrower than the 1080 x 1920 reference, with a 60-pixel cut-out along the top.
    static DeviceProfile Notch720x1600();

    // Every profile above, the plain one first.
    static std::vector<DeviceProfile> All();
    // The profile of that name; nullopt when there is none.
    static std::optional<DeviceProfile> Named(std::string_view name);
};

} // namespace engine
