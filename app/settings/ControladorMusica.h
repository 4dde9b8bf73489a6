#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Slider;
} // namespace engine

// Binds a settings screen's slider to the volume of the background music. Nothing is stored:
// the slider opens at the music's volume of that moment.
class ControladorMusica : public engine::Component {
public:
    static void Registrar();

    // The persistent background music unless set otherwise.
    engine::Ref<engine::AudioSource> audioMusica;
    engine::Ref<engine::Slider> sliderVolumen;

protected:
    void Start() override;

private:
    void CambiarVolumen(float valor);
};
