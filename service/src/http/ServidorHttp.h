#pragma once

#include <microhttpd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "service/src/common/Bitacora.h"
#include "service/src/http/AjustesHttp.h"
#include "service/src/http/ConexionesPorGrupo.h"
#include "service/src/http/Contestador.h"
#include "service/src/http/RespuestaHttp.h"
#include "service/src/http/SolicitudHttp.h"

namespace servicio {

// The HTTP (or HTTPS) server: event loops on a small pool of threads, so a slow or idle
// client holds a connection slot, never a thread. Requests reach the handler whole, with a
// Contestador that may answer later from another thread: meanwhile the connection is
// suspended and its thread serves others. What the server refuses by itself (a body over the
// limit, a broken path) is answered by `rechazo`.
class ServidorHttp {
public:
    using Manejador = std::function<void(SolicitudHttp, Contestador)>;
    using Rechazo = std::function<RespuestaHttp(int codigoHttp)>;

    // Starts listening at once; throws when the address cannot be bound or TLS set up.
    ServidorHttp(AjustesHttp ajustes, Manejador manejador, Rechazo rechazo, const Bitacora& bitacora);
    // Stops accepting, waits for the answers still being worked out and joins every thread.
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp&) = delete;
    ServidorHttp& operator=(const ServidorHttp&) = delete;

    int Puerto() const { return puerto_; }

private:
    using Instante = std::chrono::steady_clock::time_point;

    // A connection whose request is still arriving, and since when.
    struct Vigilada {
        int socket = -1;
        Instante desde;
        bool llegando = true;
        bool cabecera = false;  // the request's head is in
        std::string grupo;      // its client's group, while counted in conexionesPorGrupo_
    };
    struct Recepcion;
    struct Pendiente;
    class Ficha;

    static MHD_Result Acceso(void* yo, MHD_Connection* conexion, const char* url, const char* metodo,
                             const char* version, const char* datos, std::size_t* tamano, void** estado);
    static void Completada(void* yo, MHD_Connection* conexion, void** estado, MHD_RequestTerminationCode motivo);
    static void Notificar(void* yo, MHD_Connection* conexion, void** contexto, MHD_ConnectionNotificationCode suceso);
    // Refuses a connection whose client group already holds its share.
    static MHD_Result Aceptar(void* yo, const sockaddr* direccion, socklen_t largo);

    MHD_Result Recibir(MHD_Connection* conexion, const char* url, const char* metodo, const char* datos,
                std::size_t* tamano, Recepcion*& recepcion);
    // What the head alone decides: a refusal, or nothing when the body may follow.
    std::optional<RespuestaHttp> Admitir(MHD_Connection* conexion, Recepcion& recepcion);
    std::string ClienteDe(MHD_Connection* conexion) const;
    SolicitudHttp Armar(MHD_Connection* conexion, const char* url, const char* metodo, Recepcion& recepcion) const;
    // Hands the request over; answers at once when the handler did, or suspends the connection.
    MHD_Result Despachar(MHD_Connection* conexion, SolicitudHttp solicitud, Recepcion& recepcion);
    void Entregar(Pendiente& pendiente, RespuestaHttp respuesta);
    MHD_Result Enviar(MHD_Connection* conexion, RespuestaHttp respuesta) const;
    // The refusal, closing the connection: what follows on it cannot be trusted to be a request.
    RespuestaHttp Cierre(int codigo) const;
    void MarcarLlegando(MHD_Connection* conexion, bool llegando);
    void MarcarCabecera(MHD_Connection* conexion);
    // Cuts off connections whose request did not arrive within the deadline.
    void Vigilar();

    AjustesHttp ajustes_;
    Manejador manejador_;
    Rechazo rechazo_;
    const Bitacora& bitacora_;
    std::string certificado_;
    std::string clave_;

    std::mutex mutex_;
    std::condition_variable despertar_;
    bool cerrando_ = false;  // stopping: new connections are turned away
    bool terminando_ = false;
    std::unordered_map<MHD_Connection*, Vigilada> vigiladas_;
    std::unordered_map<std::string, unsigned> enCursoPorCliente_;  // behind a trusted proxy, by group
    ConexionesPorGrupo conexionesPorGrupo_;                         // without one
    std::condition_variable contestada_;
    std::size_t pendientes_ = 0;  // requests handed over whose answer is not out yet
    std::thread vigilante_;

    MHD_Daemon* demonio_ = nullptr;
    int puerto_ = 0;
    bool tls_ = false;
};

}  // namespace servicio
