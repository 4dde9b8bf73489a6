/*
 * Runs the profile screen as a set of short tasks, one for each request to the service. Start
 * turns away a visitor without a session token, then connects the buttons and loads the profile.
 * E-mail and password changes take two steps: ValidarContrasena checks the current password and
 * opens the matching panel, and the panel's own button then sends the change together with that
 * same password, read again from its field. Each answer is parsed, checked for an expired session
 * and only then used to update the screen.
 */
#include "app/accounts/EditarUsuario.h"

#include "app/accounts/ReglasContrasena.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/Rutas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"
#include "engine/ui/UiFieldCodecs.h"

using engine::Unicode;
using engine::WebForm;
using Campos = Rutas::Campos;

void EditarUsuario::Registrar() {
    // The strings are the names scene files use for these fields, so renaming a member in C++ must
    // leave its string as it is.
    engine::ComponentRegistry::Register<EditarUsuario>("EditarUsuario")
        .Field("textoNombreActual", &EditarUsuario::textoNombreActual)
        .Field("textoCorreoActual", &EditarUsuario::textoCorreoActual)
        .Field("textoContrasenaActual", &EditarUsuario::textoContrasenaActual)
        .Field("inputNombreNuevo", &EditarUsuario::inputNombreNuevo)
        .Field("inputCorreoNuevo", &EditarUsuario::inputCorreoNuevo)
        .Field("inputContrasenaActualCorreo", &EditarUsuario::inputContrasenaActualCorreo)
        .Field("inputContrasenaActualContra", &EditarUsuario::inputContrasenaActualContra)
        .Field("inputContrasenaNueva", &EditarUsuario::inputContrasenaNueva)
        .Field("inputConfirmarContrasenaNueva", &EditarUsuario::inputConfirmarContrasenaNueva)
        .Field("botonEditarNombre", &EditarUsuario::botonEditarNombre)
        .Field("botonEditarCorreo", &EditarUsuario::botonEditarCorreo)
        .Field("botonEditarContrasena", &EditarUsuario::botonEditarContrasena)
        .Field("botonValidarCorreo", &EditarUsuario::botonValidarCorreo)
        .Field("botonValidarContrasena", &EditarUsuario::botonValidarContrasena)
        .Field("panelEditarCorreo", &EditarUsuario::panelEditarCorreo)
        .Field("panelEditarContrasena", &EditarUsuario::panelEditarContrasena)
        .Field("colorRojoSuave", &EditarUsuario::colorRojoSuave);
}

// The order matters: without a token nothing is connected or loaded, and the background colour is
// read before any field can be painted red.
void EditarUsuario::Start() {
    if (ApiTelvarion::Token().empty()) {
        engine::Engine::Current().LoadScene(ApiTelvarion::EscenaInicioSesion);
        return;
    }
    // One field's background stands for all the password fields when the red is taken off again.
    // If it has no graphic, colorOriginal keeps its default white.
    if (engine::Graphic* fondo = inputContrasenaActualCorreo->TargetGraphic()) colorOriginal = fondo->GetColor();
    Conectar();
    inputNombreNuevo->SetCharacterLimit(LimiteNombre);
    inputCorreoNuevo->SetCharacterLimit(LimiteCorreo);
    // The list holds addresses of the members, so the loop works on the screen's own references
    // rather than on copies.
    for (auto* campo : {&inputContrasenaActualCorreo, &inputContrasenaActualContra, &inputContrasenaNueva,
                        &inputConfirmarContrasenaNueva})
        (*campo)->SetCharacterLimit(LimiteContrasena);
    StartTask(CargarDatosUsuario());
}

void EditarUsuario::Conectar() {
    botonEditarNombre->OnClick().AddListener(*this, [this] { StartTask(CambiarNombre()); });
    botonEditarCorreo->OnClick().AddListener(*this, [this] { StartTask(CambiarCorreo()); });
    botonEditarContrasena->OnClick().AddListener(*this, [this] { EditarContrasena(); });
    // Both validation buttons share one task. The field and panel passed here decide which of the
    // two changes gets unlocked.
    botonValidarCorreo->OnClick().AddListener(
        *this, [this] { StartTask(ValidarContrasena(inputContrasenaActualCorreo, panelEditarCorreo)); });
    botonValidarContrasena->OnClick().AddListener(
        *this, [this] { StartTask(ValidarContrasena(inputContrasenaActualContra, panelEditarContrasena)); });
}

// A field without a background graphic is skipped, so marking an error never depends on how the
// scene styled it.
void EditarUsuario::Pintar(engine::InputField& campo, engine::Color color) {
    if (engine::Graphic* fondo = campo.TargetGraphic()) fondo->SetColor(color);
}

bool EditarUsuario::EsCorreoValido(std::string_view correo) { return ReglasContrasena::CorreoValido(correo); }

// Uses the profile variant of the strength rule. The registration form calls a different function,
// SeguraParaRegistro, so a change to one has to be weighed against the other.
bool EditarUsuario::EsContrasenaSegura(std::string_view contrasena) {
    return ReglasContrasena::SeguraParaPerfil(contrasena);
}

engine::Task EditarUsuario::CargarDatosUsuario() {
    co_await ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Perfil), [this](const std::string& texto) {
        const auto r = ApiTelvarion::Leer<DatosUsuario>(texto);
        if (ApiTelvarion::SesionVencida(r)) return;
        if (!r.Ok()) {
            // The texts set in the scene stay as they are when the profile cannot be read.
            ApiTelvarion::Mostrar(nullptr, r.message);
            return;
        }
        textoNombreActual->SetText(r.Nombre);
        textoCorreoActual->SetText(r.Email);
        // The mask is a constant of eight asterisks. It says nothing about the real password or
        // its length, which the answer's type has no field for.
        textoContrasenaActual->SetText(MascaraContrasena);
    });
}

// A correct password only opens the panel; nothing is stored about the check. The field keeps its
// text on purpose, since CambiarCorreo and CambiarContrasena send it again with the new value.
engine::Task EditarUsuario::ValidarContrasena(const engine::Ref<engine::InputField>& input,
                                              const engine::Ref<engine::Object>& panelAActivar) {
    Pintar(*input, colorOriginal);
    // The text is not trimmed, so a password made of spaces still goes to the service; only a
    // truly empty field stops here, marked red and without a message.
    if (input->GetText().empty()) {
        Pintar(*input, colorRojoSuave);
        co_return;
    }
    WebForm form;
    form.Add(Campos::ContrasenaActual, input->GetText());
    co_await ApiTelvarion::Enviar(
        ApiTelvarion::Post(Rutas::PerfilVerificarContrasena, form), [this, &input, &panelAActivar](const std::string& texto) {
            const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
            if (ApiTelvarion::SesionVencida(r)) return;
            if (r.Ok()) {
                panelAActivar->SetActive(true);
                return;
            }
            Pintar(*input, colorRojoSuave);
            ApiTelvarion::Mostrar(nullptr, r.message);
        });
}

// The name is trimmed first, so "  Ana " is sent and shown as "Ana", while a field holding only
// spaces ends the task with no request and no message.
engine::Task EditarUsuario::CambiarNombre() {
    const std::string nuevo = Unicode::Trim(inputNombreNuevo->GetText());
    if (nuevo.empty()) co_return;
    WebForm form;
    form.Add(Campos::NuevoValor, nuevo);
    // By reference: see the note on lambdas inside co_await in docs/ARCHITECTURE.md.
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::PerfilNombre, form), [this, &nuevo](const std::string& texto) {
        const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
        if (ApiTelvarion::SesionVencida(r)) return;
        ApiTelvarion::Mostrar(nullptr, r.message);
        if (!r.Ok()) return;
        // Shows the value that was sent instead of loading the profile again. After a refusal both
        // the old name and the typed text remain, so the user can correct it.
        textoNombreActual->SetText(nuevo);
        inputNombreNuevo->SetText("");
    });
}

// Only the address is checked here; the current password goes along exactly as typed and the
// service judges it.
engine::Task EditarUsuario::CambiarCorreo() {
    const std::string nuevo = Unicode::Trim(inputCorreoNuevo->GetText());
    if (!EsCorreoValido(nuevo)) {
        Pintar(*inputCorreoNuevo, colorRojoSuave);
        ApiTelvarion::Mostrar(nullptr, "Escribe un correo válido.");
        co_return;
    }
    WebForm form;
    form.Add(Campos::ContrasenaActual, inputContrasenaActualCorreo->GetText());
    form.Add(Campos::NuevoValor, nuevo);
    // By reference: see the note on lambdas inside co_await in docs/ARCHITECTURE.md.
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::PerfilCorreo, form), [this, &nuevo](const std::string& texto) {
        const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
        if (ApiTelvarion::SesionVencida(r)) return;
        ApiTelvarion::Mostrar(nullptr, r.message);
        // A changed address is recognised by this status alone. With any other one, including a
        // plain success, the user has seen the message and stays on the screen with the session
        // intact.
        if (r.status != "NO_VERIFICADO") return;
        // The new address must be verified: the user signs in again with it, which opens the
        // verification panel; the old one no longer signs in.
        ApiTelvarion::RecordarCorreoParaEntrar(nuevo);
        ApiTelvarion::BorrarSesion();
        panelEditarCorreo->SetActive(false);
        engine::Engine::Current().LoadScene(ApiTelvarion::EscenaInicioSesion);
    });
}

// Runs the local checks in order: first that both entries match and are not empty, then strength.
// "abc1" against "abc2" marks both fields red; two equal but weak entries mark only the first,
// since the confirmation is right. The current password is left to the service.
void EditarUsuario::EditarContrasena() {
    const std::string nueva = inputContrasenaNueva->GetText();
    const std::string confirmacion = inputConfirmarContrasenaNueva->GetText();
    Pintar(*inputContrasenaNueva, colorOriginal);
    Pintar(*inputConfirmarContrasenaNueva, colorOriginal);
    // Two empty fields are equal, so the separate test for empty is what stops them here.
    if (nueva != confirmacion || nueva.empty()) {
        Pintar(*inputContrasenaNueva, colorRojoSuave);
        Pintar(*inputConfirmarContrasenaNueva, colorRojoSuave);
        ApiTelvarion::Mostrar(nullptr, ReglasContrasena::MensajeNoCoinciden);
        return;
    }
    if (EsContrasenaSegura(nueva)) {
        // The task takes its own copy of the text, because this method returns and its local
        // strings die while the request is still waiting.
        StartTask(CambiarContrasena(nueva));
        return;
    }
    Pintar(*inputContrasenaNueva, colorRojoSuave);
    ApiTelvarion::Mostrar(nullptr, ReglasContrasena::MensajeContrasenaDebil);
}

engine::Task EditarUsuario::CambiarContrasena(std::string nueva) {
    WebForm form;
    form.Add(Campos::ContrasenaActual, inputContrasenaActualContra->GetText());
    form.Add(Campos::Nueva, std::move(nueva));
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::PerfilContrasena, form), [this](const std::string& texto) {
        const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
        if (ApiTelvarion::SesionVencida(r)) return;
        ApiTelvarion::Mostrar(nullptr, r.message);
        if (!r.Ok()) return;
        // The fields are emptied only after a success, so a refused change can be tried again
        // without typing everything anew. Closing the panel means the current password must be
        // validated again before the next change.
        for (auto* campo : {&inputContrasenaActualContra, &inputContrasenaNueva, &inputConfirmarContrasenaNueva})
            (*campo)->SetText("");
        panelEditarContrasena->SetActive(false);
    });
}
