#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "VozDePrueba.h"
#include "app/dialogs/Aviso.h"
#include "engine/core/LogCapture.h"
#include "engine/java/JavaError.h"
#include "engine/ui/Label.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// The method Aviso has the name of the dialog class. In Aviso::Cerrar() below, lookup before the
// :: ignores functions, so the class is still found.
class LectorVozTest : public VozDePrueba {
protected:
    // The notice's text, or "" when none is open.
    std::string Aviso() const {
        // A missing root and an inactive one both count as no notice.
        Object* raiz = Raiz("Aviso");
        if (!raiz || !raiz->ActiveSelf()) return "";
        return raiz->FindPath("Caja/Contenido/Mensaje")->GetComponent<Label>()->GetText();
    }
};

TEST_F(LectorVozTest, DetenerAndHablandoBeforeAnyReaderCreateNone) {
    LectorVoz::Detener();
    EXPECT_FALSE(LectorVoz::Hablando());
    // With no reader there has been no answer from the engine, and until a refusal comes speech
    // counts as available.
    EXPECT_TRUE(LectorVoz::Disponible());
    Paso();
    EXPECT_EQ(Raiz("LectorVoz"), nullptr);
    EXPECT_THAT(puente->CallLog(), IsEmpty());
}

TEST_F(LectorVozTest, StartsTheEngineSetsASpanishVoiceAndSurvivesSceneLoads) {
    LectorVoz::Preparar();
    LectorVoz& lector = LectorVoz::Obtener();
    EXPECT_EQ(lector.EstadoActual(), LectorVoz::Estado::Iniciando);
    EXPECT_EQ(puente->LiveHandles(), 2) << "solo el motor y su oyente; la actividad ya se liberó";
    ASSERT_TRUE(Iniciado());
    EXPECT_EQ(lector.EstadoActual(), LectorVoz::Estado::Listo);
    EXPECT_THAT(Llamadas("setLanguage"), ElementsAre("setLanguage es_CO -> 1"));
    EXPECT_THAT(Llamadas("setSpeechRate"), ElementsAre("setSpeechRate 0.950000"));
    EXPECT_EQ(Aviso(), "");

    // The load is followed by a frame that carries it out. The same address afterwards means that
    // the reader was kept, not rebuilt, and the handle count that nothing was opened twice.
    motor->LoadScene("Otra");
    Paso();
    EXPECT_EQ(&LectorVoz::Obtener(), &lector);
    EXPECT_EQ(lector.EstadoActual(), LectorVoz::Estado::Listo);
    EXPECT_EQ(puente->LiveHandles(), 2);
}

// Each way the speech engine can answer, and the Spanish locales tried until one is accepted.
TEST_F(LectorVozTest, TheEnginesAnswerDecidesTheStateAndTheNoticeComesOnce) {
    using V = DesktopSpeechOptions::Voices;
    struct Caso {
        const char* nombre;
        DesktopSpeechOptions opciones;
        LectorVoz::Estado estado;
        std::vector<std::string> locales;
    };
    DesktopSpeechOptions sinVoz, sinPais, falla;
    sinVoz.voices = V::NoSpanish;
    sinPais.voices = V::SpanishWithoutCountry;
    falla.failStartup = true;
    // Only the three locales with a country are shared. Plain "es" is tried last and its result
    // differs by case: -1 is a refusal, 0 is accepted. After a failed start no locale is tried at
    // all.
    const std::vector<std::string> todos{"setLanguage es_CO -> -1", "setLanguage es_US -> -1", "setLanguage es_ES -> -1"};
    const Caso casos[] = {
        {"sin voz en español", sinVoz, LectorVoz::Estado::SinVoz,
         {todos[0], todos[1], todos[2], "setLanguage es -> -1"}},
        {"español sin país", sinPais, LectorVoz::Estado::Listo,
         {todos[0], todos[1], todos[2], "setLanguage es -> 0"}},
        {"arranque fallido", falla, LectorVoz::Estado::SinVoz, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Reiniciar(caso.opciones);

        LectorVoz::Leer("Una historia que espera al motor.");
        // Waiting text already counts as speaking, although nothing has been sent to the engine
        // yet.
        EXPECT_TRUE(LectorVoz::Hablando());
        ASSERT_TRUE(Iniciado());
        EXPECT_EQ(LectorVoz::Obtener().EstadoActual(), caso.estado);
        EXPECT_EQ(Llamadas("setLanguage"), caso.locales);
        const bool sinVozFinal = caso.estado == LectorVoz::Estado::SinVoz;
        EXPECT_EQ(Aviso(), sinVozFinal ? LectorVoz::kAvisoSinVoz : "");
        EXPECT_EQ(LectorVoz::Disponible(), !sinVozFinal);
        EXPECT_EQ(LectorVoz::Hablando(), !sinVozFinal);
        // The text that waited is spoken once if a voice was found and dropped if not.
        EXPECT_THAT(Llamadas("speak"), SizeIs(sinVozFinal ? 0 : 1));
        if (!sinVozFinal) continue;

        // Without a voice a reading leaves the reader idle, and the notice is not shown again.
        Aviso::Cerrar();
        LectorVoz::Leer("Otra historia.");
        Paso();
        EXPECT_FALSE(LectorVoz::Hablando());
        EXPECT_EQ(Aviso(), "");
    }
}

TEST_F(LectorVozTest, PiecesWaitForTheEngineAndAreSpokenTheFrameItIsReady) {
    LectorVoz::Leer("Primer párrafo.\n\nSegundo <b>párrafo</b>.");
    EXPECT_TRUE(LectorVoz::Hablando());
    EXPECT_THAT(Llamadas("speak"), IsEmpty());
    ASSERT_TRUE(Iniciado());
    // A blank line separates pieces; the first flushes the queue and the next is added to it. A
    // tag becomes a space and runs of spaces shrink to one, hence the gap before the last full
    // stop.
    EXPECT_THAT(Llamadas("speak"),
                ElementsAre("speak telvarion_0 flush: Primer párrafo.", "speak telvarion_1 add: Segundo párrafo ."));
    EXPECT_TRUE(LectorVoz::Hablando());
}

TEST_F(LectorVozTest, EachReadingFlushesTheLastAndItsIdsStartAgainAtZero) {
    ASSERT_TRUE(Iniciado());
    LectorVoz::Leer("Uno.\n\nDos.\n\nTres.");
    LectorVoz::Leer("Otra.\n\nMás.");
    // The flush on the second reading's first piece is what replaces the earlier text; no stop is
    // needed.
    EXPECT_THAT(Llamadas("speak"), ElementsAre("speak telvarion_0 flush: Uno.", "speak telvarion_1 add: Dos.",
                                               "speak telvarion_2 add: Tres.", "speak telvarion_0 flush: Otra.",
                                               "speak telvarion_1 add: Más."));
    EXPECT_EQ(puente->LiveHandles(), 2) << "cada Bundle se liberó";

    // Only tags and blanks: nothing to say, and what is being said goes on.
    LectorVoz::Leer("  <b> </b>\n\n\t ");
    EXPECT_FALSE(LectorVoz::Hablando());
    // Still the 3 + 2 pieces from above. Hablando is false here because the reader has nothing of
    // its own left to say, while the engine was never told to stop.
    EXPECT_THAT(Llamadas("speak"), SizeIs(5));
    EXPECT_THAT(Llamadas("stop"), IsEmpty());
}

TEST_F(LectorVozTest, HablandoHoldsThroughTheGraceThenFollowsTheEngine) {
    ASSERT_TRUE(Iniciado());
    LectorVoz::Leer("Hola.");
    // Within the grace period the engine is not asked, whatever real time passes.
    for (int i = 0; i < 80; ++i) Paso(1.0 / 60);
    EXPECT_TRUE(LectorVoz::Hablando());
    EXPECT_TRUE(PasoHasta([] { return !LectorVoz::Hablando(); }));

    LectorVoz::Leer("Otra frase para leer.");
    LectorVoz::Detener();
    // Stopping ends the grace at once. The single stop in the log is this one, so the phrase that
    // ended by itself caused none.
    EXPECT_FALSE(LectorVoz::Hablando());
    EXPECT_THAT(Llamadas("stop"), SizeIs(1));
}

TEST_F(LectorVozTest, ALateOnInitAfterTheReaderIsGoneStoresNothing) {
    // The long start-up leaves time to destroy the engine before the answer comes.
    Reiniciar({}, std::chrono::milliseconds(150));
    LectorVoz::Leer("Nadie llegará a oír esto.");
    ui = nullptr;
    motor.reset();  // the reader goes with its engine, before the engine answers
    EXPECT_EQ(puente->LiveHandles(), 0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (puente->DroppedProxyCalls() == 0 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(puente->DroppedProxyCalls(), 1u);
    EXPECT_THAT(Llamadas("shutdown"), SizeIs(1));
}

// The bridge's errors reach the caller; the temporary objects are released all the same.
TEST_F(LectorVozTest, AFailingCallReachesTheCallerAndLeavesNoTemporaryHandle) {
#ifdef TELVARION_PUENTE_JNI
    // The JDK's own Locale cannot be told to fail.
    const std::vector<std::string> metodos{"setLanguage", "speak", "android.os.Bundle", "stop"};
#else
    const std::vector<std::string> metodos{"setLanguage", "speak", "java.util.Locale", "android.os.Bundle", "stop"};
#endif
    for (const std::string& metodo : metodos) {
        SCOPED_TRACE(metodo);
        DesktopSpeechOptions opciones;
        opciones.failing = metodo;
        Reiniciar(opciones);
        LectorVoz::Obtener();
        // Choosing the voice needs the locale and setLanguage, so these two fail during start-up
        // and the reader never becomes ready. The others are first used by Leer or Detener, after
        // it is ready.
        const bool alPreparar = metodo == "setLanguage" || metodo == "java.util.Locale";
        bool fallo = false;
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The error may come out of the frame or out of the two calls after it, so one try covers
        // both. With "stop" failing, Leer goes through and Detener throws.
        while (!fallo && std::chrono::steady_clock::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            try {
                Paso();
                if (LectorVoz::Obtener().EstadoActual() == LectorVoz::Estado::Listo) {
                    LectorVoz::Leer("Una frase.");
                    LectorVoz::Detener();
                }
            } catch (const JavaError&) {
                fallo = true;
            }
        }
        EXPECT_TRUE(fallo);
        EXPECT_EQ(LectorVoz::Obtener().EstadoActual(), alPreparar ? LectorVoz::Estado::Iniciando : LectorVoz::Estado::Listo);
        // The engine and its listener remain; a locale or Bundle in use when the call failed must
        // be gone.
        EXPECT_EQ(puente->LiveHandles(), 2);
        LogCapture log;  // closing the engine with a failing stop is logged, not thrown
        ui = nullptr;
        motor.reset();
        EXPECT_EQ(puente->LiveHandles(), 0);
        EXPECT_EQ(log.Contains(LogLevel::Error, "No se pudo cerrar el motor de voz"), metodo == "stop");
    }
}

TEST_F(LectorVozTest, AStartUpThatFailsLeavesNoReaderBehind) {
    DesktopSpeechOptions opciones;
    // Here creating the engine object itself fails, after the listener was made.
    opciones.failing = "android.speech.tts.TextToSpeech";
    Reiniciar(opciones);
    EXPECT_THROW(LectorVoz::Obtener(), JavaError);
    EXPECT_EQ(puente->LiveHandles(), 1) << "el oyente, hasta que su objeto se destruya";
    // The half-made reader's object is only destroyed in the next frame, and the listener's handle
    // goes with it.
    Paso();
    EXPECT_EQ(Raiz("LectorVoz"), nullptr);
    EXPECT_EQ(puente->LiveHandles(), 0);
    EXPECT_FALSE(LectorVoz::Hablando());
}

} // namespace
