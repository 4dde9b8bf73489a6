#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/java/JavaError.h"
#include "engine/java/JavaObject.h"
#include "engine/jni/JniJavaBridge.h"

using namespace engine;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Fills the listener the speech constructor requires; its callbacks are dropped because the test
// checks only calls going towards Java.
class Ignorar : public JavaProxyHandler {
public:
    void Invoke(std::string_view, std::span<const JavaValue>) override {}
};

// What only the JNI backend does: reflection picks the constructor and method, strings cross as
// UTF-16, Java exceptions become errors, and a proxy's object methods stay in Java.
class JniJavaBridgeTest : public ::testing::Test {
protected:
    JniJavaBridgeTest() {
        auto nuevo = std::make_unique<JniJavaBridge>(JniJavaBridge::StandInsJar());
        puente = nuevo.get();
        DesktopSpeechOptions opciones;
        // Set before any Java object is created, so the speech object of the test starts with no
        // delay.
        opciones.startup = std::chrono::milliseconds(0);
        puente->ConfigureStandIns(opciones);
        JavaBridge::Install(std::move(nuevo));
    }
    // The test's JavaObject locals have been destroyed by now, so a handle still counted here was
    // leaked. The counts must be read before Install(nullptr), which gives up the bridge.
    ~JniJavaBridgeTest() override {
        EXPECT_EQ(puente->LiveHandles(), 0);
        EXPECT_EQ(puente->StandInsAlive(), 0);
        JavaBridge::Install(nullptr);
    }
    JniJavaBridge* puente;
};

TEST_F(JniJavaBridgeTest, CallsReachJavaAndErrorsComeBack) {
    JavaObject actividad = JavaObject::CurrentActivity();
    ASSERT_TRUE(actividad);
    JavaObject oyente = JavaObject::Proxy("android.speech.tts.TextToSpeech$OnInitListener", std::make_unique<Ignorar>());
    JavaObject tts = JavaObject::New("android.speech.tts.TextToSpeech", {actividad.Handle(), oyente.Handle()});
    {
        JavaObject locale = JavaObject::New("java.util.Locale", {std::string("es"), std::string("CO")});
        EXPECT_EQ(tts.CallInt("setLanguage", {locale.Handle()}), 1);
    }
    JavaObject bundle = JavaObject::New("android.os.Bundle");
    // Text crosses whole, a character outside the BMP included.
    tts.CallInt("speak", {std::string("Año 🌙 ñandú"), 0, bundle.Handle(), std::string("telvarion_0")});
    EXPECT_THAT(puente->CallLog(), Contains("speak telvarion_0 flush: Año 🌙 ñandú"));

    EXPECT_THROW(tts.CallInt("setLanguage", {std::string("es")}), JavaError);  // no such overload
    EXPECT_THROW(tts.CallBool("stop"), JavaError);                              // not a boolean
    // An empty value where the activity belongs must end in an error.
    EXPECT_THROW(JavaObject::New("android.speech.tts.TextToSpeech", {JavaValue{}, oyente.Handle()}), JavaError);
    // Caught by hand because the message matters too; ADD_FAILURE is reached only if nothing was
    // thrown.
    try {
        JavaObject::New("java.lang.Nada");
        ADD_FAILURE();
    } catch (const JavaError& e) {
        EXPECT_THAT(e.what(), HasSubstr("ClassNotFoundException"));
    }
    tts.Call("shutdown");
}

} // namespace
