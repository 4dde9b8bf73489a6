#include "app/settings/ControladorMusica.h"

#include "app/settings/MusicaFondo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Slider.h"

using namespace engine;

void ControladorMusica::Registrar() {
    ComponentRegistry::Register<ControladorMusica>("ControladorMusica")
        .Field("audioMusica", &ControladorMusica::audioMusica)
        .Optional()
        .Field("sliderVolumen", &ControladorMusica::sliderVolumen);
}

void ControladorMusica::Start() {
    if (!sliderVolumen) return;
    // The settings may be the first scene, before anything started the music: it is found, or
    // started, here.
    if (!audioMusica) audioMusica = MusicaFondo::Iniciar();
    // Set before the listener is wired, so showing the volume does not write it back.
    sliderVolumen->SetValue(audioMusica->Volume());
    sliderVolumen->OnValueChanged().AddListener(*this, [this](float valor) { CambiarVolumen(valor); });
}

void ControladorMusica::CambiarVolumen(float valor) {
    if (audioMusica) audioMusica->SetVolume(valor);
}
