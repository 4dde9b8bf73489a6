#pragma once

#include <string>
#include <utility>
#include <vector>

// One request as the app sent it and what came of it: what the transport put on the wire and
// got back, and the one text ApiTelvarion::Enviar handed the screen's callback.
struct Intercambio {
    std::string metodo;
    std::string url;
    std::vector<std::pair<std::string, std::string>> form;  // in the order sent
    bool conToken = false;  // an "Authorization: Bearer" header went with it
    long codigoHttp = 0;    // 0 when no answer arrived
    std::string errorTransporte;
    std::string cuerpo;  // the body as it arrived
    std::string texto;   // what the callback received
    bool sesionBorrada = false;  // a stored session was there before and gone after
    bool terminado = false;      // the callback ran in time
    double milisegundos = 0;
};
