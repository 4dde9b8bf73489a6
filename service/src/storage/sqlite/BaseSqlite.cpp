/*
 * Sends each transaction to a connection by its mode: reads borrow one from a pool, while both
 * write modes share the single writer under its mutex. Correr then wraps the work in BEGIN and
 * COMMIT, or rolls back and passes the exception on. Work that calls Escribir or Exclusivo again
 * from inside a write would wait on a mutex its own thread holds.
 */
#include "service/src/storage/sqlite/BaseSqlite.h"

#include "service/src/storage/sqlite/MigracionesSqlite.h"

namespace servicio {

// The writer opens from `archivo_`, which is declared before it and so already set; the argument
// has been moved from.
BaseSqlite::BaseSqlite(std::filesystem::path archivo)
    : archivo_(std::move(archivo)), escritor_(std::make_unique<ConexionSqlite>(archivo_)) {}

std::span<const Migracion> BaseSqlite::Migraciones() const { return MigracionesSqlite::Todas(); }

BaseSqlite::Prestamo::Prestamo(BaseSqlite& base) : base(base) {
    {
        std::lock_guard<std::mutex> bloqueo(base.mutexLectores_);
        if (!base.lectores_.empty()) {
            conexion = std::move(base.lectores_.back());
            base.lectores_.pop_back();
            return;
        }
    }
    // Opened outside the lock, so other readers can use the pool meanwhile.
    conexion = std::make_unique<ConexionSqlite>(base.archivo_);
}

// Runs after Correr has ended the transaction, also when the work threw.
BaseSqlite::Prestamo::~Prestamo() {
    std::lock_guard<std::mutex> bloqueo(base.mutexLectores_);
    base.lectores_.push_back(std::move(conexion));
}

void BaseSqlite::EnTransaccion(Modo modo, const std::function<void(Conexion&)>& trabajo) {
    if (modo == Modo::Lectura) {
        Prestamo prestamo(*this);
        Correr(*prestamo.conexion, "BEGIN", trabajo);
        return;
    }
    // BEGIN IMMEDIATE takes the file's write lock, so it also excludes other processes.
    std::lock_guard<std::mutex> bloqueo(mutexEscritor_);
    Correr(*escritor_, "BEGIN IMMEDIATE", trabajo);
}

void BaseSqlite::Correr(Conexion& conexion, const char* inicio, const std::function<void(Conexion&)>& trabajo) {
    // Outside the try: if BEGIN fails, there is no transaction to roll back.
    conexion.Ejecutar(inicio);
    try {
        trabajo(conexion);
        conexion.Ejecutar("COMMIT");
    } catch (...) {
        Deshacer(conexion);
        throw;
    }
}

void BaseSqlite::Deshacer(Conexion& conexion) noexcept {
    try {
        conexion.Ejecutar("ROLLBACK");
    } catch (...) {
        // SQLite already rolled back on its own (e.g. after an I/O error); nothing is left open.
    }
}

}  // namespace servicio
