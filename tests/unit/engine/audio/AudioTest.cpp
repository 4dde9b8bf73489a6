/*
 * Checks the sound path from WAV files through the mixer and outputs up to the component that
 * plays on an object. Most tests start from a tone made in memory, start a voice on a mixer or an
 * output, and then ask by its number whether it still plays. Where a voice ends in real time, the
 * test polls until it stops or five seconds pass. Files go to one output folder under names that
 * differ between tests, except for the one that must not exist.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/sdl/SdlAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// `seconds` of a 440 Hz tone at `rate`, one or two channels.
Sound Tono(double seconds, int rate = 24000, int channels = 1) {
    // Samples are interleaved, one per channel for each frame: 0.1 s at 22050 Hz in stereo is 2205
    // frames and 4410 samples. The peak of 12000 is what the device test later looks for.
    Sound s;
    s.name = "tono";
    s.sampleRate = rate;
    s.channels = channels;
    const auto frames = static_cast<size_t>(seconds * rate);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            s.samples.push_back(static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * static_cast<double>(f) / rate)));
    return s;
}

fs::path Salida(const std::string& nombre) {
    const fs::path carpeta = fs::path(TELVARION_TEST_OUTPUT_DIR) / "audio";
    fs::create_directories(carpeta);
    return carpeta / nombre;
}

TEST(WavFileTest, WhatIsWrittenReadsBackAndBadFilesAreRefused) {
    const Sound tono = Tono(0.1, 22050, 2);
    ASSERT_TRUE(WavFile::Write(Salida("ida-y-vuelta.wav"), tono));
    const auto leido = WavFile::Read(Salida("ida-y-vuelta.wav"));
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->name, "ida-y-vuelta.wav");
    EXPECT_EQ(leido->sampleRate, 22050);
    EXPECT_EQ(leido->channels, 2);
    EXPECT_EQ(leido->samples, tono.samples);
    // Duration has to count frames, not samples: 4410 samples over 2 channels at 22050 Hz is 0.1
    // s, where forgetting the channels would give 0.2.
    EXPECT_NEAR(leido->Duration(), 0.1, 1e-3);

    // An 8-bit file, one that is not RIFF, and one whose data chunk claims more than there is.
    std::string ocho = "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x44\xac\0\0\x01\0\x08\0data\0\0\0\0";
    ocho.resize(44);
    const std::string truncado = std::string(ocho).replace(34, 1, "\x10").replace(40, 1, "\xff");
    for (const auto& [nombre, bytes] : {std::pair{"ocho.wav", ocho}, std::pair{"texto.wav", std::string("hola")},
                                        std::pair{"truncado.wav", truncado}}) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before Read opens it.
        std::ofstream(Salida(nombre), std::ios::binary) << bytes;
        // A new capture for each file, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(WavFile::Read(Salida(nombre))) << nombre;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No se pudo leer el sonido")) << nombre;
    }
    LogCapture log;
    EXPECT_FALSE(WavFile::Read(Salida("no-existe.wav")));
}

TEST(MixerTest, ConvertsTheRateMixesAtItsVolumeAndEndsOrLoops) {
    Mixer mezcla;
    auto sonido = std::make_shared<Sound>();
    sonido->name = "rampa";
    sonido->sampleRate = 24000;
    // Integer division makes the last value 16383 * 2 = 32766, so the ramp is 0, 0.5 and almost 1
    // once scaled to floats.
    sonido->samples = {0, 16384, 32767 / 2 * 2};
    const auto voz = mezcla.Play(sonido, 2.0f, false);  // clamped to 1
    // Eight frames of two interleaved channels: frame n has its left sample at index 2n.
    std::vector<float> salida(2 * 8);
    mezcla.Mix(salida.data(), 8, 48000, 2);
    // Half a source frame per output frame, interpolated; both sides hear a mono sound.
    EXPECT_FLOAT_EQ(salida[0], 0.0f);
    EXPECT_FLOAT_EQ(salida[1], 0.0f);
    // Output frame 1 falls at source position 0.5, halfway between 0 and 16384, which gives 0.25.
    // At an unclamped volume of 2 it would be 0.5.
    EXPECT_NEAR(salida[2], 0.25f, 1e-4);
    EXPECT_NEAR(salida[4], 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(salida[12], 0.0f);  // past the end: silence, and the voice is gone
    EXPECT_FALSE(mezcla.IsPlaying(voz));

    const auto bucle = mezcla.Play(sonido, 0.5f, true);
    // 1000 frames at 48000 Hz are 500 source frames, far beyond the three in the sound, so only a
    // looping voice can still be there.
    mezcla.Skip(1000, 48000);
    ASSERT_TRUE(mezcla.IsPlaying(bucle));
    ASSERT_EQ(mezcla.NowPlaying().size(), 1u);
    EXPECT_FLOAT_EQ(mezcla.NowPlaying()[0].volume, 0.5f);
    EXPECT_TRUE(mezcla.NowPlaying()[0].loop);
    // A negative volume is clamped to 0, and the voice stays listed although it is silent.
    mezcla.SetVolume(bucle, -1);
    EXPECT_FLOAT_EQ(mezcla.NowPlaying()[0].volume, 0.0f);
    mezcla.Stop(bucle);
    EXPECT_TRUE(mezcla.NowPlaying().empty());
    // A sound without samples gets 0 instead of a voice number.
    EXPECT_EQ(mezcla.Play(std::make_shared<Sound>(), 1, false), 0u);
}

TEST(SilentAudioOutputTest, ASoundTakesItsOwnTimeThenEnds) {
    SilentAudioOutput salida;
    EXPECT_FALSE(salida.Audible());
    // Nothing in this test asks for samples, so the voice has to end by the passing of time alone.
    const auto voz = salida.Play(std::make_shared<Sound>(Tono(0.05)), 0.7f, false);
    EXPECT_TRUE(salida.IsPlaying(voz));
    ASSERT_EQ(salida.NowPlaying().size(), 1u);
    EXPECT_EQ(salida.NowPlaying()[0].name, "tono");
    // The limit turns a voice that never ends into a failed check instead of a hung test.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (salida.IsPlaying(voz) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(salida.IsPlaying(voz));
}

TEST(AudioSourceTest, PlaysOnTheCurrentOutputAtItsVolumeAndStopsWithItsObject) {
    auto salida = std::make_shared<SilentAudioOutput>();
    // Install hands back the output that was in place, kept so that the end of the test can
    // restore it.
    auto anterior = AudioOutput::Install(salida);
    {
        // The inner block destroys the engine and its objects while the silent output is still
        // installed.
        Engine motor(std::make_unique<ManualClock>());
        Object& musica = Object::Create("Musica");
        AudioSource& fuente = musica.AddComponent<AudioSource>();
        fuente.SetSound(std::make_shared<Sound>(Tono(0.5)));
        fuente.SetLoop(true);
        fuente.SetPlayOnStart(true);
        fuente.SetVolume(1.5f);
        EXPECT_FLOAT_EQ(fuente.Volume(), 1.0f);
        motor.Frame();  // Start
        ASSERT_TRUE(fuente.IsPlaying());
        // Changing the volume must reach the voice already playing, not just the next one.
        fuente.SetVolume(0.25f);
        ASSERT_EQ(salida->NowPlaying().size(), 1u);
        EXPECT_FLOAT_EQ(salida->NowPlaying()[0].volume, 0.25f);
        EXPECT_TRUE(salida->NowPlaying()[0].loop);

        fuente.Play();  // from the start again: still one voice
        EXPECT_EQ(salida->NowPlaying().size(), 1u);
        // Deactivating the object silences its source, even one that loops.
        musica.SetActive(false);
        EXPECT_TRUE(salida->NowPlaying().empty());
        musica.SetActive(true);
        // Makes sure a voice is playing again, since otherwise the empty list after Destroy would
        // prove nothing.
        fuente.Play();
        Object::Destroy(musica);
        // The check waits for a frame, so it holds whether the object goes at once or during that
        // frame.
        motor.Frame();
        EXPECT_TRUE(salida->NowPlaying().empty());
    }
    AudioOutput::Install(anterior);
}

TEST(AudioSourceTest, AFileThatCannotBeReadLeavesNoSound) {
    Engine motor(std::make_unique<ManualClock>());
    AudioSource& fuente = Object::Create("Musica").AddComponent<AudioSource>();
    LogCapture log;
    EXPECT_FALSE(fuente.LoadSound(Salida("no-existe.wav")));
    // With no sound loaded, Play must do nothing rather than fail.
    fuente.Play();
    EXPECT_FALSE(fuente.IsPlaying());
    ASSERT_TRUE(WavFile::Write(Salida("corto.wav"), Tono(0.2)));
    EXPECT_TRUE(fuente.LoadSound(Salida("corto.wav")));
    // The sound takes its name from the file, not from the "tono" it was written with.
    EXPECT_EQ(fuente.GetSound()->name, "corto.wav");
}

// SDL's disk driver stands for a sound card: what the device would play lands in a file.
TEST(SdlAudioOutputTest, MixesIntoTheDevice) {
    const fs::path volcado = Salida("dispositivo.raw");
    // A dump left by an earlier run could otherwise pass the checks below. The two variables that
    // follow must be set before Open, because SDL reads them when it opens the device.
    fs::remove(volcado);
    ::setenv("SDL_DISKAUDIOFILE", volcado.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    auto salida = SdlAudioOutput::Open("disk");
    ASSERT_NE(salida, nullptr);
    EXPECT_TRUE(salida->Audible());
    EXPECT_EQ(salida->Driver(), "disk");
    const auto voz = salida->Play(std::make_shared<Sound>(Tono(0.1)), 1, false);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (salida->IsPlaying(voz) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(salida->IsPlaying(voz));
    // Closes the device first, so that the dump is complete when it is read.
    salida.reset();

    std::ifstream in(volcado, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The dump is raw stereo floats at 48000 Hz: 0.1 s takes 4800 frames of 8 bytes, 38400 in all.
    // More is fine, as the device also writes silence.
    ASSERT_GE(bytes.size(), 0.1 * 48000 * 2 * sizeof(float));
    float pico = 0;
    // The bound skips a partial sample at the end of the file.
    for (size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
        float muestra;
        // Copied because a char buffer cannot be read through a float pointer without breaking
        // alignment and aliasing rules.
        std::memcpy(&muestra, bytes.data() + i, sizeof muestra);
        pico = std::max(pico, std::fabs(muestra));
    }
    // At full volume the tone's peak of 12000 becomes about 0.366, so the level must pass through
    // conversion and mixing unchanged.
    EXPECT_NEAR(pico, 12000 / 32768.0f, 0.01f);
}

} // namespace
