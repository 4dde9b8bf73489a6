#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ar/Camera.h"
#include "engine/audio/AudioOutput.h"
#include "engine/java/JavaBridge.h"
#include "engine/net/WebTransport.h"
#include "engine/settings/Settings.h"

using namespace engine;

// Every installed service follows one rule: asked for when nobody installed it, it stops the
// program with a message naming it, instead of picking a backend behind the caller's back.
TEST(InstalledServiceDeathTest, AServiceNobodyInstalledStopsTheProgramNamingIt) {
    struct Case {
        std::string name;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"WebTransport", [] { WebTransport::Install(nullptr); WebTransport::Current(); }},
        {"Settings", [] { Settings::Install(nullptr); Settings::Current(); }},
        {"JavaBridge", [] { JavaBridge::Install(nullptr); JavaBridge::Current(); }},
        {"Camera", [] { Camera::Install(nullptr); Camera::Current(); }},
        {"AudioOutput", [] { AudioOutput::Install(nullptr); AudioOutput::Current(); }},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.ask(), "Nadie instaló el servicio " + c.name + ": el programa instala el suyo") << c.name;
}
