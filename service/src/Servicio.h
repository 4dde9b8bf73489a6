#pragma once

#include <memory>
#include <optional>
#include <string>

#include "service/src/storage/BaseDatos.h"
#include "service/src/common/Bitacora.h"
#include "service/src/common/Cuadrilla.h"
#include "service/src/mail/Cartero.h"
#include "service/src/accounts/Codigos.h"
#include "service/src/Configuracion.h"
#include "service/src/routes/Contexto.h"
#include "service/src/accounts/Contrasenas.h"
#include "service/src/http/Contestador.h"
#include "service/src/http/Enrutador.h"
#include "service/src/http/RespuestaHttp.h"
#include "service/src/http/SolicitudHttp.h"
#include "service/src/accounts/LimitadorIntentos.h"
#include "service/src/accounts/LimitadorTasa.h"
#include "service/src/mail/CarteroDiferido.h"
#include "service/src/routes/RutasCuentas.h"
#include "service/src/routes/RutasLugares.h"
#include "service/src/routes/RutasPerfil.h"
#include "service/src/routes/RutasPersonajes.h"
#include "service/src/routes/RutasProgreso.h"
#include "service/src/routes/RutasRecuperacion.h"
#include "service/src/routes/RutasUsuarios.h"
#include "service/src/accounts/Secretos.h"
#include "service/src/http/ServidorImagenes.h"
#include "service/src/accounts/Sesiones.h"

namespace servicio {

class ServidorHttp;

// The reference web service: the data folder, the routes under "/api/", the pictures under
// "/Images/", and the HTTP server that carries them.
class Servicio {
public:
    // The hash pool's nice increment: hashes yield the processors to the connection threads, so
    // reads stay quick in a login storm.
    static constexpr int kCortesiaHash = 5;

    // Opens (or creates and seeds) the data folder; nothing listens yet.
    explicit Servicio(Configuracion configuracion);
    ~Servicio();
    Servicio(const Servicio&) = delete;
    Servicio& operator=(const Servicio&) = delete;

    // Starts serving on threads of its own and returns the port (useful with port 0).
    int Iniciar();
    // Stops accepting, finishes the requests under way and joins the server's threads.
    void Detener();
    // What the HTTP server hands over: one whole request, answered now or, once its slow steps
    // have run on their pools, from a worker.
    void Atender(SolicitudHttp solicitud, Contestador contestador) const;

    // Returns once the mail queued off the request path is out (tests read the outbox).
    void EsperarCorreos();

    // Where the data lives, for the log.
    std::string DescripcionBase() const { return base_->Descripcion(); }

    // The administrator's password when this start generated it; handed out once.
    std::optional<std::string> TomarContrasenaInicial();

private:
    struct Tramite;

    void AtenderApi(SolicitudHttp solicitud, Contestador contestador) const;
    // Runs the steps that belong on this thread and hands the next one to its pool.
    void Seguir(std::shared_ptr<Tramite> tramite, Avance avance) const;
    Avance Dar(const Tramite& tramite, const Avance& avance) const;
    // The answer to the exception being handled: 503 when the database is gone, 500 otherwise;
    // called only inside a handler.
    Respuesta Rescatar(const SolicitudHttp& solicitud) const;
    void Contestar(Tramite& tramite, RespuestaHttp respuesta) const;
    void Anotar(const SolicitudHttp& solicitud, int codigo) const;
    RespuestaHttp ServirImagen(const SolicitudHttp& solicitud) const;
    // Decodes an HTTP request into a request of the routes, or the refusal of a broken one.
    static std::optional<Respuesta> Decodificar(const SolicitudHttp& solicitud, Peticion& peticion);

    Configuracion configuracion_;
    Bitacora bitacora_;
    std::shared_ptr<const Reloj> reloj_;
    std::unique_ptr<BaseDatos> base_;
    Secretos secretos_;
    Contrasenas contrasenas_;
    std::unique_ptr<Cartero> cartero_;
    // Declared after what their tasks use and before the server, which waits for them.
    mutable Cuadrilla hashes_;
    mutable Cuadrilla correos_;
    CarteroDiferido diferido_;
    Sesiones sesiones_;
    Codigos codigos_;
    LimitadorIntentos limitador_;
    LimitadorTasa tasa_;
    Contexto contexto_;
    RutasCuentas cuentas_;
    RutasRecuperacion recuperacion_;
    RutasPerfil perfil_;
    RutasProgreso progreso_;
    RutasPersonajes personajes_;
    RutasLugares lugares_;
    RutasUsuarios usuarios_;
    Enrutador enrutador_;
    ServidorImagenes imagenes_;
    std::optional<std::string> contrasenaInicial_;
    std::unique_ptr<ServidorHttp> servidor_;
};

}  // namespace servicio
