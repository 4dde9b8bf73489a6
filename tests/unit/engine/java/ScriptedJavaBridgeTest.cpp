#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ScopedInstall.h"
#include "engine/java/JavaError.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxyHandler.h"
#include "engine/java/ScriptedJavaBridge.h"

using namespace engine;

namespace {

class Nadie : public JavaProxyHandler {
public:
    void Invoke(std::string_view, std::span<const JavaValue>) override {}
};

} // namespace

// The double counts its handles like any bridge, answers what was scripted and refuses what a
// real bridge would refuse: an answer of the wrong kind, a released object.
TEST(ScriptedJavaBridgeTest, AnswersWhatWasScriptedAndRefusesWhatABridgeWould) {
    ScopedInstall<JavaBridge, ScriptedJavaBridge> bridge;
    bridge->Answer("stop", int32_t{0});
    {
        const JavaObject activity = JavaObject::CurrentActivity();
        const JavaObject listener = JavaObject::Proxy("x.Listener", std::make_unique<Nadie>());
        JavaObject tts = JavaObject::New("android.speech.tts.TextToSpeech", {activity.Handle(), listener.Handle()});
        EXPECT_EQ(bridge->LiveHandles(), 3);  // the activity's class was released once read

        EXPECT_EQ(tts.CallInt("stop"), 0);
        EXPECT_NO_THROW(tts.Call("shutdown"));
        EXPECT_THROW(tts.CallInt("shutdown"), JavaError);  // nothing scripted: no int comes back
        EXPECT_EQ(bridge->Calls(), (std::vector<std::string>{"stop", "shutdown", "shutdown"}));

        const JavaHandle gone = tts.Handle();
        tts.Reset();
        EXPECT_THROW(bridge->CallVoid(gone, "stop", {}), JavaError);
    }
    EXPECT_EQ(bridge->LiveHandles(), 0);
}
