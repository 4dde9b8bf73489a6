#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "service/src/storage/Conexion.h"
#include "service/src/storage/Migracion.h"

namespace servicio {

// The store behind the service, whatever its engine. Every piece of work runs inside one
// transaction. A write transaction sees what others committed before each statement; a rule
// that reads before it writes holds what it reads (Conexion::Bloquear, or one statement that
// reads and writes), so it decides as if the service's writes ran one at a time.
// The work may run more than once (an engine that detects a conflict retries it), so it
// touches only the database and hands its result back by value.
class BaseDatos {
public:
    virtual ~BaseDatos() = default;

    template <class F>
    auto Leer(F&& trabajo) -> std::invoke_result_t<F, Conexion&> {
        return Correr(Modo::Lectura, std::forward<F>(trabajo));
    }

    template <class F>
    auto Escribir(F&& trabajo) -> std::invoke_result_t<F, Conexion&> {
        return Correr(Modo::Escritura, std::forward<F>(trabajo));
    }

    // A write that also waits for every other instance's schema change or seeding on the same
    // store, and sees whatever they committed: for the steps a start makes once.
    template <class F>
    auto Exclusivo(F&& trabajo) -> std::invoke_result_t<F, Conexion&> {
        return Correr(Modo::Exclusivo, std::forward<F>(trabajo));
    }

    // The engine's schema steps, oldest first.
    virtual std::span<const Migracion> Migraciones() const = 0;
    // Where the data is, for the log: never a password.
    virtual std::string Descripcion() const = 0;

protected:
    enum class Modo { Lectura, Escritura, Exclusivo };

    virtual void EnTransaccion(Modo modo, const std::function<void(Conexion&)>& trabajo) = 0;

private:
    template <class F>
    auto Correr(Modo modo, F&& trabajo) -> std::invoke_result_t<F, Conexion&> {
        using Resultado = std::invoke_result_t<F, Conexion&>;
        if constexpr (std::is_void_v<Resultado>) {
            EnTransaccion(modo, [&](Conexion& c) { trabajo(c); });
        } else {
            std::optional<Resultado> resultado;
            EnTransaccion(modo, [&](Conexion& c) { resultado.emplace(trabajo(c)); });
            return std::move(*resultado);
        }
    }
};

}  // namespace servicio
