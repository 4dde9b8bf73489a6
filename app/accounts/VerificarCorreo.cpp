/*
 * Runs the code panel from the lift onto its own canvas to the signed-in session. Awake detaches
 * and recolours the panel, Start hides it and wires the buttons, and Mostrar opens it for one
 * address. That address is kept in `email`, which both requests send, so Mostrar has to run before
 * either button is of use. Replies come back as text, are parsed after the wait, and are reported
 * through EnPanel unless the code was accepted.
 */
#include "app/accounts/VerificarCorreo.h"

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "app/api/Rutas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScreenScaler.h"

using namespace engine;

void VerificarCorreo::Registrar() {
    ComponentRegistry::Register<VerificarCorreo>("VerificarCorreo")
        .Field("panel", &VerificarCorreo::panel)
        .Field("inputCodigo", &VerificarCorreo::inputCodigo)
        .Field("botonVerificar", &VerificarCorreo::botonVerificar)
        .Field("botonReenviar", &VerificarCorreo::botonReenviar)
        .Field("textoMensaje", &VerificarCorreo::textoMensaje);
}

void VerificarCorreo::SacarACanvasPropio() {
    // The screen's canvas and scaler are looked up before the object is detached; afterwards its
    // parents no longer lead to them.
    const Canvas* deLaPantalla = Canvas::RootOf(GetObject());
    const ScreenScaler* escalaPantalla = deLaPantalla ? deLaPantalla->GetObject().GetComponent<ScreenScaler>() : nullptr;

    // Local values carry over as they are: the panel is laid out for the whole screen.
    if (auto* rt = GetObject().GetComponent<LayoutRect>())
        rt->SetParent(static_cast<Object*>(nullptr), false);
    else
        GetObject().SetParent(nullptr);

    // Existing components are reused, so an object that already carries a canvas does not get a
    // second one.
    Canvas& lienzo = GetObject().GetOrAddComponent<Canvas>();
    lienzo.SetSortingOrder(ordenLienzo);
    ScreenScaler& escala = GetObject().GetOrAddComponent<ScreenScaler>();
    // When the object is already its own root, the scaler found above is this same one, and there
    // is nothing to copy.
    if (escalaPantalla && escalaPantalla != &escala) escala.CopyFrom(*escalaPantalla);
    GetObject().GetOrAddComponent<Raycaster>();
}

void VerificarCorreo::PintarBotones() {
    // Inactive buttons are included, so those hidden at this moment are recoloured too.
    for (Button* boton : panel->GetComponentsInChildren<Button>(Inactive::Include))
        if (auto* imagen = boton->GetObject().GetComponent<Image>()) imagen->SetColor(colorBotones);
}

void VerificarCorreo::Awake() {
    SacarACanvasPropio();
    if (panel) PintarBotones();
}

void VerificarCorreo::Start() {
    // Hidden ahead of the reference check, so a scene without the input or the button still starts
    // with the panel closed.
    if (panel) panel->SetActive(false);
    if (!inputCodigo || !botonVerificar) {
        Log::Error("VerificarCorreo: faltan inputCodigo o botonVerificar en la escena.");
        return;
    }
    inputCodigo->SetCharacterLimit(static_cast<int>(largoCodigo));
    inputCodigo->SetContentType(InputField::ContentType::IntegerNumber);
    botonVerificar->OnClick().AddListener(*this, [this] { StartTask(Verificar()); });
    if (botonReenviar) botonReenviar->OnClick().AddListener(*this, [this] { StartTask(Reenviar()); });
}

void VerificarCorreo::Mostrar(std::string_view correo, std::string_view mensaje) {
    email = Unicode::ToLowerCulture(Unicode::Trim(correo));
    if (inputCodigo) inputCodigo->SetText("");
    GetObject().SetActive(true);
    if (panel) panel->SetActive(true);
    // Comes after both activations because EnPanel tests ActiveInHierarchy; earlier, the message
    // would go to the notice.
    EnPanel(mensaje);
}

void VerificarCorreo::EnPanel(std::string_view mensaje) {
    if (textoMensaje && panel && panel->ActiveInHierarchy())
        textoMensaje->SetText(std::string(mensaje));
    else
        ApiTelvarion::Mostrar(nullptr, mensaje);
}

Task VerificarCorreo::Verificar() {
    const std::string codigo = Unicode::Trim(inputCodigo->GetText());
    // Length is measured after trimming: " 123456 " passes with 6 units, "12345" stops here
    // without a request.
    if (Unicode::Utf16Length(codigo) != largoCodigo) {
        EnPanel("El código tiene 6 dígitos.");
        co_return;
    }
    // Disabled until the reply is handled, so a second click cannot send the code again meanwhile.
    botonVerificar->SetInteractable(false);
    WebForm form;
    form.Add(Rutas::Campos::Email, email).Add(Rutas::Campos::Codigo, codigo);
    std::string respuesta;
    // The callback writes to a local by reference, which holds because the coroutine's frame keeps
    // `respuesta` alive across the wait.
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::RegistroVerificar, form),
                                  [&respuesta](const std::string& texto) { respuesta = texto; });
    const auto r = ApiTelvarion::Leer<RespuestaSesion>(respuesta);
    if (!r.Ok()) {
        EnPanel(r.message);
    } else {
        // The session is stored before the scene change, so it is already in place when the role's
        // scene is requested.
        ApiTelvarion::GuardarSesion(r, email);
        ApiTelvarion::IrSegunRol(r.rol);
    }
    // Tested again because the reference may have emptied during the wait or the scene change.
    if (botonVerificar) botonVerificar->SetInteractable(true);
}

Task VerificarCorreo::Reenviar() {
    WebForm form;
    form.Add(Rutas::Campos::Email, email);
    std::string respuesta;
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::RegistroReenviar, form),
                                  [&respuesta](const std::string& texto) { respuesta = texto; });
    // Success and refusal are treated alike: the service's message is shown and the panel stays as
    // it is.
    EnPanel(ApiTelvarion::Leer<RespuestaApi>(respuesta).message);
}
