/*
 * Builds the JSON answers of the service. Static makers pair an HTTP code with its status word and
 * message, `Con` chains further members on, and `Cuerpo` gives the text to send. The content lives
 * either in a JSON object or in finished text, and the text wins whenever it is not empty.
 */
#include "service/src/http/Respuesta.h"

namespace servicio {

Respuesta::Respuesta(int codigoHttp, std::string status, std::string mensaje) : codigoHttp_(codigoHttp) {
    // The ordered JSON type keeps insertion order, so these two lead whatever `Con` appends later.
    cuerpo_["status"] = std::move(status);
    cuerpo_["message"] = std::move(mensaje);
}

Respuesta Respuesta::Ok(std::string mensaje) { return Respuesta(200, "OK", std::move(mensaje)); }

Respuesta Respuesta::DatosInvalidos(std::string mensaje) {
    return Respuesta(400, "DATOS_INVALIDOS", std::move(mensaje));
}

Respuesta Respuesta::NoAutenticado() {
    return Respuesta(401, "NO_AUTENTICADO", "Tu sesión no es válida o ya venció. Inicia sesión de nuevo.");
}

Respuesta Respuesta::SinPermiso() {
    return Respuesta(403, "SIN_PERMISO", "Esta sección es solo para administradores.");
}

Respuesta Respuesta::NoEncontrado(std::string mensaje) {
    return Respuesta(404, "NO_ENCONTRADO", std::move(mensaje));
}

Respuesta Respuesta::ErrorInterno() {
    return Respuesta(500, "ERROR_SERVIDOR", "Ocurrió un error en el servidor. Inténtalo de nuevo más tarde.");
}

Respuesta Respuesta::Serializada(int codigoHttp, std::string texto) {
    Respuesta respuesta(codigoHttp, "", "");
    // Drops the blank status and message the constructor had to write.
    respuesta.cuerpo_ = nlohmann::ordered_json();
    respuesta.texto_ = std::move(texto);
    return respuesta;
}

Respuesta Respuesta::Ocupado() {
    Respuesta r(503, "OCUPADO",
                "El servicio está atendiendo a muchas personas a la vez. Inténtalo de nuevo en unos segundos.");
    r.reintento_ = 5;
    return r;
}

Respuesta Respuesta::NoDisponible() {
    Respuesta r(503, "ERROR", "El servicio no está disponible en este momento. Inténtalo de nuevo en unos segundos.");
    r.reintento_ = 5;
    return r;
}

Respuesta& Respuesta::Con(const std::string& clave, nlohmann::ordered_json valor) {
    // An existing key is overwritten in its place. Once `texto_` is filled, `Cuerpo` no longer
    // looks at this object.
    cuerpo_[clave] = std::move(valor);
    return *this;
}

Respuesta& Respuesta::Congelar() {
    // Must run before the object is emptied. Freezing twice is harmless, as `Cuerpo` then returns
    // the same text.
    texto_ = Cuerpo();
    cuerpo_ = nlohmann::ordered_json();
    return *this;
}

std::string Respuesta::Cuerpo() const {
    if (!texto_.empty()) return texto_;
    // Stored texts are checked UTF-8 on the way in; replacing keeps a stray byte from ever
    // turning an answer into an exception.
    return cuerpo_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace servicio
