#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "service/src/http/Enrutador.h"
#include "service/src/park/Personaje.h"
#include "service/src/routes/Contexto.h"

namespace servicio {

// The catalogue of characters: everyone reads it, administrators add, change and remove.
class RutasPersonajes {
public:
    explicit RutasPersonajes(const Contexto& contexto);

    void Registrar(Enrutador& enrutador);

private:
    // One security log line for the signed-in account.
    void Anotar(std::string_view evento, const Peticion& peticion) const;
    Respuesta Listar(const Peticion& peticion) const;
    Respuesta Crear(const Peticion& peticion) const;
    Respuesta Modificar(const Peticion& peticion) const;
    Respuesta Eliminar(const Peticion& peticion) const;

    // The five fields of the form, or the refusal that names the first bad one.
    static std::optional<Respuesta> LeerDatos(const Peticion& peticion, Personaje& datos);
    static std::optional<std::int64_t> IdDeRuta(const Peticion& peticion);

    const Contexto& contexto_;
    // The list answer, built once per version of the catalogue: it is most of the traffic.
    mutable std::mutex mutexLista_;
    mutable std::optional<Respuesta> lista_;
    mutable std::int64_t version_ = 0;
};

}  // namespace servicio
