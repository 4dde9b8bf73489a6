#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace servicio {

// One answer of the service: an HTTP code and a single JSON object that always starts with
// `status` and `message` (a complete Spanish sentence the app shows as received).
class Respuesta {
public:
    Respuesta(int codigoHttp, std::string status, std::string mensaje);

    static Respuesta Ok(std::string mensaje);
    static Respuesta DatosInvalidos(std::string mensaje);
    static Respuesta NoAutenticado();
    static Respuesta SinPermiso();
    static Respuesta NoEncontrado(std::string mensaje);
    static Respuesta ErrorInterno();
    // An answer whose JSON text was written elsewhere (a long list, in one pass).
    static Respuesta Serializada(int codigoHttp, std::string texto);
    // A pool's queue is full: try again shortly (with Retry-After).
    static Respuesta Ocupado();
    // The database does not answer: try again shortly (with Retry-After).
    static Respuesta NoDisponible();

    Respuesta& Con(const std::string& clave, nlohmann::ordered_json valor);
    // Serializes the answer once and keeps only the text, so copies are cheap (answers kept to
    // be served again). No member may be added afterwards.
    Respuesta& Congelar();

    int CodigoHttp() const { return codigoHttp_; }
    // Seconds for Retry-After, 0 for none.
    int Reintento() const { return reintento_; }
    std::string Cuerpo() const;

private:
    int codigoHttp_;
    int reintento_ = 0;
    nlohmann::ordered_json cuerpo_;
    std::string texto_;  // the serialized answer once frozen
};

}  // namespace servicio
