#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "VozDePrueba.h"
#include "app/dialogs/Aviso.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Label.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

class LectorVozTest : public VozDePrueba {
protected:
    // The notice's text, or "" when none is open.
    std::string Aviso() const {
        Object* raiz = Raiz("Aviso");
        if (!raiz || !raiz->ActiveSelf()) return "";
        return raiz->FindPath("Caja/Contenido/Mensaje")->GetComponent<Label>()->GetText();
    }
};

TEST_F(LectorVozTest, DetenerAndHablandoBeforeAnyReaderCreateNone) {
    LectorVoz::Detener();
    EXPECT_FALSE(LectorVoz::Hablando());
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
        EXPECT_TRUE(LectorVoz::Hablando());
        ASSERT_TRUE(Iniciado());
        EXPECT_EQ(LectorVoz::Obtener().EstadoActual(), caso.estado);
        EXPECT_EQ(Llamadas("setLanguage"), caso.locales);
        const bool sinVozFinal = caso.estado == LectorVoz::Estado::SinVoz;
        EXPECT_EQ(Aviso(), sinVozFinal ? LectorVoz::kAvisoSinVoz : "");
        EXPECT_EQ(LectorVoz::Disponible(), !sinVozFinal);
        EXPECT_EQ(LectorVoz::Hablando(), !sinVozFinal);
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
    EXPECT_THAT(Llamadas("speak"),
                ElementsAre("speak telvarion_0 flush: Primer párrafo.", "speak telvarion_1 add: Segundo párrafo ."));
    EXPECT_TRUE(LectorVoz::Hablando());
}

TEST_F(LectorVozTest, EachReadingFlushesTheLastAndItsIdsStartAgainAtZero) {
    ASSERT_TRUE(Iniciado());
    LectorVoz::Leer("Uno.\n\nDos.\n\nTres.");
    LectorVoz::Leer("Otra.\n\nMás.");
    EXPECT_THAT(Llamadas("speak"), ElementsAre("speak telvarion_0 flush: Uno.", "speak telvarion_1 add: Dos.",
                                               "speak telvarion_2 add: Tres.", "speak telvarion_0 flush: Otra.",
                                               "speak telvarion_1 add: Más."));
    EXPECT_EQ(puente->LiveHandles(), 2) << "cada Bundle se liberó";

    // Only tags and blanks: nothing to say, and what is being said goes on.
    LectorVoz::Leer("  <b> </b>\n\n\t ");
    EXPECT_FALSE(LectorVoz::Hablando());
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
    EXPECT_FALSE(LectorVoz::Hablando());
    EXPECT_THAT(Llamadas("stop"), SizeIs(1));
}

TEST_F(LectorVozTest, ALateOnInitAfterTheReaderIsGoneStoresNothing) {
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

// A failing call of the bridge ends at the reader, logged: none reaches the caller or the frame.
// Start-up and the choice of a Spanish voice leave it without a voice (the notice once); the
// other calls end the reading, so the button offers to listen again. The temporary objects are
// released all the same.
TEST_F(LectorVozTest, AFailingCallIsLoggedAndLeavesNoTemporaryHandle) {
    struct Caso {
        std::string metodo;
        LectorVoz::Estado estado;
        const char* registro;
    };
    std::vector<Caso> casos{
        {"setLanguage", LectorVoz::Estado::SinVoz, "No se pudo elegir la voz en español"},
        {"setSpeechRate", LectorVoz::Estado::SinVoz, "No se pudo elegir la voz en español"},
        {"speak", LectorVoz::Estado::Listo, "No se pudo leer el texto en voz alta"},
        {"android.os.Bundle", LectorVoz::Estado::Listo, "No se pudo leer el texto en voz alta"},
        {"isSpeaking", LectorVoz::Estado::Listo, "si habla"},
        {"stop", LectorVoz::Estado::Listo, "No se pudo detener la voz"},
    };
#ifndef TELVARION_PUENTE_JNI
    // The JDK's own Locale cannot be told to fail.
    casos.push_back({"java.util.Locale", LectorVoz::Estado::SinVoz, "No se pudo elegir la voz en español"});
#endif
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.metodo);
        DesktopSpeechOptions opciones;
        opciones.failing = caso.metodo;
        Reiniciar(opciones);
        LogCapture log;
        EXPECT_NO_THROW({
            EXPECT_TRUE(Iniciado());
            LectorVoz::Leer("Una frase.");
            EXPECT_TRUE(PasoHasta([] { return !LectorVoz::Hablando(); }));
            LectorVoz::Leer("Otra frase.");
            LectorVoz::Detener();
            Paso();
        });
        EXPECT_EQ(LectorVoz::Obtener().EstadoActual(), caso.estado);
        EXPECT_EQ(Aviso(), caso.estado == LectorVoz::Estado::SinVoz ? LectorVoz::kAvisoSinVoz : "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, caso.registro));
        EXPECT_EQ(puente->LiveHandles(), 2);
        ui = nullptr;
        motor.reset();
        EXPECT_EQ(puente->LiveHandles(), 0);
        // A failing stop does not keep the speech service from its shutdown.
        EXPECT_EQ(puente->Veces("shutdown"), 1);
    }
}

TEST_F(LectorVozTest, AStartUpThatFailsLeavesTheReaderWithoutAVoice) {
    DesktopSpeechOptions opciones;
    opciones.failing = "android.speech.tts.TextToSpeech";
    Reiniciar(opciones);
    LogCapture log;
    EXPECT_NO_THROW(LectorVoz::Obtener());
    EXPECT_EQ(LectorVoz::Obtener().EstadoActual(), LectorVoz::Estado::SinVoz);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No se pudo iniciar el motor de voz"));
    EXPECT_EQ(Aviso(), LectorVoz::kAvisoSinVoz);
    EXPECT_EQ(puente->LiveHandles(), 0) << "ni el oyente queda";
    Aviso::Cerrar();
    LectorVoz::Leer("Nadie la oirá.");
    Paso();
    EXPECT_FALSE(LectorVoz::Hablando());
    EXPECT_FALSE(LectorVoz::Disponible());
    EXPECT_EQ(Aviso(), "") << "the notice comes once";
}

// The reader asks the engine whether it speaks only while a reading is under way, past its
// grace, once a frame at most, and never again once it answered no.
TEST_F(LectorVozTest, IsSpeakingIsAskedOnlyWhileReadingAndOnceAFrame) {
    LectorVoz::Leer("Una historia que espera al motor.");
    ASSERT_TRUE(Iniciado());
    EXPECT_EQ(puente->Veces("isSpeaking"), 0) << "while starting";
    int cuadros = 0;
    EXPECT_TRUE(PasoHasta([&] {
        ++cuadros;
        return !LectorVoz::Hablando();
    }));
    EXPECT_GE(puente->Veces("isSpeaking"), 1);
    EXPECT_LE(puente->Veces("isSpeaking"), cuadros);
    const int alTerminar = puente->Veces("isSpeaking");
    for (int i = 0; i < 200; ++i) Paso(1.0 / 60);
    EXPECT_EQ(puente->Veces("isSpeaking"), alTerminar) << "after it answered false";

    DesktopSpeechOptions sinVoz;
    sinVoz.voices = DesktopSpeechOptions::Voices::NoSpanish;
    Reiniciar(sinVoz);
    ASSERT_TRUE(Iniciado());
    LectorVoz::Leer("Sin voz.");
    for (int i = 0; i < 200; ++i) Paso(1.0 / 60);
    EXPECT_EQ(puente->Veces("isSpeaking"), 0) << "without a voice";
}

} // namespace
