/*
 * Leads through password recovery in three requests: send a code to the address, validate that
 * code, and set the new password. Each success reveals the panel for the next step. The link
 * between the last two is permiso, which ValidarCodigo stores from the answer and
 * CambiarContrasena must send back. The address is read from its field again for each request, so
 * it has to stay the same throughout.
 */
#include "app/accounts/RecuperarContrasena.h"

#include "app/accounts/ReglasContrasena.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaApi.h"
#include "app/api/RespuestaPermiso.h"
#include "app/api/Rutas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"

using engine::Unicode;
using engine::WebForm;
using Campos = Rutas::Campos;

// permiso is not listed, because it comes from the service during the process and not from the
// scene.
void RecuperarContrasena::Registrar() {
    engine::ComponentRegistry::Register<RecuperarContrasena>("RecuperarContrasena")
        .Field("inputEmail", &RecuperarContrasena::inputEmail)
        .Field("inputCodigo", &RecuperarContrasena::inputCodigo)
        .Field("inputNuevaContra", &RecuperarContrasena::inputNuevaContra)
        .Field("inputConfirmarContra", &RecuperarContrasena::inputConfirmarContra)
        .Field("botonEnviarCodigo", &RecuperarContrasena::botonEnviarCodigo)
        .Field("botonReenviar", &RecuperarContrasena::botonReenviar)
        .Field("botonValidarCodigo", &RecuperarContrasena::botonValidarCodigo)
        .Field("botonCambiarContra", &RecuperarContrasena::botonCambiarContra)
        .Field("panelCodigo", &RecuperarContrasena::panelCodigo)
        .Field("panelNuevaContra", &RecuperarContrasena::panelNuevaContra);
}

// Both later panels start hidden, whatever the scene has set, so the steps open in order.
void RecuperarContrasena::Start() {
    panelCodigo->SetActive(false);
    panelNuevaContra->SetActive(false);
    inputCodigo->SetCharacterLimit(LimiteCodigo);
    inputNuevaContra->SetCharacterLimit(LimiteContrasena);
    inputConfirmarContra->SetCharacterLimit(LimiteContrasena);

    // Sending again is exactly the first send, the code panel included.
    for (auto* boton : {&botonEnviarCodigo, &botonReenviar})
        (*boton)->OnClick().AddListener(*this, [this] { StartTask(EnviarCodigo()); });
    botonValidarCodigo->OnClick().AddListener(*this, [this] { StartTask(ValidarCodigo()); });
    botonCambiarContra->OnClick().AddListener(*this, [this] { StartTask(CambiarContrasena()); });
}

std::string RecuperarContrasena::Correo() const {
    return Unicode::ToLowerCulture(Unicode::Trim(inputEmail->GetText()));
}

// Only a blank address is stopped locally; its format is not checked here. The service's message
// is shown either way, but the code panel opens only on OK.
engine::Task RecuperarContrasena::EnviarCodigo() {
    if (Unicode::IsBlank(inputEmail->GetText())) {
        ApiTelvarion::Mostrar(nullptr, "Escribe tu correo.");
        co_return;
    }
    WebForm form;
    form.Add(Campos::EmailRecuperar, Correo());
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::RecuperarEnviar, form), [this](const std::string& texto) {
        const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
        ApiTelvarion::Mostrar(nullptr, r.message);
        if (r.Ok()) panelCodigo->SetActive(true);
    });
}

// The code is trimmed, so spaces picked up when pasting do no harm. An empty code is sent too, and
// the service decides on it.
engine::Task RecuperarContrasena::ValidarCodigo() {
    WebForm form;
    form.Add(Campos::EmailRecuperar, Correo());
    form.Add(Campos::Codigo, Unicode::Trim(inputCodigo->GetText()));
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::RecuperarValidar, form), [this](const std::string& texto) {
        const auto r = ApiTelvarion::Leer<RespuestaPermiso>(texto);
        if (r.Ok()) {
            // Stored before the panel opens, since CambiarContrasena refuses to send anything
            // without it. A failed validation leaves an earlier value untouched.
            permiso = r.permiso;
            panelNuevaContra->SetActive(true);
        }
        ApiTelvarion::Mostrar(nullptr, r.message);
    });
}

// Checks that the two entries match before it checks the permit, so a mismatch is reported first
// even if no code has been validated.
engine::Task RecuperarContrasena::CambiarContrasena() {
    const std::string nueva = inputNuevaContra->GetText();
    if (nueva != inputConfirmarContra->GetText()) {
        ApiTelvarion::Mostrar(nullptr, ReglasContrasena::MensajeNoCoinciden);
        co_return;
    }
    // Empty until a code has been validated, and again after a successful change.
    if (permiso.empty()) {
        ApiTelvarion::Mostrar(nullptr, "Primero valida el código que llegó a tu correo.");
        co_return;
    }
    WebForm form;
    form.Add(Campos::EmailRecuperar, Correo());
    form.Add(Campos::Permiso, permiso);
    form.Add(Campos::NuevaContra, nueva);
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::RecuperarCambiar, form), [this](const std::string& texto) {
        const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
        ApiTelvarion::Mostrar(nullptr, r.message);
        // After a refusal the permit and panels are kept, so the user can try another password
        // without validating again.
        if (!r.Ok()) return;
        // One permit serves one successful change; the next one needs a newly validated code.
        // Closing both panels returns the screen to its starting state.
        permiso.clear();
        panelNuevaContra->SetActive(false);
        panelCodigo->SetActive(false);
    });
}
