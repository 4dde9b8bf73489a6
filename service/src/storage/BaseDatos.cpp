#include "service/src/storage/BaseDatos.h"

namespace servicio {

BaseDatos::BaseDatos(std::filesystem::path archivo)
    : archivo_(std::move(archivo)), escritor_(std::make_unique<Conexion>(archivo_)) {}

BaseDatos::Prestamo::Prestamo(BaseDatos& base) : base(base) {
    {
        std::lock_guard<std::mutex> bloqueo(base.mutexLectores_);
        if (!base.lectores_.empty()) {
            conexion = std::move(base.lectores_.back());
            base.lectores_.pop_back();
            return;
        }
    }
    conexion = std::make_unique<Conexion>(base.archivo_);
}

BaseDatos::Prestamo::~Prestamo() {
    std::lock_guard<std::mutex> bloqueo(base.mutexLectores_);
    base.lectores_.push_back(std::move(conexion));
}

void BaseDatos::Deshacer(Conexion& conexion) noexcept {
    try {
        conexion.Ejecutar("ROLLBACK");
    } catch (...) {
        // SQLite already rolled back on its own (e.g. after an I/O error); nothing is left open.
    }
}

}  // namespace servicio
