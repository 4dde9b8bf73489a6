/*
 * Keeps one screen for the process and overwrites it in place, so references from Current() stay
 * valid while Version() rises.
 */
#include "engine/platform/Screen.h"

namespace engine {

Screen& Screen::Instance() {
    static Screen screen(DeviceProfile::Plain1080x1920());
    return screen;
}

const Screen& Screen::Current() { return Instance(); }

void Screen::Use(const DeviceProfile& profile) {
    Screen& screen = Instance();
    screen.profile_ = profile;
    ++screen.version_;
}

} // namespace engine
