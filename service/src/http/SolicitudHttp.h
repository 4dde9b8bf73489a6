#pragma once

#include <optional>
#include <string>

namespace servicio {

// One HTTP request as the server received it, whole.
struct SolicitudHttp {
    std::string metodo;
    std::string camino;                 // percent-decoded, without the query
    std::optional<std::string> consulta;  // the raw text after "?", when there is one
    std::string autorizacion;           // the Authorization header, "" when absent
    std::string tipoContenido;          // the Content-Type header, "" when absent
    std::string cuerpo;
    std::string cliente;                // the client's address
};

}  // namespace servicio
