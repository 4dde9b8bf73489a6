#include "app/settings/ControlBrillo.h"

#include <charconv>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// A float in its shortest exact form: "0.3", "1", "0.7".
std::string Numero(float valor) {
    char texto[32];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, valor);
    return std::string(texto, escrito.ptr);
}

float AlfaDe(float intensidad) {
    if (intensidad == ControlBrillo::IntensidadBaja) return 0.7f;
    if (intensidad == ControlBrillo::IntensidadMedia) return 0.4f;
    if (intensidad == ControlBrillo::IntensidadAlta) return 0.1f;
    return 0.7f;
}

} // namespace

void ControlBrillo::Registrar() {
    ComponentRegistry::Register<ControlBrillo>("ControlBrillo")
        .Field("toggleBajo", &ControlBrillo::toggleBajo)
        .Field("toggleMedio", &ControlBrillo::toggleMedio)
        .Field("toggleAlto", &ControlBrillo::toggleAlto)
        .Field("imagenPantalla", &ControlBrillo::imagenPantalla);
}

void ControlBrillo::Start() {
    if (!toggleBajo || !toggleMedio || !toggleAlto || !imagenPantalla) {
        Log::Error("Faltan referencias en la escena. Asigna todos los toggles e imagenPantalla.");
        return;
    }
    Conectar(*toggleBajo, IntensidadBaja);
    Conectar(*toggleMedio, IntensidadMedia);
    Conectar(*toggleAlto, IntensidadAlta);
    // A scene that already has the medium toggle on raises no change by switching it on, and
    // the overlay would keep whatever alpha the scene gave it: the level is applied directly.
    if (toggleMedio->IsOn())
        CambiarBrillo(IntensidadMedia);
    else
        toggleMedio->SetIsOn(true);
}

void ControlBrillo::Conectar(Toggle& toggle, float intensidad) {
    toggle.OnValueChanged().AddListener(*this, [this, intensidad](bool encendido) {
        if (encendido) CambiarBrillo(intensidad);
    });
}

void ControlBrillo::CambiarBrillo(float intensidad) {
    if (!imagenPantalla) return;
    const float alfa = AlfaDe(intensidad);
    Color color = imagenPantalla->GetColor();
    color.a = alfa;
    imagenPantalla->SetColor(color);
    Log::Info("Brillo cambiado. Intensidad: " + Numero(intensidad) + ", Alpha aplicado: " + Numero(alfa));
    // The toggles switched off here call back with false, which changes nothing.
    if (toggleBajo) toggleBajo->SetIsOn(intensidad == IntensidadBaja);
    if (toggleMedio) toggleMedio->SetIsOn(intensidad == IntensidadMedia);
    if (toggleAlto) toggleAlto->SetIsOn(intensidad == IntensidadAlta);
}
