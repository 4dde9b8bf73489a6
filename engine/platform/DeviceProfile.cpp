#include "engine/platform/DeviceProfile.h"

#include <utility>

namespace engine {

DeviceProfile DeviceProfile::WithInsets(std::string name, int width, int height, int topInset, int bottomInset) {
    DeviceProfile profile;
    profile.name = std::move(name);
    profile.width = width;
    profile.height = height;
    profile.safeArea = {0, static_cast<float>(bottomInset), static_cast<float>(width),
                        static_cast<float>(height - topInset - bottomInset)};
    return profile;
}

DeviceProfile DeviceProfile::Plain1080x1920() { return WithInsets("plain-1080x1920", 1080, 1920, 0, 0); }

DeviceProfile DeviceProfile::Notch1080x2400() { return WithInsets("notch-1080x2400", 1080, 2400, 80, 0); }

DeviceProfile DeviceProfile::Insets1080x2340() { return WithInsets("insets-1080x2340", 1080, 2340, 90, 60); }

} // namespace engine
