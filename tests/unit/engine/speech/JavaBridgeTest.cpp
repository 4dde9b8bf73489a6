/*
 * Checks the C++ side of the Java bridge against the desktop bridge that the PuenteDePrueba
 * fixture installs: handle counting, errors, and callbacks into proxies. The callback tests hand a
 * handler to a proxy, pass the proxy's handle to a TextToSpeech object, and wait for onInit to
 * arrive on another thread. What the handler saw is kept in shared state that outlives it, so a
 * test can still read it after the handler is destroyed. The last test leaves the bridge out and
 * races JavaProxyGate's Close against a thread that keeps calling Invoke.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "PuenteDePrueba.h"
#include "engine/java/JavaProxyGate.h"

using namespace engine;
using ::testing::Contains;

namespace {

class JavaBridgeTest : public PuenteDePrueba {};

// Records the thread and status of each onInit.
class Oyente : public JavaProxyHandler {
public:
    // Held through a shared_ptr by both the handler and the test, because the handler is destroyed
    // before the last checks. hilo is a plain field: it may be read only once llamadas has been
    // seen to reach 1.
    struct Visto {
        std::atomic<int> llamadas{0};
        std::atomic<int32_t> status{0};
        std::thread::id hilo;
        std::atomic<bool> destruido{false};
    };
    explicit Oyente(std::shared_ptr<Visto> visto) : visto_(std::move(visto)) {}
    ~Oyente() override { visto_->destruido = true; }
    void Invoke(std::string_view metodo, std::span<const JavaValue> args) override {
        if (metodo != "onInit") return;
        visto_->hilo = std::this_thread::get_id();
        visto_->status = std::get<int32_t>(args[0]);
        // Counted last on purpose: the atomic increment publishes hilo and status to the test
        // thread, which waits on llamadas before reading them.
        ++visto_->llamadas;
    }

private:
    std::shared_ptr<Visto> visto_;
};

TEST_F(JavaBridgeTest, HandlesAreCountedUntilReleasedOnEveryPath) {
    {
        JavaObject actividad = JavaObject::CurrentActivity();  // its class handle is already gone
        EXPECT_TRUE(actividad);
        EXPECT_EQ(puente->LiveHandles(), 1);
        JavaObject locale = JavaObject::New("java.util.Locale", {std::string("es"), std::string("CO")});
        EXPECT_EQ(puente->LiveHandles(), 2);
        JavaObject movido = std::move(locale);
        // Moving hands the handle over and leaves the source empty, so the count below stays at 2.
        EXPECT_FALSE(locale);
        EXPECT_EQ(puente->LiveHandles(), 2);
        // A released handle released again is not counted twice.
        const JavaHandle suelto = movido.Handle();
        movido.Reset();
        puente->Release(suelto);
        EXPECT_EQ(puente->LiveHandles(), 1);
    }
    EXPECT_EQ(puente->LiveHandles(), 0);

    // Wrong classes, arguments and methods throw, and leave nothing behind.
    EXPECT_THROW(JavaObject::New("java.lang.Nada"), JavaError);
    EXPECT_THROW(JavaObject::New("java.util.Locale", {std::string("es")}), JavaError);
    EXPECT_THROW(JavaObject::New("java.util.Locale", {1, 2}), JavaError);
    EXPECT_THROW(JavaObject::Class("java.lang.Nada"), JavaError);
    EXPECT_THROW(JavaObject::New("android.os.Bundle").CallInt("size"), JavaError);
    // A default-made JavaObject holds no object, and a call on it throws like any other wrong
    // call.
    EXPECT_THROW(JavaObject().CallInt("size"), JavaError);
    EXPECT_EQ(puente->LiveHandles(), 0);
}

TEST_F(JavaBridgeTest, ANamedMethodOrClassCanBeMadeToFail) {
    // Replaces the bridge that SetUp installed. Only the named class fails; Locale still works on
    // the same bridge.
    Usar(Fallando("android.os.Bundle"));
    EXPECT_THROW(JavaObject::New("android.os.Bundle"), JavaError);
    EXPECT_NO_THROW(JavaObject::New("java.util.Locale", {std::string("es"), std::string("")}));
}

TEST_F(JavaBridgeTest, OnInitComesFromAnotherThreadAfterTheStartUp) {
    for (const bool falla : {false, true}) {
        // Usar expects no live handles on the bridge it replaces, so the objects of each round
        // live in the inner block and are gone before the next round.
        Usar(falla ? FallaElArranque() : DesktopSpeechOptions{});
        auto visto = std::make_shared<Oyente::Visto>();
        {
            JavaObject actividad = JavaObject::CurrentActivity();
            JavaObject oyente = JavaObject::Proxy(kListener, std::make_unique<Oyente>(visto));
            JavaObject tts = JavaObject::New("android.speech.tts.TextToSpeech", {actividad.Handle(), oyente.Handle()});
            EXPECT_EQ(visto->llamadas, 0);  // never inside the constructor
            // An ASSERT, because hilo and status mean nothing until the call has been counted.
            ASSERT_TRUE(Esperar([&] { return visto->llamadas == 1; }));
            EXPECT_NE(visto->hilo, std::this_thread::get_id());
            EXPECT_EQ(visto->status, falla ? -1 : 0);
            tts.Call("shutdown");
        }
        // The proxy has let go of its handler by the end of the block; only the test's own
        // reference keeps visto readable.
        EXPECT_TRUE(visto->destruido);
        EXPECT_THAT(puente->CallLog(), Contains(falla ? "onInit -1" : "onInit 0"));
    }
}

TEST_F(JavaBridgeTest, AProxyReleasedBeforeOnInitIsNeverReached) {
    // The 150 ms start-up leaves time for the block below to end before onInit is due.
    Usar({}, std::chrono::milliseconds(150));  // the listener's owner is gone first
    auto visto = std::make_shared<Oyente::Visto>();
    {
        JavaObject actividad = JavaObject::CurrentActivity();
        JavaObject oyente = JavaObject::Proxy(kListener, std::make_unique<Oyente>(visto));
        JavaObject tts = JavaObject::New("android.speech.tts.TextToSpeech", {actividad.Handle(), oyente.Handle()});
    }
    EXPECT_TRUE(visto->destruido);
    // Waiting for the dropped call shows that onInit was really attempted; without it, zero calls
    // could just mean that the start-up had not finished yet.
    ASSERT_TRUE(Esperar([&] { return puente->DroppedProxyCalls() == 1; }));
    EXPECT_EQ(visto->llamadas, 0);
}

TEST_F(JavaBridgeTest, TextToSpeechNeedsTheActivityAndAListener) {
    JavaObject actividad = JavaObject::CurrentActivity();
    JavaObject bundle = JavaObject::New("android.os.Bundle");
    // Each of the three calls breaks one thing: a Bundle in place of the listener, a Bundle in
    // place of the activity, and no listener at all.
    EXPECT_THROW(JavaObject::New("android.speech.tts.TextToSpeech", {actividad.Handle(), bundle.Handle()}), JavaError);
    EXPECT_THROW(JavaObject::New("android.speech.tts.TextToSpeech", {bundle.Handle(), bundle.Handle()}), JavaError);
    EXPECT_THROW(JavaObject::New("android.speech.tts.TextToSpeech", {actividad.Handle()}), JavaError);
}

} // namespace

namespace {

// A handler that counts its calls, and notes any that arrive once it is being destroyed.
class Contador : public JavaProxyHandler {
public:
    // Keeps references only, so the counters must outlive the handler. The test declares them
    // before the gate for that reason.
    Contador(std::atomic<int>& llamadas, std::atomic<bool>& cerrado, std::atomic<int>& tardias)
        : llamadas_(llamadas), cerrado_(cerrado), tardias_(tardias) {}
    ~Contador() override { cerrado_ = true; }
    void Invoke(std::string_view, std::span<const JavaValue>) override {
        if (cerrado_) ++tardias_;
        ++llamadas_;
    }

private:
    std::atomic<int>& llamadas_;
    std::atomic<bool>& cerrado_;
    std::atomic<int>& tardias_;
};

// Java may call while the owner closes the proxy: the call under way ends first, none follows.
TEST(JavaProxyGateTest, ClosingWhileJavaCallsNeverReachesAGoneHandler) {
    // Each round lets Close fall at a different moment of the calling thread; one round could miss
    // a bad overlap.
    for (int ronda = 0; ronda < 50; ++ronda) {
        std::atomic<int> llamadas{0}, tardias{0};
        std::atomic<bool> cerrado{false};
        auto puerta = std::make_shared<JavaProxyGate>(std::make_unique<Contador>(llamadas, cerrado, tardias));
        std::atomic<bool> empezado{false};
        std::thread java([&] {
            const JavaValue status = 0;
            for (int i = 0; i < 2000; ++i) {
                puerta->Invoke("onInit", std::span(&status, 1));
                // Set after the call returns, so at least one call has gone through the gate
                // before Close is tried.
                empezado = true;
            }
        });
        while (!empezado) std::this_thread::yield();
        puerta->Close();
        // Read as soon as Close returns. If a later call still got in, the count after the join
        // would be higher than this one.
        const int alCerrar = llamadas;
        java.join();
        EXPECT_EQ(tardias, 0);
        EXPECT_EQ(llamadas, alCerrar);
        // No call is lost: each of the 2000 either reached the handler or was counted as dropped,
        // for example 300 and 1700.
        EXPECT_EQ(static_cast<uint64_t>(llamadas) + puerta->Dropped(), 2000u);
    }
}

} // namespace
