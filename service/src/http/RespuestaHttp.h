#pragma once

#include <string>
#include <utility>
#include <vector>

namespace servicio {

// One HTTP answer: status, body and the headers beyond Content-Type.
struct RespuestaHttp {
    int codigo = 200;
    std::string tipo;
    std::string cuerpo;
    std::vector<std::pair<std::string, std::string>> cabeceras;
};

}  // namespace servicio
