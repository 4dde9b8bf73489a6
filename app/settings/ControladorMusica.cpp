#include "app/settings/ControladorMusica.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Slider.h"

using namespace engine;

void ControladorMusica::Registrar() {
    ComponentRegistry::Register<ControladorMusica>("ControladorMusica")
        .Field("audioMusica", &ControladorMusica::audioMusica)
        .Field("sliderVolumen", &ControladorMusica::sliderVolumen);
}

void ControladorMusica::Start() {
    if (!audioMusica || !sliderVolumen) return;
    // Set before the listener is wired, so showing the volume does not write it back.
    sliderVolumen->SetValue(audioMusica->Volume());
    sliderVolumen->OnValueChanged().AddListener(*this, [this](float valor) { CambiarVolumen(valor); });
}

void ControladorMusica::CambiarVolumen(float valor) {
    if (audioMusica) audioMusica->SetVolume(valor);
}
