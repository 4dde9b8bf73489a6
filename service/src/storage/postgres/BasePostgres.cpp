#include "service/src/storage/postgres/BasePostgres.h"

#include <libpq-fe.h>
#include <sodium.h>

#include <chrono>
#include <thread>

#include "service/src/storage/BaseNoDisponible.h"
#include "service/src/storage/postgres/FalloPostgres.h"
#include "service/src/storage/postgres/MigracionesPostgres.h"

namespace servicio {

namespace {

constexpr int kIntentos = 30;
// Held to the end of the transaction by schema steps and seeding: one start at a time does them.
constexpr const char* kBloqueoEsquema = "SELECT pg_advisory_xact_lock(1416916086)";

// A short random pause that grows with the tries, so two transactions that collided do not
// collide again in step.
void Pausar(int intento) {
    const auto micros = static_cast<long>(randombytes_uniform(1000u * static_cast<unsigned>(std::min(intento, 10))));
    std::this_thread::sleep_for(std::chrono::microseconds(200 + micros));
}

}  // namespace

BasePostgres::BasePostgres(std::string uri) : uri_(std::move(uri)) {
    // libpq quotes the part of a malformed URI it stumbled on, which may be the password: a
    // bad one is refused here in words of our own.
    char* error = nullptr;
    PQconninfoOption* opciones = PQconninfoParse(uri_.c_str(), &error);
    PQfreemem(error);
    if (!opciones) {
        throw ErrorBaseDatos(
            "La conexión de --database no es una URI ni una cadena de conexión de PostgreSQL válida (no se muestra: "
            "puede llevar la contraseña).");
    }
    PQconninfoFree(opciones);
    auto conexion = std::make_unique<ConexionPostgres>(uri_);
    destino_ = conexion->Destino();
    Devolver(std::move(conexion));
}

std::span<const Migracion> BasePostgres::Migraciones() const { return MigracionesPostgres::Todas(); }

std::unique_ptr<ConexionPostgres> BasePostgres::Tomar() {
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        if (!libres_.empty()) {
            auto conexion = std::move(libres_.back());
            libres_.pop_back();
            return conexion;
        }
    }
    return std::make_unique<ConexionPostgres>(uri_);
}

void BasePostgres::Devolver(std::unique_ptr<ConexionPostgres> conexion) {
    if (!conexion->Reutilizable()) return;
    std::lock_guard<std::mutex> bloqueo(mutex_);
    libres_.push_back(std::move(conexion));
}

void BasePostgres::VaciarPool() {
    std::lock_guard<std::mutex> bloqueo(mutex_);
    libres_.clear();
}

void BasePostgres::Empezar(ConexionPostgres& conexion, Modo modo) {
    switch (modo) {
    case Modo::Lectura: conexion.Ejecutar("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); break;
    case Modo::Escritura:
        // READ COMMITTED: once a lock is ours, each statement sees what its previous holder committed.
        conexion.Ejecutar("BEGIN ISOLATION LEVEL READ COMMITTED");
        break;
    case Modo::Exclusivo:
        conexion.Ejecutar("BEGIN ISOLATION LEVEL READ COMMITTED");
        conexion.Ejecutar(kBloqueoEsquema);
        break;
    }
}

void BasePostgres::EnTransaccion(Modo modo, const std::function<void(Conexion&)>& trabajo) {
    for (int intento = 1;; ++intento) {
        auto conexion = Tomar();
        bool empezada = false;
        try {
            Empezar(*conexion, modo);
            empezada = true;
            trabajo(*conexion);
            conexion->Ejecutar("COMMIT");
            Devolver(std::move(conexion));
            return;
        } catch (const BaseNoDisponible&) {
            // A pooled connection from before a restart of the server fails on its first use:
            // the others are as stale, and a new one may well work. Past BEGIN nothing is
            // retried: a COMMIT that lost its connection may or may not have happened.
            VaciarPool();
            if (empezada || intento > 1) throw;
        } catch (const ErrorBaseDatos& error) {
            Deshacer(*conexion);
            Devolver(std::move(conexion));
            if (intento >= kIntentos || !FalloPostgres::EsReintentable(error.Estado().c_str())) throw;
            Pausar(intento);
        } catch (...) {
            Deshacer(*conexion);
            Devolver(std::move(conexion));
            throw;
        }
    }
}

void BasePostgres::Deshacer(ConexionPostgres& conexion) noexcept {
    try {
        conexion.Ejecutar("ROLLBACK");
    } catch (...) {
        // The connection is broken; Devolver drops it.
    }
}

}  // namespace servicio
