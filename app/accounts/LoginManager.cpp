/*
 * Takes a visitor from the typed address and password to the scene of their role. Start checks the
 * scene's references and connects the controls; VerificarLogin stops empty input, sends the
 * request and keeps the raw answer; Responder then acts on its status. The address is trimmed once
 * and that form is used for the request, the stored session and the verification panel.
 */
#include "app/accounts/LoginManager.h"

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "app/api/Rutas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"

using namespace engine;

void LoginManager::Registrar() {
    ComponentRegistry::Register<LoginManager>("LoginManager")
        .Field("inputCorreoLogin", &LoginManager::inputCorreoLogin)
        .Field("inputContrasenaLogin", &LoginManager::inputContrasenaLogin)
        .Field("toggleMostrar", &LoginManager::toggleMostrar)
        .Field("botonLogin", &LoginManager::botonLogin)
        .Field("verificarCorreo", &LoginManager::verificarCorreo);
}

void LoginManager::Start() {
    // If one of these is missing, nothing is connected and the screen stays inert. The
    // verification panel is not required, and Responder copes without it.
    if (!inputCorreoLogin || !inputContrasenaLogin || !toggleMostrar || !botonLogin) {
        Log::Error("LoginManager: faltan campos, el toggle o el botón en la escena.");
        return;
    }
    inputCorreoLogin->SetCharacterLimit(limiteCorreo);
    inputContrasenaLogin->SetCharacterLimit(limiteContrasena);
    // The address outlives a logout, so a returning visitor types only the password.
    inputCorreoLogin->SetTextWithoutNotify(ApiTelvarion::CorreoParaEntrar());
    toggleMostrar->OnValueChanged().AddListener(*this, [this](bool mostrar) { ToggleMostrarContrasena(mostrar); });
    botonLogin->OnClick().AddListener(*this, [this] { StartTask(VerificarLogin()); });
    // Brings the field in line with the toggle's initial state, which raises no change event by
    // itself.
    ToggleMostrarContrasena(toggleMostrar->IsOn());
}

void LoginManager::ToggleMostrarContrasena(bool mostrar) {
    if (!inputContrasenaLogin) return;
    // Copied before the field is emptied below, as this copy is what puts the typed password back.
    const std::string texto = inputContrasenaLogin->GetText();
    inputContrasenaLogin->SetContentType(mostrar ? InputField::ContentType::Standard
                                                 : InputField::ContentType::Password);
    // Emptied and filled again, so the field redraws in its new mode.
    inputContrasenaLogin->SetText("");
    inputContrasenaLogin->SetText(texto);
    inputContrasenaLogin->ForceLabelUpdate();
}

void LoginManager::Marcar(InputField& campo, Color color) {
    if (auto* fondo = campo.GetObject().GetComponent<Image>()) fondo->SetColor(color);
}

// An answer with 2 adds " Te quedan 2 intentos."; 0, 3 or a negative number adds nothing. The
// leading space separates it from the service's message.
std::string LoginManager::Sufijo(int intentos) {
    if (intentos != 1 && intentos != 2) return "";
    return " Te quedan " + std::to_string(intentos) + " intentos.";
}

Task LoginManager::VerificarLogin() {
    const std::string correo = Unicode::Trim(inputCorreoLogin->GetText());
    const std::string contrasena = inputContrasenaLogin->GetText();
    Marcar(*inputCorreoLogin, colorOriginal);
    Marcar(*inputContrasenaLogin, colorOriginal);
    // Both fields are tested separately, so leaving both empty marks both.
    if (correo.empty() || contrasena.empty()) {
        if (correo.empty()) Marcar(*inputCorreoLogin, colorError);
        if (contrasena.empty()) Marcar(*inputContrasenaLogin, colorError);
        ApiTelvarion::Mostrar(nullptr, "Escribe tu correo y tu contraseña.");
        co_return;
    }
    // Off during the request, so a second press cannot start another login.
    botonLogin->SetInteractable(false);
    WebForm form;
    form.Add(Rutas::Campos::Email, correo).Add(Rutas::Campos::Contrasena, contrasena);
    std::string respuesta;
    // The callback only keeps the text; the answer is handled after the wait, in the task itself.
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::Login, form),
                                  [&respuesta](const std::string& texto) { respuesta = texto; });
    Responder(ApiTelvarion::Leer<RespuestaSesion>(respuesta), correo);
    // Also after a successful login, while the next scene loads.
    if (botonLogin) botonLogin->SetInteractable(true);
}

// Runs after the wait, which is why the references are tested again before use.
void LoginManager::Responder(const RespuestaSesion& r, const std::string& correo) {
    if (r.status == "OK") {
        // The session is stored before the scene changes, so the next scene can rely on it.
        ApiTelvarion::GuardarSesion(r, correo);
        ApiTelvarion::IrSegunRol(r.rol);
    } else if (r.status == "NO_VERIFICADO" && verificarCorreo) {
        verificarCorreo->Mostrar(correo, r.message);
    } else if (r.status == "ERROR") {
        // The refusal does not say which value was wrong, so both fields are marked.
        if (inputCorreoLogin) Marcar(*inputCorreoLogin, colorError);
        if (inputContrasenaLogin) Marcar(*inputContrasenaLogin, colorError);
        ApiTelvarion::Mostrar(nullptr, r.message + Sufijo(r.intentos_restantes));
    } else {
        // Also reached by an unverified account when the scene has no verification panel.
        ApiTelvarion::Mostrar(nullptr, r.message);
    }
}
