#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/api/RespuestaApi.h"
#include "app/api/RespuestaSesion.h"
#include "engine/core/Task.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"

namespace engine {
class Label;
}

// The one client of the web service and the keeper of the session. It has no state of its
// own beyond the process's configuration (origin and time-out): the session lives in the
// stored settings, so it survives restarts.
class ApiTelvarion {
public:
    ApiTelvarion() = delete;

    static constexpr const char* EscenaInicioSesion = "Inicio sesion";
    static constexpr const char* EscenaMenu = "Menu Inicio";
    static constexpr const char* EscenaAdministrador = "Administrador";

    // The origin used until the program configures another: the reference service on this
    // machine, the only plain-http origin accepted.
    static constexpr const char* ServidorLocal = "http://127.0.0.1:8787";
    static constexpr double TiempoEsperaPredeterminado = 20;

    // What a callback receives when no usable answer came, byte for byte.
    static constexpr const char* EstadoSinConexion = "SIN_CONEXION";
    static constexpr const char* MensajeSinConexion = "No hay conexión con el servidor. Revisa tu internet.";
    static constexpr const char* RespuestaSinConexion =
        R"({"status":"SIN_CONEXION","message":"No hay conexión con el servidor. Revisa tu internet."})";

    // The service's origin (`Servidor`). ConfigurarServidor takes "https://host[:port]", or
    // plain http on loopback only; a trailing slash is dropped. Anything else is refused
    // (false, an error in the log) and the previous origin stays.
    static const std::string& Servidor();
    static bool ConfigurarServidor(std::string_view origen);
    // The whole-request time-out of every prepared request, 20 s unless configured.
    static double TiempoEspera();
    static void ConfigurarTiempoEspera(double segundos);

    static std::string Api();
    static std::string UrlImagenes();

    // The session.
    static std::string Token();
    static bool HaySesion();
    static int Rol();
    static std::string Email();
    // The address the login field starts with: the last sign-in's, or the new one of an e-mail
    // change that waits for its verification (which the last sign-in's no longer opens).
    static std::string CorreoParaEntrar();
    static void RecordarCorreoParaEntrar(std::string_view email);
    static void GuardarSesion(const RespuestaSesion& r, std::string_view email);
    static void BorrarSesion();

    // Requests under Api(); `ruta` already carries any query string, nothing is escaped.
    static std::unique_ptr<engine::WebRequest> Get(std::string_view ruta);
    static std::unique_ptr<engine::WebRequest> Post(std::string_view ruta, const engine::WebForm& form);

    // Sends `w` and calls `alTerminar` exactly once: with the body when it is a JSON object
    // (whatever the HTTP status), otherwise with RespuestaSinConexion. A JSON 401 to a request
    // that carried the stored token deletes the session before the callback runs. `w` is owned
    // by the task and released on every path, also when the owner's object is destroyed
    // mid-transfer.
    static engine::Task Enviar(std::unique_ptr<engine::WebRequest> w,
                               std::function<void(const std::string&)> alTerminar);
    // The same, also handing the callback the HTTP status of the answer, 0 when the text is the
    // offline answer: what a caller needs to tell a service error (5xx) from a refusal (4xx).
    static engine::Task Enviar(std::unique_ptr<engine::WebRequest> w,
                               std::function<void(const std::string&, int codigoHttp)> alTerminar);

    // Logs out on the service when signed in, then in every case clears the session and loads
    // the login scene.
    static engine::Task CerrarSesion();
    static void IrSegunRol(int rol);
    // True, after loading the login scene, when the answer is "NO_AUTENTICADO".
    static bool SesionVencida(const RespuestaApi& r);
    // Shows `mensaje` in the notice dialog. The widget is never written to; callers may pass
    // nullptr.
    static void Mostrar(const engine::Label* texto, std::string_view mensaje);
    // The folding of every character search: trimmed, invariant lower case, marks removed.
    static std::string Normalizar(std::string_view texto);

    // Reads an answer into its record. A body that begins with "{" but is not a JSON object
    // would leave the screen with an empty record and nothing to tell the user, so it is read
    // as the offline answer instead (with a warning in the log).
    template <class T>
    static T Leer(std::string_view texto) {
        static_assert(std::is_base_of_v<RespuestaApi, T>, "Leer lee respuestas del servidor");
        T r;
        if (engine::JsonReader::TryRead(texto, r)) return r;
        AvisarIlegible(texto.size());
        T sinConexion;
        sinConexion.status = EstadoSinConexion;
        sinConexion.message = MensajeSinConexion;
        return sinConexion;
    }

private:
    static constexpr const char* ClaveToken = "token_sesion";
    static constexpr const char* ClaveRol = "rol";
    static constexpr const char* ClaveEmail = "usuario_email";
    static constexpr const char* ClaveNombre = "usuario_nombre";
    static constexpr const char* ClaveCorreoParaEntrar = "correo_para_entrar";
    // Nothing writes it any more; a value an older install left there goes with each new session.
    static constexpr const char* ClaveIdUsuario = "id_usuario";

    static void Preparar(engine::WebRequest& w);
    static bool EsObjetoJson(std::string_view cuerpo);
    // Why no usable answer came: the web client's description, or else the status of an answer
    // that was no JSON object.
    static std::string MotivoSinRespuesta(const engine::WebRequest& w);
    static bool RechazaLaSesion(const engine::WebRequest& w);
    static void AvisarIlegible(size_t bytes);
};
