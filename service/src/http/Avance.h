#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "service/src/common/Cuadrilla.h"
#include "service/src/http/Respuesta.h"

namespace servicio {

// Where a step of a request runs. Slow work never runs on the threads that read and write
// connections: password hashes have their pool, mail deliveries theirs.
enum class Carril {
    Conexion,  // cheap work, on the connection's own thread
    Hash,
    Correo,
};

// What a step of a route hands back: the answer, or the next step and the pool it runs on.
// The connection waits for the answer without holding a thread.
class Avance {
public:
    using Paso = std::function<Avance()>;

    Avance(Respuesta respuesta) : respuesta_(std::move(respuesta)) {}  // NOLINT: an answer is a finished step
    static Avance En(Carril carril, Paso paso) { return Avance(carril, std::move(paso)); }
    // On a place reserved in that pool's queue before the work that needs the step was done,
    // so the step cannot be refused after it.
    static Avance En(Cuadrilla::Plaza plaza, Carril carril, Paso paso) {
        Avance avance(carril, std::move(paso));
        avance.plaza_ = std::make_shared<Cuadrilla::Plaza>(std::move(plaza));
        return avance;
    }

    bool Terminado() const { return respuesta_.has_value(); }
    const Respuesta& Final() const { return *respuesta_; }
    Carril Siguiente() const { return carril_; }
    Avance Dar() const { return paso_(); }
    // The place reserved for the next step, null when none was.
    const std::shared_ptr<Cuadrilla::Plaza>& Reservada() const { return plaza_; }

private:
    Avance(Carril carril, Paso paso) : carril_(carril), paso_(std::move(paso)) {}

    std::optional<Respuesta> respuesta_;
    Carril carril_ = Carril::Conexion;
    Paso paso_;
    std::shared_ptr<Cuadrilla::Plaza> plaza_;
};

}  // namespace servicio
