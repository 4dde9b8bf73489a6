#pragma once

#include <string>

// Bodies and answers of a misbehaving service, shared by the request and the picture tables.
namespace hostiles {

using namespace std::string_literals;

inline const std::string Json401 = R"({"status":"NO_AUTENTICADO","message":"Tu sesión venció."})";
inline const std::string Json500 = R"({"status":"ERROR","message":"Fallo interno."})";
inline const std::string Utf8Invalido = "{\"status\":\"OK\",\"message\":\"caf\xc3\x28 \xff\"}";
inline const std::string ConNul = "{\"status\":\"OK\",\"message\":\"a\0b\"}"s;

// A whole HTTP/1.1 answer with its length, after which the peer closes.
inline std::string Http(const std::string& estado, const std::string& tipo, const std::string& cuerpo) {
    return "HTTP/1.1 " + estado + "\r\nContent-Type: " + tipo + "\r\nContent-Length: " +
           std::to_string(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo;
}

} // namespace hostiles
