#pragma once

#include <cstdint>
#include <utility>

#include "engine/platform/DeviceProfile.h"

namespace engine {

// The screen the program draws on. The desktop program and tests choose a device profile;
// until one is chosen the screen is a plain 1080 x 1920.
class Screen {
public:
    static const Screen& Current();
    // Makes `profile` the current screen. Canvases follow on the next layout pass.
    static void Use(const DeviceProfile& profile);

    int Width() const { return profile_.width; }
    int Height() const { return profile_.height; }
    // In pixels, y from the bottom edge.
    const ScreenRect& SafeArea() const { return profile_.safeArea; }
    const DeviceProfile& Profile() const { return profile_; }
    // Changes whenever another profile is used, so dependants can tell cheaply.
    uint64_t Version() const { return version_; }

private:
    explicit Screen(DeviceProfile profile) : profile_(std::move(profile)) {}
    static Screen& Instance();

    DeviceProfile profile_;
    uint64_t version_ = 0;
};

} // namespace engine
