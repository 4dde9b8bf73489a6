/*
 * Holds the stateless helpers behind the character forms: one wires the type toggles, one checks
 * that the inputs exist, and one writes the fields into a request. CamposPresentes has to come
 * before AgregarCampos, because Texto turns a missing input into an empty string that can no
 * longer be told from a blank one.
 */
#include "app/admin/FormularioPersonaje.h"

#include <utility>

#include "app/api/Rutas.h"
#include "engine/core/Log.h"
#include "engine/text/Unicode.h"

using engine::Ref;
using engine::Toggle;

// With either toggle missing nothing is wired. The handlers test their captured reference again
// when they run, since the other toggle may be gone by then. They react only to `true`, so a
// toggle being switched off does not act back on its partner.
void FormularioPersonaje::ExcluirTipos(const engine::Component& dueno, Ref<Toggle> mito, Ref<Toggle> leyenda) {
    if (!mito || !leyenda) return;
    mito->OnValueChanged().AddListener(dueno, [leyenda](bool encendido) {
        if (encendido && leyenda) leyenda->SetIsOn(false);
    });
    leyenda->OnValueChanged().AddListener(dueno, [mito](bool encendido) {
        if (encendido && mito) mito->SetIsOn(false);
    });
}

std::string FormularioPersonaje::Tipo(const Toggle* mito) {
    return mito && mito->IsOn() ? Rutas::Valores::Mito : Rutas::Valores::Leyenda;
}

std::string FormularioPersonaje::Texto(const engine::InputField* input) { return input ? input->GetText() : ""; }

bool FormularioPersonaje::CamposPresentes(std::string_view dueno, const engine::InputField* nombre,
                                          const engine::InputField* historia, const engine::InputField* imagen,
                                          const engine::InputField* modelo) {
    const std::pair<const char*, const engine::InputField*> campos[] = {
        {"nombre", nombre}, {"historia", historia}, {"imagen", imagen}, {"modelo", modelo}};
    // The loop goes on after a miss, so one attempt logs every absent input. Only presence is
    // tested; an empty text passes.
    bool presentes = true;
    for (const auto& [campo, input] : campos) {
        if (input) continue;
        engine::Log::Error(std::string(dueno) + ": la escena no tiene el campo '" + campo + "'; no se envía nada.");
        presentes = false;
    }
    return presentes;
}

void FormularioPersonaje::AgregarCampos(engine::WebForm& form, const engine::InputField* nombre,
                                        const engine::InputField* historia, const engine::InputField* imagen,
                                        const engine::InputField* modelo, const Toggle* mito) {
    using Campos = Rutas::Campos;
    using engine::Unicode;
    form.Add(Campos::NombrePersonaje, Unicode::Trim(Texto(nombre)))
        .Add(Campos::Historia, Unicode::Trim(Texto(historia)))
        .Add(Campos::Imagen, Unicode::Trim(Texto(imagen)))
        .Add(Campos::Modelo, Unicode::Trim(Texto(modelo)))
        .Add(Campos::Tipo, Tipo(mito));
}
