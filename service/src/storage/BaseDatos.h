#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "service/src/storage/Conexion.h"

namespace servicio {

// The SQLite file behind the service. Reads run on pooled connections inside a read
// transaction (one consistent snapshot); writes run one at a time on the single writer
// connection inside BEGIN IMMEDIATE, so concurrent requests never lose an update and never
// wait on SQLite's busy handler among themselves.
class BaseDatos {
public:
    explicit BaseDatos(std::filesystem::path archivo);

    template <class F>
    auto Leer(F&& trabajo) -> std::invoke_result_t<F, Conexion&> {
        Prestamo prestamo(*this);
        return EnTransaccion(*prestamo.conexion, "BEGIN", std::forward<F>(trabajo));
    }

    template <class F>
    auto Escribir(F&& trabajo) -> std::invoke_result_t<F, Conexion&> {
        std::lock_guard<std::mutex> bloqueo(mutexEscritor_);
        return EnTransaccion(*escritor_, "BEGIN IMMEDIATE", std::forward<F>(trabajo));
    }

private:
    // A reader connection taken from the pool for the length of one transaction.
    struct Prestamo {
        explicit Prestamo(BaseDatos& base);
        ~Prestamo();
        BaseDatos& base;
        std::unique_ptr<Conexion> conexion;
    };

    template <class F>
    static auto EnTransaccion(Conexion& conexion, const char* inicio, F&& trabajo)
        -> std::invoke_result_t<F, Conexion&> {
        conexion.Ejecutar(inicio);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<F, Conexion&>>) {
                trabajo(conexion);
                conexion.Ejecutar("COMMIT");
            } else {
                auto resultado = trabajo(conexion);
                conexion.Ejecutar("COMMIT");
                return resultado;
            }
        } catch (...) {
            Deshacer(conexion);
            throw;
        }
    }

    static void Deshacer(Conexion& conexion) noexcept;

    std::filesystem::path archivo_;
    std::mutex mutexEscritor_;
    std::unique_ptr<Conexion> escritor_;
    std::mutex mutexLectores_;
    std::vector<std::unique_ptr<Conexion>> lectores_;
};

}  // namespace servicio
