#include "app/api/ApiTelvarion.h"

#include <cassert>

#include "app/api/PeticionesEnCurso.h"
#include "app/api/Rutas.h"
#include "app/dialogs/Aviso.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/UrlPolicy.h"
#include "engine/settings/Settings.h"
#include "engine/text/Unicode.h"

using engine::Settings;
using engine::Unicode;

namespace {

std::string& ServidorConfigurado() {
    static std::string servidor = ApiTelvarion::ServidorLocal;
    return servidor;
}

double& TiempoEsperaConfigurado() {
    static double segundos = ApiTelvarion::TiempoEsperaPredeterminado;
    return segundos;
}

// An origin only, "scheme://host[:port]": no path, query, credentials or blanks, so every
// address built on it stays on that host. Plain http only where the web client allows it.
bool EsOrigenAceptable(std::string_view origen) {
    std::string_view autoridad;
    for (std::string_view esquema : {"https://", "http://"})
        if (origen.starts_with(esquema)) autoridad = origen.substr(esquema.size());
    if (autoridad.empty() || autoridad.find_first_of("/?#@ \t\r\n\\") != std::string_view::npos) return false;
    return engine::UrlPolicy::Check(std::string(origen) + "/").allowed;
}

} // namespace

const std::string& ApiTelvarion::Servidor() { return ServidorConfigurado(); }

bool ApiTelvarion::ConfigurarServidor(std::string_view origen) {
    while (origen.ends_with('/')) origen.remove_suffix(1);
    if (!EsOrigenAceptable(origen)) {
        // An origin with credentials in it is refused, and its secret is not written out either.
        const bool conCredenciales = origen.find('@') != std::string_view::npos;
        engine::Log::Error("Origen del servidor rechazado (se exige https, o http solo en esta máquina): " +
                           (conCredenciales ? std::string("(con credenciales, no se muestra)") : std::string(origen)));
        return false;
    }
    ServidorConfigurado() = std::string(origen);
    return true;
}

double ApiTelvarion::TiempoEspera() { return TiempoEsperaConfigurado(); }

void ApiTelvarion::ConfigurarTiempoEspera(double segundos) {
    if (segundos > 0) TiempoEsperaConfigurado() = segundos;
}

std::string ApiTelvarion::Api() { return Servidor() + "/api/"; }

std::string ApiTelvarion::UrlImagenes() { return Servidor() + "/Images/"; }

std::string ApiTelvarion::Token() { return Settings::Current().GetString(ClaveToken); }

bool ApiTelvarion::HaySesion() { return !Token().empty(); }

int ApiTelvarion::Rol() { return Settings::Current().GetInt(ClaveRol); }

std::string ApiTelvarion::Email() { return Settings::Current().GetString(ClaveEmail); }

std::string ApiTelvarion::CorreoParaEntrar() {
    Settings& ajustes = Settings::Current();
    // An install that signed in before this key existed starts from its last sign-in.
    return ajustes.HasKey(ClaveCorreoParaEntrar) ? ajustes.GetString(ClaveCorreoParaEntrar) : Email();
}

void ApiTelvarion::RecordarCorreoParaEntrar(std::string_view email) {
    Settings& ajustes = Settings::Current();
    ajustes.SetString(ClaveCorreoParaEntrar, Unicode::ToLowerCulture(Unicode::Trim(email)));
    ajustes.Save();
}

void ApiTelvarion::GuardarSesion(const RespuestaSesion& r, std::string_view email) {
    Settings& ajustes = Settings::Current();
    ajustes.SetString(ClaveToken, r.token);
    ajustes.SetInt(ClaveRol, r.rol);
    // The e-mail the user typed, not the answer's: scan markers are keyed by it.
    const std::string correo = Unicode::ToLowerCulture(Unicode::Trim(email));
    ajustes.SetString(ClaveEmail, correo);
    ajustes.SetString(ClaveCorreoParaEntrar, correo);
    ajustes.SetString(ClaveNombre, r.nombre);
    ajustes.DeleteKey(ClaveIdUsuario);
    ajustes.Save();
}

void ApiTelvarion::BorrarSesion() {
    Settings& ajustes = Settings::Current();
    ajustes.DeleteKey(ClaveToken);
    ajustes.DeleteKey(ClaveRol);
    ajustes.DeleteKey(ClaveNombre);
    // "usuario_email" stays: the scan markers of the last account stay meaningful.
    ajustes.Save();
}

std::unique_ptr<engine::WebRequest> ApiTelvarion::Get(std::string_view ruta) {
    auto w = engine::WebRequest::Get(Api() + std::string(ruta));
    Preparar(*w);
    return w;
}

std::unique_ptr<engine::WebRequest> ApiTelvarion::Post(std::string_view ruta, const engine::WebForm& form) {
    auto w = engine::WebRequest::Post(Api() + std::string(ruta), form);
    Preparar(*w);
    return w;
}

void ApiTelvarion::Preparar(engine::WebRequest& w) {
    w.SetRequestHeader("Accept", "application/json");
    // Read now, not when sent: a request prepared before a logout still carries the old token.
    if (std::string token = Token(); !token.empty()) w.SetRequestHeader("Authorization", "Bearer " + token);
    w.SetTimeout(TiempoEspera());
}

bool ApiTelvarion::RechazaLaSesion(const engine::WebRequest& w) {
    if (w.ResponseCode() != 401 || !HaySesion()) return false;
    // The 401 refuses the token this request carried. A session stored while it was on its way
    // (a new sign-in) is not the one refused and stays.
    for (const auto& [nombre, valor] : w.Transfer().headers)
        if (nombre == "Authorization") return valor == "Bearer " + Token();
    return false;
}

bool ApiTelvarion::EsObjetoJson(std::string_view cuerpo) { return Unicode::Trim(cuerpo).starts_with('{'); }

std::string ApiTelvarion::MotivoSinRespuesta(const engine::WebRequest& w) {
    if (!w.Error().empty()) return w.Error();
    // The transfer itself went well: the status says what came instead. The body is not
    // quoted, since it could carry anything.
    const std::string estado = "HTTP " + std::to_string(w.ResponseCode());
    return w.Text().empty() ? estado + ": respuesta vacía" : estado + ": la respuesta no es un objeto JSON";
}

engine::Task ApiTelvarion::Enviar(std::unique_ptr<engine::WebRequest> w,
                                  std::function<void(const std::string&)> alTerminar) {
    return Enviar(std::move(w), [alTerminar = std::move(alTerminar)](const std::string& texto, int) { alTerminar(texto); });
}

engine::Task ApiTelvarion::Enviar(std::unique_ptr<engine::WebRequest> w,
                                  std::function<void(const std::string&, int codigoHttp)> alTerminar) {
    assert(w && "Enviar necesita una petición de Get o Post");
    {
        // Counted until the answer is in, or until the owner's end destroys this frame.
        PeticionesEnCurso::Marca enCurso;
        co_await w->Send();
    }
    // A failed or malformed transfer, or a body that is no JSON object (an HTML error page,
    // "[]", "null"): the screens get the offline answer, never a half answer.
    if (w->Result() != engine::WebResult::Success || !EsObjetoJson(w->Text())) {
        engine::Log::Warning("Sin respuesta válida del servidor: " + MotivoSinRespuesta(*w));
        alTerminar(RespuestaSinConexion, 0);
        co_return;
    }
    PeticionesEnCurso::Contestada();
    // Only a JSON 401 proves the service refused the token; an HTML 401 from a proxy does not.
    if (RechazaLaSesion(*w)) BorrarSesion();
    alTerminar(w->Text(), static_cast<int>(w->ResponseCode()));
}

engine::Task ApiTelvarion::CerrarSesion() {
    if (HaySesion()) co_await Enviar(Post(Rutas::Logout, engine::WebForm()), [](const std::string&) {});
    BorrarSesion();
    engine::Engine::Current().LoadScene(EscenaInicioSesion);
}

void ApiTelvarion::IrSegunRol(int rol) {
    engine::Engine::Current().LoadScene(rol == 2 ? EscenaAdministrador : EscenaMenu);
}

bool ApiTelvarion::SesionVencida(const RespuestaApi& r) {
    if (r.status != "NO_AUTENTICADO") return false;
    engine::Engine::Current().LoadScene(EscenaInicioSesion);
    return true;
}

void ApiTelvarion::Mostrar(const engine::Label*, std::string_view mensaje) { Aviso::Mostrar(mensaje); }

std::string ApiTelvarion::Normalizar(std::string_view texto) {
    if (texto.empty()) return "";
    std::string plegado = Unicode::ToLowerInvariant(Unicode::Trim(texto));
    plegado = Unicode::RemoveCategory(Unicode::NormalizeNfd(plegado), Unicode::Category::NonSpacingMark);
    return Unicode::NormalizeNfc(plegado);
}

void ApiTelvarion::AvisarIlegible(size_t bytes) {
    // The body itself is not logged: a session answer carries the token.
    engine::Log::Warning("Respuesta del servidor ilegible (" + std::to_string(bytes) +
                         " bytes); se trata como sin conexión.");
}
