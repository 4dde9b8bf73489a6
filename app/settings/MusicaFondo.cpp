#include "app/settings/MusicaFondo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {

constexpr int kFrecuencia = 22050;
constexpr double kCorchea = 0.25;  // seconds per note: 120 beats a minute
constexpr int kNotasPorCompas = 8;

// Pentatonic notes, so no two ever clash; 0 is a rest.
constexpr double C5 = 523.25, D5 = 587.33, E5 = 659.26, G5 = 783.99, A5 = 880.0, C6 = 1046.5, D6 = 1174.66;
constexpr std::array<double, 32> kMelodia = {
    E5, G5, C6, G5, E5, G5, A5, G5,  //
    C6, A5, E5, A5, G5, E5, D5, E5,  //
    A5, C6, A5, G5, E5, G5, A5, C6,  //
    D6, C6, A5, G5, E5, D5, C5, 0,
};
// One bass note a bar: C, A, F, G.
constexpr std::array<double, 4> kBajos = {130.81, 110.0, 87.31, 98.0};

// A plucked tone: a sine with a touch of its octave, a 5 ms attack and an exponential decay.
void Pulsar(std::vector<float>& pista, double inicio, double frecuencia, double amplitud, double caida, double duracion) {
    const size_t desde = static_cast<size_t>(inicio * kFrecuencia);
    const size_t cuantas = static_cast<size_t>(duracion * kFrecuencia);
    for (size_t i = 0; i < cuantas; ++i) {
        const double t = static_cast<double>(i) / kFrecuencia;
        const double envolvente = std::min(1.0, t / 0.005) * std::exp(-t / caida);
        const double onda = std::sin(2 * std::numbers::pi * frecuencia * t) +
                            0.3 * std::sin(4 * std::numbers::pi * frecuencia * t);
        // Past the end the tail wraps round to the start, so the loop has no seam.
        pista[(desde + i) % pista.size()] += static_cast<float>(amplitud * envolvente * onda);
    }
}

} // namespace

Sound MusicaFondo::Melodia() {
    const double duracion = kCorchea * static_cast<double>(kMelodia.size());
    std::vector<float> pista(static_cast<size_t>(duracion * kFrecuencia), 0.0f);
    for (size_t n = 0; n < kMelodia.size(); ++n)
        if (kMelodia[n] > 0) Pulsar(pista, kCorchea * static_cast<double>(n), kMelodia[n], 0.5, 0.35, 1.6);
    for (size_t c = 0; c < kBajos.size(); ++c)
        Pulsar(pista, kCorchea * kNotasPorCompas * static_cast<double>(c), kBajos[c], 0.6, 0.9, 4.0);

    float pico = 0;
    for (float m : pista) pico = std::max(pico, std::abs(m));
    Sound sonido;
    sonido.name = "musica-fondo";
    sonido.sampleRate = kFrecuencia;
    sonido.channels = 1;
    sonido.samples.reserve(pista.size());
    // Gentle, well below full scale: it plays under the narration.
    const float escala = pico > 0 ? 0.4f * 32767 / pico : 0;
    for (float m : pista) sonido.samples.push_back(static_cast<int16_t>(std::lround(m * escala)));
    return sonido;
}

AudioSource& MusicaFondo::Iniciar() {
    static Ref<AudioSource> musica;
    if (musica) return *musica;
    Object& objeto = Object::Create(Nombre);
    AudioSource& fuente = objeto.AddComponent<AudioSource>();
    fuente.SetSound(std::make_shared<const Sound>(Melodia()));
    fuente.SetLoop(true);
    fuente.SetVolume(VolumenInicial);
    fuente.Play();
    objeto.MarkPersistent();
    musica = fuente;
    return fuente;
}
