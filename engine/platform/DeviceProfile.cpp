/*
 * Builds the fixed device profiles through one helper that turns top and bottom insets into a safe
 * area, and looks them up by name.
 */
#include "engine/platform/DeviceProfile.h"

#include <utility>

namespace engine {

DeviceProfile DeviceProfile::WithInsets(std::string name, int width, int height, int topInset, int bottomInset) {
    DeviceProfile profile;
    profile.name = std::move(name);
    profile.width = width;
    profile.height = height;
    // The origin is at the bottom, so the bottom inset becomes y. Insets 90 and 60 on 1080 x 2340
    // give y 60, height 2190 and Top() 2250.
    profile.safeArea = {0, static_cast<float>(bottomInset), static_cast<float>(width),
                        static_cast<float>(height - topInset - bottomInset)};
    return profile;
}

DeviceProfile DeviceProfile::Plain1080x1920() { return WithInsets("plain-1080x1920", 1080, 1920, 0, 0); }

DeviceProfile DeviceProfile::Notch1080x2400() { return WithInsets("notch-1080x2400", 1080, 2400, 80, 0); }

DeviceProfile DeviceProfile::Insets1080x2340() { return WithInsets("insets-1080x2340", 1080, 2340, 90, 60); }

DeviceProfile DeviceProfile::Notch720x1600() { return WithInsets("notch-720x1600", 720, 1600, 60, 0); }

std::vector<DeviceProfile> DeviceProfile::All() {
    return {Plain1080x1920(), Notch1080x2400(), Insets1080x2340(), Notch720x1600()};
}

std::optional<DeviceProfile> DeviceProfile::Named(std::string_view name) {
    // All() returns a fresh vector, so moving the match out of it harms no shared profile.
    for (DeviceProfile& profile : All())
        if (profile.name == name) return std::move(profile);
    return std::nullopt;
}

} // namespace engine
