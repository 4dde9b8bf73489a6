/*
 * Tries the routes in the order they were added, and the first whose method and whole path match
 * decides the answer. A failed access check ends the request there, without trying later routes.
 */
#include "service/src/http/Enrutador.h"

namespace servicio {

Enrutador::Enrutador(Autenticador autenticador) : autenticador_(std::move(autenticador)) {}

void Enrutador::Agregar(std::string metodo, const std::string& patron, Acceso acceso, Manejador manejador,
                        Carril carril) {
    rutas_.push_back({std::move(metodo), std::regex(patron), acceso, std::move(manejador), carril});
}

Avance Enrutador::Atender(Peticion& peticion) const {
    for (const Ruta& ruta : rutas_) {
        std::smatch partes;
        if (ruta.metodo != peticion.metodo || !std::regex_match(peticion.ruta, partes, ruta.patron)) continue;
        peticion.capturas.clear();
        // Index 0 is the whole match, so the pattern's groups start at 1.
        for (std::size_t i = 1; i < partes.size(); ++i) peticion.capturas.push_back(partes[i].str());
        if (ruta.acceso != Acceso::Libre) {
            peticion.usuario = autenticador_(peticion.token);
            if (!peticion.usuario) return Respuesta::NoAutenticado();
            if (ruta.acceso == Acceso::Administrador && peticion.usuario->rol != 2) return Respuesta::SinPermiso();
        }
        if (ruta.carril == Carril::Conexion) return ruta.manejador(peticion);
        // The step refers to an element of rutas_, so no route may be added while one is pending:
        // the vector could reallocate.
        return Avance::En(ruta.carril, [&ruta, &peticion] { return ruta.manejador(peticion); });
    }
    return Respuesta::NoEncontrado("Esa operación no existe en el servicio.");
}

}  // namespace servicio
