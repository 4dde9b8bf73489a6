#pragma once

#include "engine/audio/Sound.h"

namespace engine {
class AudioSource;
}

// The background music that plays across scenes: one persistent object, "Musica", whose audio
// source loops a short tune the app makes itself (no recording is shipped). A settings screen
// reaches it by that path.
class MusicaFondo {
public:
    MusicaFondo() = delete;

    static constexpr const char* Nombre = "Musica";
    static constexpr float VolumenInicial = 0.5f;

    // Creates the object and starts the music the first time; later calls find the one playing.
    static engine::AudioSource& Iniciar();
    // Eight seconds of a music box over soft bass notes, mono at 22 050 Hz, that loop seamlessly.
    static engine::Sound Melodia();
};
