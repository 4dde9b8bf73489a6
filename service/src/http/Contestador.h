#pragma once

#include <functional>
#include <utility>

#include "service/src/http/RespuestaHttp.h"

namespace servicio {

// Answers one request exactly once, from whichever thread finishes it. Dropped unanswered
// (a step that threw past every handler), it answers the fallback, so no connection is left
// waiting for ever.
class Contestador {
public:
    using Entrega = std::function<void(RespuestaHttp)>;

    Contestador(Entrega entrega, RespuestaHttp siNoContesta)
        : entrega_(std::move(entrega)), siNoContesta_(std::move(siNoContesta)) {}
    Contestador(Contestador&& otro) noexcept
        : entrega_(std::exchange(otro.entrega_, nullptr)), siNoContesta_(std::move(otro.siNoContesta_)) {}
    Contestador& operator=(Contestador&&) = delete;
    ~Contestador() {
        if (entrega_) entrega_(std::move(siNoContesta_));
    }

    void operator()(RespuestaHttp respuesta) {
        if (entrega_) std::exchange(entrega_, nullptr)(std::move(respuesta));
    }

private:
    Entrega entrega_;
    RespuestaHttp siNoContesta_;
};

}  // namespace servicio
