#include "tools/conformance/TablaRutas.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/accounts/EditarUsuario.h"
#include "app/admin/VistaUsuarios.h"
#include "app/api/OpcionArrayWrapper.h"
#include "app/api/RespuestaApi.h"
#include "app/api/RespuestaPermiso.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/RespuestaProgreso.h"
#include "app/api/RespuestaSesion.h"
#include "app/api/Rutas.h"
#include "tools/conformance/RevisionMiembros.h"

namespace {

using C = Rutas::Campos;

template <class Record>
constexpr RutaProtocolo::Revisor Con = &RevisionMiembros::Revisar<Record>;

std::string Post(std::string_view ruta) { return "POST " + std::string(ruta); }
std::string Get(std::string_view ruta) { return "GET " + std::string(ruta); }

std::vector<RutaProtocolo> Construir() {
    const std::string personaje = std::string(Rutas::AdminPersonajes) + "/{id}";
    return {
        // Accounts, signed out.
        {Post(Rutas::Login), "POST", {C::Email, C::Contrasena}, Acceso::Libre, Con<RespuestaSesion>},
        {Post(Rutas::Registro), "POST",
         {C::Nombre, C::Email, C::Contrasena, C::IdPais, C::IdDepartamento, C::IdMunicipio}, Acceso::Libre,
         Con<RespuestaApi>},
        {Post(Rutas::RegistroVerificar), "POST", {C::Email, C::Codigo}, Acceso::Libre, Con<RespuestaSesion>},
        {Post(Rutas::RegistroReenviar), "POST", {C::Email}, Acceso::Libre, Con<RespuestaApi>},
        {Post(Rutas::RecuperarEnviar), "POST", {C::EmailRecuperar}, Acceso::Libre, Con<RespuestaApi>},
        {Post(Rutas::RecuperarValidar), "POST", {C::EmailRecuperar, C::Codigo}, Acceso::Libre, Con<RespuestaPermiso>},
        {Post(Rutas::RecuperarCambiar), "POST", {C::EmailRecuperar, C::Permiso, C::NuevaContra}, Acceso::Libre,
         Con<RespuestaApi>},
        {Get(Rutas::Paises), "GET", {}, Acceso::Libre, Con<OpcionArrayWrapper>},
        {Get("departamentos"), "GET", {}, Acceso::Libre, Con<OpcionArrayWrapper>},
        {Get("municipios"), "GET", {}, Acceso::Libre, Con<OpcionArrayWrapper>},
        // Signed-in user.
        {Post(Rutas::Logout), "POST", {}, Acceso::Sesion, Con<RespuestaApi>},
        {Get(Rutas::Perfil), "GET", {}, Acceso::Sesion, Con<EditarUsuario::DatosUsuario>},
        {Post(Rutas::PerfilNombre), "POST", {C::NuevoValor}, Acceso::Sesion, Con<RespuestaApi>},
        {Post(Rutas::PerfilCorreo), "POST", {C::ContrasenaActual, C::NuevoValor}, Acceso::Sesion, Con<RespuestaApi>},
        {Post(Rutas::PerfilContrasena), "POST", {C::ContrasenaActual, C::Nueva}, Acceso::Sesion, Con<RespuestaApi>},
        {Post(Rutas::PerfilVerificarContrasena), "POST", {C::ContrasenaActual}, Acceso::Sesion, Con<RespuestaApi>},
        {Get(Rutas::Progreso), "GET", {}, Acceso::Sesion, Con<RespuestaProgreso>},
        {Post(Rutas::Progreso), "POST", {C::IdPersonaje}, Acceso::Sesion, Con<RespuestaApi>},
        // Characters, signed in or out.
        {Get(Rutas::Personajes), "GET", {}, Acceso::Libre, Con<RespuestaPersonajes>},
        // Administration.
        {Post(Rutas::AdminPersonajes), "POST", {C::NombrePersonaje, C::Historia, C::Imagen, C::Modelo, C::Tipo},
         Acceso::Administrador, Con<RespuestaApi>},
        {Post(personaje) + " (PUT)", "POST", {C::Metodo, C::NombrePersonaje, C::Historia, C::Imagen, C::Modelo, C::Tipo},
         Acceso::Administrador, Con<RespuestaApi>},
        {Post(personaje) + " (DELETE)", "POST", {C::Metodo}, Acceso::Administrador, Con<RespuestaApi>},
        {Get(Rutas::AdminUsuarios), "GET", {}, Acceso::Administrador, Con<VistaUsuarios::RespuestaUsuarios>},
    };
}

}  // namespace

const std::vector<RutaProtocolo>& TablaRutas::Todas() {
    static const std::vector<RutaProtocolo> rutas = Construir();
    return rutas;
}

const RutaProtocolo& TablaRutas::De(std::string_view clave) {
    for (const RutaProtocolo& r : Todas())
        if (r.clave == clave) return r;
    std::fprintf(stderr, "Ruta desconocida en la tabla: %.*s\n", static_cast<int>(clave.size()), clave.data());
    std::abort();
}
