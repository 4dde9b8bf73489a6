#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdlib.h>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "PuenteDePrueba.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/sdl/SdlAudioOutput.h"
#include "engine/java/JavaProxyHandler.h"

using namespace engine;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Satisfies the listener argument and does nothing; the tests learn of onInit from the call log
// instead.
class Ignorar : public JavaProxyHandler {
public:
    void Invoke(std::string_view, std::span<const JavaValue>) override {}
};

// A speech engine built as the reader builds it, started and bound.
class DesktopTextToSpeechTest : public PuenteDePrueba {
protected:
    // Can be called several times in one test. The old engine and listener go first, then Usar
    // applies the new options. Waiting for exactly one onInit relies on the call log beginning
    // anew each time. The ASSERT leaves only this helper, not the test that called it.
    void Crear(DesktopSpeechOptions opciones = {}) {
        tts.Reset();
        oyente.Reset();
        Usar(std::move(opciones));
        JavaObject actividad = JavaObject::CurrentActivity();
        oyente = JavaObject::Proxy(kListener, std::make_unique<Ignorar>());
        tts = JavaObject::New("android.speech.tts.TextToSpeech", {actividad.Handle(), oyente.Handle()});
        ASSERT_TRUE(Esperar([&] { return Llamadas("onInit").size() == 1; }));
    }
    void TearDown() override {
        // The Java objects are released while the bridge still exists; the base class takes its
        // turn afterwards.
        tts.Reset();
        oyente.Reset();
        PuenteDePrueba::TearDown();
    }
    std::vector<std::string> Llamadas(const std::string& prefijo) const {
        std::vector<std::string> elegidas;
        // Finding the prefix at position 0 means the line starts with it. A trailing space in the
        // prefix matters: "setLanguage es " leaves out the es_CO lines.
        for (const std::string& linea : puente->CallLog())
            if (linea.rfind(prefijo, 0) == 0) elegidas.push_back(linea);
        return elegidas;
    }
    // Returns Android's codes: 1 when language and country are available, 0 for the language
    // alone, -1 for missing voice data and -2 for an unsupported language.
    int32_t Idioma(const char* idioma, const char* pais) {
        JavaObject locale = JavaObject::New("java.util.Locale", {std::string(idioma), std::string(pais)});
        return tts.CallInt("setLanguage", {locale.Handle()});
    }
    // Mode 0 flushes the queue and 1 adds to it, as in Android. The answer is 0 when the text was
    // accepted and -1 when it was refused; it does not wait for the speech.
    int32_t Decir(const std::string& texto, int32_t modo, const std::string& id) {
        JavaObject bundle = JavaObject::New("android.os.Bundle");
        return tts.CallInt("speak", {texto, modo, bundle.Handle(), id});
    }
    static fs::path Carpeta(const std::string& nombre) {
        const fs::path carpeta = fs::path(TELVARION_TEST_OUTPUT_DIR) / "habla" / nombre;
        // Clears what an earlier run left, since the tests count files. The folder is not created
        // again here.
        fs::remove_all(carpeta);
        return carpeta;
    }
    static std::vector<fs::path> Wavs(const fs::path& carpeta) {
        std::vector<fs::path> wavs;
        for (const auto& e : fs::directory_iterator(carpeta))
            if (e.path().extension() == ".wav") wavs.push_back(e.path());
        // File names begin with a zero-padded number such as 0001, so sorting by name gives the
        // order in which they were made.
        std::sort(wavs.begin(), wavs.end());
        return wavs;
    }

    JavaObject oyente;
    JavaObject tts;
};

TEST_F(DesktopTextToSpeechTest, SetLanguageAnswersAsTheVoicesOnOfferAllow) {
    using V = DesktopSpeechOptions::Voices;
    struct Caso {
        V voces;
        std::vector<int32_t> esperado;  // es_CO, es_US, es_ES, es, en_US
    };
    for (const Caso& caso : {Caso{V::Spanish, {1, 1, 1, 0, -2}}, Caso{V::NoSpanish, {-1, -1, -1, -1, -2}},
                             Caso{V::SpanishWithoutCountry, {-1, -1, -1, 0, -2}}}) {
        Crear(Voces(caso.voces));
        // The braces evaluate the five calls from left to right, so the answers line up with the
        // expected list.
        EXPECT_EQ((std::vector<int32_t>{Idioma("es", "CO"), Idioma("es", "US"), Idioma("es", "ES"), Idioma("es", ""),
                                        Idioma("en", "US")}),
                  caso.esperado);
    }
    // The log names the voice espeak-ng speaks with.
    EXPECT_THAT(Llamadas("setLanguage es "), ElementsAre("setLanguage es -> 0 voz Spanish (Spain) (es)"));
}

TEST_F(DesktopTextToSpeechTest, SpeaksNothingBeforeStartUpNorWithoutALanguage) {
    Usar({}, std::chrono::milliseconds(5000));
    oyente = JavaObject::Proxy(kListener, std::make_unique<Ignorar>());
    // Built by hand because Crear would wait for onInit. Here speak is called without that wait
    // and has to be refused.
    tts = JavaObject::New("android.speech.tts.TextToSpeech", {JavaObject::CurrentActivity().Handle(), oyente.Handle()});
    EXPECT_EQ(Decir("Hola.", 0, "a"), -1);
    EXPECT_FALSE(tts.CallBool("isSpeaking"));

    Crear();
    EXPECT_EQ(Decir("Hola.", 0, "a"), -1);  // bound, but no language set yet
    EXPECT_EQ(Idioma("es", "CO"), 1);
    // The language is set by now, so only the mode can be the reason for the refusal.
    EXPECT_EQ(Decir("Hola.", 2, "a"), -1);  // no such queue mode
}

// Headless, every utterance becomes a WAVE file of real speech, and isSpeaking holds while it is
// being made and "played". Paced, the long story keeps the reader busy for seconds, so asking
// right after speak cannot race a worker that already finished.
TEST_F(DesktopTextToSpeechTest, HeadlessSpeechWritesSpanishWavFilesThatGrowWithTheText) {
    const fs::path carpeta = Carpeta("archivos");
    Crear(Archivos(carpeta, true));
    ASSERT_EQ(Idioma("es", "CO"), 1);
    tts.CallInt("setSpeechRate", {0.95f});

    ASSERT_EQ(Decir("Hola.", 0, "telvarion_0"), 0);
    // Mode 0 drops whatever is still being spoken, so the short text must finish first or its file
    // might not be there to compare.
    ASSERT_TRUE(Esperar([&] { return !tts.CallBool("isSpeaking"); }));
    ASSERT_EQ(Decir("La Madremonte vive en lo profundo del bosque y castiga a quienes talan los árboles "
                    "sin permiso. Los campesinos cuentan que su grito se oye en las noches de lluvia.",
                    0, "telvarion_0"),
              0);
    EXPECT_TRUE(tts.CallBool("isSpeaking"));
    ASSERT_TRUE(Esperar([&] { return !tts.CallBool("isSpeaking"); }));

    const auto wavs = Wavs(carpeta);
    ASSERT_EQ(wavs.size(), 2u);
    // Both utterances carry the same id; the number in front keeps their files apart.
    EXPECT_EQ(wavs[0].filename(), "0001-telvarion_0.wav");
    const auto corta = WavFile::Read(wavs[0]);
    const auto larga = WavFile::Read(wavs[1]);
    ASSERT_TRUE(corta && larga);
    EXPECT_GT(corta->Duration(), 0.2);
    // Compares the two recordings with each other instead of with fixed lengths, which would
    // depend on the voice: if the short one lasts 0.5 s, the long one must exceed 2 s.
    EXPECT_GT(larga->Duration(), 4 * corta->Duration());
    // Finds the sample farthest from zero on either side. The limit of 3000 is about 9 percent of
    // the 16-bit maximum of 32767.
    const auto pico = *std::max_element(larga->samples.begin(), larga->samples.end(),
                                        [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(pico), 3000) << "la voz no debería ser silencio";

    // calls.log holds the same lines, the voice and each utterance's id and text among them.
    std::ifstream log(carpeta / "calls.log");
    std::vector<std::string> lineas;
    for (std::string l; std::getline(log, l);) lineas.push_back(l);
    // The file must match the log in memory line for line, including the order.
    EXPECT_EQ(lineas, puente->CallLog());
    EXPECT_THAT(lineas, Contains(HasSubstr("setLanguage es_CO -> 1 voz Spanish")));
    EXPECT_THAT(lineas, Contains("speak telvarion_0 flush: Hola."));
}

TEST_F(DesktopTextToSpeechTest, FlushAndStopDropWhatWaitsAndPacedFilesTakeTheirTime) {
    const fs::path carpeta = Carpeta("cola");
    Crear(Archivos(carpeta, true));
    ASSERT_EQ(Idioma("es", "ES"), 1);
    const std::string frase = "Esta es una frase de prueba para el lector de historias.";
    Decir(frase, 0, "telvarion_0");
    Decir(frase, 1, "telvarion_1");
    Decir(frase, 1, "telvarion_2");
    // Paced, the first is still "playing" when the flush comes: the queue goes, the new one speaks.
    Decir("Otra.", 0, "telvarion_0");
    ASSERT_TRUE(Esperar([&] { return !tts.CallBool("isSpeaking"); }));
    auto wavs = Wavs(carpeta);
    // At most two files: the first phrase, which was interrupted, and "Otra.". The two phrases
    // that were waiting must not produce any.
    ASSERT_LE(wavs.size(), 2u);
    EXPECT_THAT(wavs.back().filename().string(), HasSubstr("telvarion_0"));

    Decir(frase, 0, "telvarion_0");
    Decir(frase, 1, "telvarion_1");
    EXPECT_EQ(tts.CallInt("stop"), 0);
    ASSERT_TRUE(Esperar([&] { return !tts.CallBool("isSpeaking"); }));
    // Stop may come after the first phrase has begun, so one more file is allowed, but the waiting
    // telvarion_1 must not add another.
    EXPECT_LE(Wavs(carpeta).size(), wavs.size() + 1);
    tts.Call("shutdown");
    EXPECT_FALSE(tts.CallBool("isSpeaking"));
    // After shutdown the engine refuses text as it did before start-up, although a language had
    // been set.
    EXPECT_EQ(Decir(frase, 0, "telvarion_0"), -1);
}

// Where the audio output is heard, speech goes to the device (SDL's disk driver stands for the
// sound card here) and isSpeaking holds while it plays.
TEST_F(DesktopTextToSpeechTest, WithAnAudibleOutputSpeechIsPlayedOnTheDevice) {
    const fs::path volcado = Carpeta("dispositivo") / "salida.raw";
    // SDL's disk driver writes to the named file but does not create its folder. The variables
    // that follow must be set before the device is opened, because the driver reads them then.
    fs::create_directories(volcado.parent_path());
    ::setenv("SDL_DISKAUDIOFILE", volcado.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    // Installed before Crear, so the engine finds an audible output when it is built. The previous
    // output is kept to be put back at the end.
    auto anterior = AudioOutput::Install(SdlAudioOutput::Open("disk"));
    ASSERT_TRUE(AudioOutput::Current()->Audible());
    Crear();
    ASSERT_EQ(Idioma("es", "CO"), 1);
    ASSERT_EQ(Decir("Hola, bienvenidos al parque.", 0, "telvarion_0"), 0);
    // Speech is prepared in the background, so the test first waits for the device to start
    // playing and only then checks isSpeaking.
    EXPECT_TRUE(Esperar([&] { return !AudioOutput::Current()->NowPlaying().empty(); }));
    EXPECT_TRUE(tts.CallBool("isSpeaking")) << "mientras suena";
    ASSERT_TRUE(Esperar([&] { return !tts.CallBool("isSpeaking"); }));
    EXPECT_TRUE(AudioOutput::Current()->NowPlaying().empty());
    // The engine is let go before the output it plays on is replaced.
    tts.Reset();
    oyente.Reset();
    AudioOutput::Install(anterior);  // closes the device, so the file is complete

    std::ifstream in(volcado, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    float pico = 0;
    // Reads the dump as consecutive floats and ignores an incomplete one at the end. Copying with
    // memcpy avoids reading a float through a char pointer that may not be aligned for it.
    for (size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
        float muestra;
        std::memcpy(&muestra, bytes.data() + i, sizeof muestra);
        pico = std::max(pico, std::fabs(muestra));
    }
    // Float samples run from -1 to 1, so the loudest one must pass a tenth of full scale; silence
    // would leave the peak at 0.
    EXPECT_GT(pico, 0.1f) << "la voz se oyó en el dispositivo";
    EXPECT_THAT(puente->CallLog(), Contains("TextToSpeech salida=dispositivo"));
}

} // namespace
