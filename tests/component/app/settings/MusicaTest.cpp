// The background music and its volume slider.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

#include "app/settings/ControladorMusica.h"
#include "app/settings/MusicaFondo.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/support/Escenario.h"

using namespace engine;

namespace {

class MusicaTest : public Escenario {
protected:
    MusicaTest() { anterior = AudioOutput::Install(std::make_shared<SilentAudioOutput>()); }
    ~MusicaTest() override { AudioOutput::Install(std::move(anterior)); }

    // A slider 800 wide in the middle of the screen, with its fill and handle.
    Slider& Deslizador(LayoutRect& lienzo) {
        LayoutRect& rt = Hijo("Volumen", lienzo);
        rt.SetSizeDelta({800, 100});
        rt.GetObject().AddComponent<Image>();
        Slider& slider = rt.GetObject().AddComponent<Slider>();
        LayoutRect& relleno = Hijo("Relleno", rt);
        slider.SetFillRect(&relleno);
        return slider;
    }
    float VolumenQueSuena() const {
        for (const Mixer::Playing& p : AudioOutput::Current()->NowPlaying())
            if (p.name == "musica-fondo") return p.volume;
        return -1;
    }

    std::shared_ptr<AudioOutput> anterior;
};

TEST_F(MusicaTest, TheSliderOpensAtTheVolumeOfThatMomentAndMovesTheMusicThatPlays) {
    AudioSource& musica = MusicaFondo::Iniciar();
    EXPECT_TRUE(musica.IsPlaying());
    EXPECT_TRUE(musica.Loop());
    musica.SetVolume(0.25f);
    LayoutRect& lienzo = Lienzo("Ajustes");
    Slider& slider = Deslizador(lienzo);
    int cambios = 0;
    slider.OnValueChanged().AddListener(lienzo.GetObject(), [&](float) { ++cambios; });
    auto& control = lienzo.GetObject().AddComponent<ControladorMusica>();
    control.audioMusica = musica;
    control.sliderVolumen = slider;
    Paso();
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_FLOAT_EQ(musica.Volume(), 0.25f);

    // A touch at the slider's far left silences it; at three quarters it plays at 0.75.
    const Rect r = slider.GetComponent<LayoutRect>()->WorldRect();
    ui.Input().Click({r.min.x, r.Center().y});
    Paso();
    EXPECT_FLOAT_EQ(musica.Volume(), 0);
    EXPECT_FLOAT_EQ(VolumenQueSuena(), 0);
    ui.Input().Click({r.min.x + r.size.x * 0.75f, r.Center().y});
    Paso();
    EXPECT_NEAR(VolumenQueSuena(), 0.75f, 0.01f);
    // The music is one object across scenes: another one finds the same, still playing.
    EXPECT_EQ(&MusicaFondo::Iniciar(), &musica);
}

// Without a slider it does nothing and says nothing; without music set it moves the one
// persistent music, started by itself when nothing played yet.
TEST_F(MusicaTest, WithoutASliderItDoesNothingAndWithoutMusicItFindsOrStartsTheOne) {
    for (bool sinSlider : {true, false}) {
        SCOPED_TRACE(sinSlider ? "sin slider" : "sin música");
        LogCapture log;
        LayoutRect& lienzo = Lienzo("Ajustes");
        Slider& slider = Deslizador(lienzo);
        slider.SetValueWithoutNotify(0.9f);
        auto& control = lienzo.GetObject().AddComponent<ControladorMusica>();
        if (!sinSlider) control.sliderVolumen = slider;
        Paso();
        EXPECT_EQ(motor.FindRoot(MusicaFondo::Nombre) != nullptr, !sinSlider);
        slider.SetValue(0.1f);
        Paso();
        if (!sinSlider) {
            EXPECT_FLOAT_EQ(MusicaFondo::Iniciar().Volume(), 0.1f);
            EXPECT_FLOAT_EQ(VolumenQueSuena(), 0.1f);
        }
        EXPECT_TRUE(log.Entries().empty());
        Object::Destroy(lienzo.GetObject());
        motor.FlushDestroys();
    }
}

TEST_F(MusicaTest, TheTuneIsTheAppsOwnEightSecondsThatLoopWithoutASeam) {
    const Sound tono = MusicaFondo::Melodia();
    EXPECT_EQ(tono.channels, 1);
    EXPECT_NEAR(tono.Duration(), 8.0, 1e-6);
    int pico = 0;
    for (int16_t m : tono.samples) pico = std::max(pico, std::abs(static_cast<int>(m)));
    // Well heard, well below full scale.
    EXPECT_GT(pico, 8000);
    EXPECT_LT(pico, 16000);
    // The end runs into the start: the step across the seam is no larger than the steps inside.
    int mayorPaso = 0;
    for (size_t i = 1; i < tono.samples.size(); ++i)
        mayorPaso = std::max(mayorPaso, std::abs(tono.samples[i] - tono.samples[i - 1]));
    EXPECT_LE(std::abs(tono.samples.front() - tono.samples.back()), mayorPaso);
}

} // namespace
