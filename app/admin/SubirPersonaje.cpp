/*
 * Validates the new character form, sends it and reports the result. GuardarPersonaje marks the
 * faulty inputs and stops with the rejection panel if there are any; otherwise it posts the fields
 * and hands the reply to AlResponder. A success empties the form for the next character, a refusal
 * leaves it filled. The colour of each control's target graphic is the only record of its
 * validity.
 */
#include "app/admin/SubirPersonaje.h"

#include "app/admin/FormularioPersonaje.h"
#include "app/admin/PanelResultado.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/Rutas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/text/Unicode.h"


void SubirPersonaje::Registrar() {
    engine::ComponentRegistry::Register<SubirPersonaje>("SubirPersonaje")
        .Field("inputNombrePersonaje", &SubirPersonaje::inputNombrePersonaje)
        .Field("inputDescripcionPersonaje", &SubirPersonaje::inputDescripcionPersonaje)
        .Field("inputUrlImagen", &SubirPersonaje::inputUrlImagen)
        .Field("inputUrlModelo3D", &SubirPersonaje::inputUrlModelo3D)
        .Field("toggleMito", &SubirPersonaje::toggleMito)
        .Field("toggleLeyenda", &SubirPersonaje::toggleLeyenda)
        .Field("btnGuardar", &SubirPersonaje::btnGuardar)
        .Field("panelConfirmacion", &SubirPersonaje::panelConfirmacion)
        .Field("panelRechazado", &SubirPersonaje::panelRechazado);
}

void SubirPersonaje::Start() {
    FormularioPersonaje::ExcluirTipos(*this, toggleMito, toggleLeyenda);
    if (btnGuardar)
        btnGuardar->OnClick().AddListener(*this, [this] { StartTask(GuardarPersonaje()); });
}

engine::Task SubirPersonaje::GuardarPersonaje() {
    // All four are checked, so every missing value is marked at once.
    bool completo = ValidarCampo(inputNombrePersonaje.Get());
    // The call stands to the left of && so that it runs even when `completo` is already false; the
    // other way round, later inputs would keep their old colour.
    completo = ValidarCampo(inputDescripcionPersonaje.Get()) && completo;
    completo = ValidarCampo(inputUrlImagen.Get()) && completo;
    completo = ValidarCampo(inputUrlModelo3D.Get()) && completo;
    // One toggle that is on is enough, and a toggle missing from the scene counts as off.
    const bool conTipo = (toggleMito && toggleMito->IsOn()) || (toggleLeyenda && toggleLeyenda->IsOn());
    // The type is one joint choice, so both toggles take the same colour: both marked when neither
    // is on, both cleared when either is.
    CambiarColorToggle(toggleMito.Get(), conTipo);
    CambiarColorToggle(toggleLeyenda.Get(), conTipo);
    if (!completo || !conTipo) {
        // Nothing has been sent at this point, and the button was not disabled, so the user can
        // correct the form and save at once.
        PanelResultado::Mostrar(*this, panelRechazado);
        co_return;
    }

    engine::WebForm form;
    // The type check above guarantees that a toggle is on, so "Leyenda" is sent here only when the
    // Mito toggle is off or missing.
    FormularioPersonaje::AgregarCampos(form, inputNombrePersonaje.Get(), inputDescripcionPersonaje.Get(),
                                       inputUrlImagen.Get(), inputUrlModelo3D.Get(), toggleMito.Get());
    // At most one creation in flight.
    if (btnGuardar) btnGuardar->SetInteractable(false);
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::AdminPersonajes, form),
                                  [this](const std::string& texto) { AlResponder(texto); });
    // Enabled again whatever the reply was, so a refused character can be corrected and sent once
    // more.
    if (btnGuardar) btnGuardar->SetInteractable(true);
}

void SubirPersonaje::AlResponder(const std::string& texto) {
    const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
    // An expired session leaves the form filled and shows no panel.
    if (ApiTelvarion::SesionVencida(r)) return;
    ApiTelvarion::Mostrar(nullptr, r.message);
    if (r.Ok()) {
        LimpiarCampos();
        PanelResultado::Mostrar(*this, panelConfirmacion);
    } else {
        PanelResultado::Mostrar(*this, panelRechazado);  // the form keeps what was typed
    }
}

bool SubirPersonaje::ValidarCampo(engine::InputField* input) {
    // An input missing from the scene is invalid, so the form cannot be sent without it; a text of
    // spaces alone counts as empty.
    const bool valido = input && !engine::Unicode::IsBlank(input->GetText());
    if (input && input->TargetGraphic()) input->TargetGraphic()->SetColor(valido ? colorValido : colorRojoSuave);
    return valido;
}

void SubirPersonaje::CambiarColorToggle(engine::Toggle* toggle, bool valido) {
    if (toggle && toggle->TargetGraphic()) toggle->TargetGraphic()->SetColor(valido ? colorValido : colorRojoSuave);
}

// Returns the form to its starting look after a success, in two passes: values first, colours
// second.
void SubirPersonaje::LimpiarCampos() {
    for (auto* input : {inputNombrePersonaje.Get(), inputDescripcionPersonaje.Get(), inputUrlImagen.Get(),
                        inputUrlModelo3D.Get()})
        if (input) input->SetText("");
    if (toggleMito) toggleMito->SetIsOn(false);
    if (toggleLeyenda) toggleLeyenda->SetIsOn(false);
    // Painted directly instead of through ValidarCampo, which would mark the inputs just emptied
    // as missing.
    for (auto* input : {inputNombrePersonaje.Get(), inputDescripcionPersonaje.Get(), inputUrlImagen.Get(),
                        inputUrlModelo3D.Get()})
        if (input && input->TargetGraphic()) input->TargetGraphic()->SetColor(colorValido);
    // Passed as valid although both toggles are now off, since an untouched form should carry no
    // marks.
    CambiarColorToggle(toggleMito.Get(), true);
    CambiarColorToggle(toggleLeyenda.Get(), true);
}
