#include "service/src/http/ServidorHttp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "service/src/accounts/GrupoCliente.h"
#include "service/src/common/Texto.h"
#include "service/src/http/Formulario.h"

namespace servicio {

// The answer to a request handed over, and whether its connection is suspended waiting.
struct ServidorHttp::Pendiente {
    MHD_Connection* conexion;
    std::mutex mutex;
    std::optional<RespuestaHttp> respuesta;
    bool suspendida = false;
};

// One request under way counted against its forwarded client's limit, for as long as it lasts.
class ServidorHttp::Ficha {
public:
    Ficha(ServidorHttp& servidor, std::string cliente) : servidor_(servidor), cliente_(std::move(cliente)) {}
    ~Ficha() {
        std::lock_guard<std::mutex> bloqueo(servidor_.mutex_);
        auto it = servidor_.enCursoPorCliente_.find(cliente_);
        if (--it->second == 0) servidor_.enCursoPorCliente_.erase(it);
    }
    Ficha(const Ficha&) = delete;
    Ficha& operator=(const Ficha&) = delete;

private:
    ServidorHttp& servidor_;
    std::string cliente_;
};

// The request under way on a connection: who sent it, its body, and its answer once handed over.
struct ServidorHttp::Recepcion {
    std::string cliente;
    std::unique_ptr<Ficha> ficha;
    std::string cuerpo;
    bool excedido = false;  // the body went past the limit
    std::shared_ptr<Pendiente> pendiente;
};

namespace {

// Reads in binary so the bytes arrive unchanged, and throws if the file cannot be opened.
std::string LeerArchivo(const std::filesystem::path& archivo) {
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada) throw std::runtime_error("No se pudo leer " + archivo.string());
    std::stringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

// The path is decoded here, after the query is split off, so "%00" or "%2F" reach the
// routes as what they are instead of being cut or taken as separators by the library.
std::size_t SinDecodificar(void*, MHD_Connection*, char* texto) { return std::strlen(texto); }

// The library's logger callback; messages longer than 511 bytes are cut to fit the buffer.
// Trimming drops the line break a message may end with.
void Registrar(void* bitacora, const char* formato, va_list argumentos) {
    char linea[512];
    std::vsnprintf(linea, sizeof linea, formato, argumentos);
    std::string texto = Texto::Recortar(linea);
    static_cast<const Bitacora*>(bitacora)->Escribir("HTTP: " + texto);
}

// Forward secrecy and AEAD ciphers only, over TLS 1.2 and 1.3.
constexpr const char* kPrioridadesTls =
    "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2:-KX-ALL:+ECDHE-ECDSA:+ECDHE-RSA:+DHE-RSA:"
    "-CIPHER-ALL:+AES-256-GCM:+AES-128-GCM:+CHACHA20-POLY1305:-MAC-ALL:+AEAD:%SERVER_PRECEDENCE";

// A missing header and an empty one both come back as "".
std::string Cabecera(MHD_Connection* conexion, const char* nombre) {
    const char* valor = MHD_lookup_connection_value(conexion, MHD_HEADER_KIND, nombre);
    return valor ? valor : "";
}

// Gives the numeric address without the port, so all connections of one client share the same
// text. Other address families give "".
std::string DireccionDe(const sockaddr* direccion) {
    char texto[INET6_ADDRSTRLEN] = "";
    if (direccion->sa_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(direccion)->sin_addr, texto, sizeof texto);
    } else if (direccion->sa_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(direccion)->sin6_addr, texto, sizeof texto);
    }
    return texto;
}

// An IP address written in its one canonical form, or "" when the text is none.
std::string DireccionCanonica(const std::string& texto) {
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    if (::inet_pton(AF_INET, texto.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        return DireccionDe(reinterpret_cast<const sockaddr*>(&v4));
    }
    if (::inet_pton(AF_INET6, texto.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        return DireccionDe(reinterpret_cast<const sockaddr*>(&v6));
    }
    return "";
}

// The body length the head declares: nullopt when it declares none; `valido` false when it
// declares one that is not a number, or two that differ (read either way by two parties, that
// is how one request is smuggled inside another).
struct LargoDeclarado {
    bool valido = true;
    std::optional<unsigned long long> largo;
};

LargoDeclarado LargoDe(MHD_Connection* conexion) {
    LargoDeclarado declarado;
    MHD_get_connection_values_n(
        conexion, MHD_HEADER_KIND,
        [](void* cls, MHD_ValueKind, const char* clave, std::size_t largoClave, const char* valor,
           std::size_t largoValor) {
            auto& d = *static_cast<LargoDeclarado*>(cls);
            if (Texto::MinusculasAscii(std::string_view(clave, largoClave)) != "content-length") return MHD_YES;
            const std::string texto = valor ? Texto::Recortar(std::string(valor, largoValor)) : "";
            const bool digitos = !texto.empty() && texto.size() <= 18 &&
                                 texto.find_first_not_of("0123456789") == std::string::npos;
            const unsigned long long largo = digitos ? std::stoull(texto) : 0;
            if (!digitos || (d.largo && *d.largo != largo)) d.valido = false;
            d.largo = largo;
            return MHD_YES;
        },
        &declarado);
    return declarado;
}

// The raw query, rebuilt from the library's pairs (kept undecoded), in their order.
std::optional<std::string> Consulta(MHD_Connection* conexion) {
    std::string consulta;
    bool hay = false;
    // The C callback cannot capture variables, so references to both locals travel through its
    // single context pointer.
    struct Acumulador {
        std::string& consulta;
        bool& hay;
    } acumulador{consulta, hay};
    MHD_get_connection_values_n(
        conexion, MHD_GET_ARGUMENT_KIND,
        [](void* cls, MHD_ValueKind, const char* clave, std::size_t largoClave, const char* valor,
           std::size_t largoValor) {
            auto& a = *static_cast<Acumulador*>(cls);
            // The flag, not the text's length, tells whether a pair came before, so an empty first
            // name still gets its separator.
            if (a.hay) a.consulta += '&';
            a.hay = true;
            a.consulta.append(clave, largoClave);
            // A null value means there was no "=", so "a=&b" is rebuilt exactly, with "a=" and "b"
            // kept distinct.
            if (valor) a.consulta.append("=").append(valor, largoValor);
            return MHD_YES;
        },
        &acumulador);
    // No pairs at all is reported as absent rather than as an empty query.
    if (!hay) return std::nullopt;
    return consulta;
}

// sockaddr_storage has room for either family; the flag later selects the daemon's IPv6 mode.
struct Direccion {
    sockaddr_storage datos{};
    bool ipv6 = false;
};

// Uses the first address the resolver returns, and copies it before the list that owns it is
// freed.
Direccion Resolver(const std::string& host, int puerto) {
    addrinfo pista{};
    pista.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    pista.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(puerto).c_str(), &pista, &lista) != 0 || !lista) {
        throw std::runtime_error("No se pudo resolver la dirección " + host);
    }
    Direccion d;
    std::memcpy(&d.datos, lista->ai_addr, lista->ai_addrlen);
    d.ipv6 = lista->ai_family == AF_INET6;
    ::freeaddrinfo(lista);
    return d;
}

}  // namespace

ServidorHttp::ServidorHttp(AjustesHttp ajustes, Manejador manejador, Rechazo rechazo, const Bitacora& bitacora)
    : ajustes_(std::move(ajustes)), manejador_(std::move(manejador)), rechazo_(std::move(rechazo)),
      bitacora_(bitacora), conexionesPorGrupo_(ajustes_.confiarEnProxy ? 0u : ajustes_.conexionesPorCliente) {
    const bool tls = !ajustes_.certificado.empty() && !ajustes_.clave.empty();
    tls_ = tls;
    if (tls) {
        certificado_ = LeerArchivo(ajustes_.certificado);
        clave_ = LeerArchivo(ajustes_.clave);
    }
    Direccion direccion = Resolver(ajustes_.host, ajustes_.puerto);
    unsigned banderas =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG | MHD_ALLOW_SUSPEND_RESUME;
    if (tls) banderas |= MHD_USE_TLS;
    if (direccion.ipv6) banderas |= MHD_USE_IPv6;

    using Opcion = MHD_OptionItem;
    std::vector<Opcion> opciones = {
        // First, so the library's messages from the options after it reach the log too.
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&Registrar), const_cast<Bitacora*>(&bitacora_)},
        {MHD_OPTION_SOCK_ADDR, 0, &direccion.datos},
        {MHD_OPTION_THREAD_POOL_SIZE, std::max(1u, ajustes_.hilos), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, ajustes_.conexionesMaximas, nullptr},
        // Behind a trusted proxy every connection comes from the proxy: the limit is then
        // counted by forwarded address, once the head is in. Without one the library counts
        // each address and `Aceptar` each IPv6 client's /64.
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, ajustes_.confiarEnProxy ? 0u : ajustes_.conexionesPorCliente, nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(ajustes_.memoriaPorConexion), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, ajustes_.inactividadSegundos, nullptr},
        {MHD_OPTION_LISTEN_BACKLOG_SIZE, SOMAXCONN, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&ServidorHttp::Completada), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&ServidorHttp::Notificar), this},
        {MHD_OPTION_UNESCAPE_CALLBACK, reinterpret_cast<intptr_t>(&SinDecodificar), nullptr},
    };
    if (tls) {
        opciones.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, certificado_.data()});
        opciones.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, clave_.data()});
        opciones.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0, const_cast<char*>(kPrioridadesTls)});
    }
    opciones.push_back({MHD_OPTION_END, 0, nullptr});

    vigilante_ = std::thread([this] { Vigilar(); });
    demonio_ = MHD_start_daemon(banderas, 0, &ServidorHttp::Aceptar, this, &ServidorHttp::Acceso, this, MHD_OPTION_ARRAY,
                                opciones.data(), MHD_OPTION_END);
    if (!demonio_) {
        {
            std::lock_guard<std::mutex> bloqueo(mutex_);
            terminando_ = true;
        }
        despertar_.notify_all();
        vigilante_.join();
        throw std::runtime_error("No se pudo escuchar en " + ajustes_.host + ":" + std::to_string(ajustes_.puerto) +
                                 (tls ? " con TLS" : ""));
    }
    puerto_ = MHD_get_daemon_info(demonio_, MHD_DAEMON_INFO_BIND_PORT)->port;
}

ServidorHttp::~ServidorHttp() {
    {
        // New connections are turned away by `Aceptar` rather than by quiescing the daemon: with
        // a pool of epoll loops the library's quiesce races the loops' own removal of the
        // listening socket and can abort the process. A suspended connection must be resumed
        // before the library may stop.
        std::unique_lock<std::mutex> bloqueo(mutex_);
        cerrando_ = true;
        contestada_.wait(bloqueo, [this] { return pendientes_ == 0; });
        terminando_ = true;
    }
    despertar_.notify_all();
    vigilante_.join();
    MHD_stop_daemon(demonio_);
}

MHD_Result ServidorHttp::Acceso(void* yo, MHD_Connection* conexion, const char* url, const char* metodo,
                                const char*, const char* datos, std::size_t* tamano, void** estado) {
    // The library keeps one pointer per request, null at the first call; Recibir may set it, and
    // it is stored back for the next call.
    auto* recepcion = static_cast<Recepcion*>(*estado);
    const MHD_Result resultado = static_cast<ServidorHttp*>(yo)->Recibir(conexion, url, metodo, datos, tamano, recepcion);
    *estado = recepcion;
    return resultado;
}

MHD_Result ServidorHttp::Recibir(MHD_Connection* conexion, const char* url, const char* metodo, const char* datos,
                                 std::size_t* tamano, Recepcion*& recepcion) {
    if (!recepcion) {
        recepcion = new Recepcion;
        if (auto rechazo = Admitir(conexion, *recepcion)) return Enviar(conexion, std::move(*rechazo));
        return MHD_YES;
    }
    if (*tamano > 0) {
        // A body sent in chunks has no declared length. Past the limit the rest is read and
        // dropped (the library answers only once the body is in), within the request's deadline.
        recepcion->excedido = recepcion->excedido || recepcion->cuerpo.size() + *tamano > ajustes_.tamanoMaximoCuerpo;
        if (recepcion->excedido) {
            std::string().swap(recepcion->cuerpo);
        } else {
            recepcion->cuerpo.append(datos, *tamano);
        }
        *tamano = 0;
        return MHD_YES;
    }
    if (recepcion->excedido) return Enviar(conexion, Cierre(413));
    if (recepcion->pendiente) {
        // Resumed: the answer is in.
        std::lock_guard<std::mutex> bloqueo(recepcion->pendiente->mutex);
        return Enviar(conexion, std::move(*recepcion->pendiente->respuesta));
    }
    MarcarLlegando(conexion, false);
    SolicitudHttp solicitud = Armar(conexion, url, metodo, *recepcion);
    if (solicitud.camino.empty()) return Enviar(conexion, rechazo_(400));
    return Despachar(conexion, std::move(solicitud), *recepcion);
}

std::optional<RespuestaHttp> ServidorHttp::Admitir(MHD_Connection* conexion, Recepcion& recepcion) {
    MarcarCabecera(conexion);
    const LargoDeclarado declarado = LargoDe(conexion);
    // With both a length and chunks, two parties can disagree on where the request ends.
    const bool tambienTrozos = declarado.largo && !Cabecera(conexion, MHD_HTTP_HEADER_TRANSFER_ENCODING).empty();
    if (!declarado.valido || tambienTrozos) return Cierre(400);
    recepcion.cliente = ClienteDe(conexion);
    if (ajustes_.confiarEnProxy) {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        const std::string grupo = GrupoCliente::De(recepcion.cliente);
        unsigned& enCurso = enCursoPorCliente_[grupo];
        if (ajustes_.conexionesPorCliente > 0 && enCurso >= ajustes_.conexionesPorCliente) return Cierre(429);
        ++enCurso;
        recepcion.ficha = std::make_unique<Ficha>(*this, grupo);  // gives it back
    }
    // A declared body over the limit is refused before any of it is read.
    if (declarado.largo.value_or(0) > ajustes_.tamanoMaximoCuerpo) return Cierre(413);
    return std::nullopt;
}

std::string ServidorHttp::ClienteDe(MHD_Connection* conexion) const {
    if (ajustes_.confiarEnProxy) {
        const std::string reenviado = Cabecera(conexion, "X-Forwarded-For");
        const std::string ultimo = DireccionCanonica(Texto::Recortar(reenviado.substr(reenviado.rfind(',') + 1)));
        if (!ultimo.empty()) return ultimo;
    }
    const MHD_ConnectionInfo* info = MHD_get_connection_info(conexion, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return info ? DireccionDe(info->client_addr) : "";
}

MHD_Result ServidorHttp::Despachar(MHD_Connection* conexion, SolicitudHttp solicitud, Recepcion& recepcion) {
    auto pendiente = std::make_shared<Pendiente>();
    pendiente->conexion = conexion;
    recepcion.pendiente = pendiente;
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        ++pendientes_;
    }
    manejador_(std::move(solicitud),
               Contestador([this, pendiente](RespuestaHttp r) { Entregar(*pendiente, std::move(r)); }, rechazo_(500)));
    std::unique_lock<std::mutex> bloqueo(pendiente->mutex);
    if (pendiente->respuesta) {
        RespuestaHttp respuesta = std::move(*pendiente->respuesta);
        bloqueo.unlock();
        return Enviar(conexion, std::move(respuesta));
    }
    // The lock is held until the connection is suspended, so an answer cannot resume it first.
    MHD_suspend_connection(conexion);
    pendiente->suspendida = true;
    return MHD_YES;
}

void ServidorHttp::Entregar(Pendiente& pendiente, RespuestaHttp respuesta) {
    {
        std::lock_guard<std::mutex> bloqueo(pendiente.mutex);
        pendiente.respuesta = std::move(respuesta);
        if (pendiente.suspendida) MHD_resume_connection(pendiente.conexion);
    }
}

SolicitudHttp ServidorHttp::Armar(MHD_Connection* conexion, const char* url, const char* metodo,
                                  Recepcion& recepcion) const {
    SolicitudHttp s;
    s.metodo = metodo;
    s.camino = Formulario::DecodificarCamino(url).value_or("");
    s.consulta = Consulta(conexion);
    s.autorizacion = Cabecera(conexion, MHD_HTTP_HEADER_AUTHORIZATION);
    s.tipoContenido = Cabecera(conexion, MHD_HTTP_HEADER_CONTENT_TYPE);
    s.cuerpo = std::move(recepcion.cuerpo);
    s.cliente = recepcion.cliente;
    return s;
}

RespuestaHttp ServidorHttp::Cierre(int codigo) const {
    RespuestaHttp r = rechazo_(codigo);
    r.cabeceras.emplace_back(MHD_HTTP_HEADER_CONNECTION, "close");
    return r;
}

MHD_Result ServidorHttp::Enviar(MHD_Connection* conexion, RespuestaHttp respuesta) const {
    // The body moves into the library's response and is freed with it: no copy of a picture.
    auto* cuerpo = new std::string(std::move(respuesta.cuerpo));
    MHD_Response* r = MHD_create_response_from_buffer_with_free_callback_cls(
        cuerpo->size(), cuerpo->data(), [](void* c) { delete static_cast<std::string*>(c); }, cuerpo);
    if (!r) {
        delete cuerpo;
        return MHD_NO;
    }
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, respuesta.tipo.c_str());
    // Ranges are never served: one answer is the whole body, once.
    MHD_add_response_header(r, MHD_HTTP_HEADER_ACCEPT_RANGES, "none");
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    if (tls_) MHD_add_response_header(r, "Strict-Transport-Security", "max-age=31536000");
    for (const auto& [nombre, valor] : respuesta.cabeceras) MHD_add_response_header(r, nombre.c_str(), valor.c_str());
    const MHD_Result resultado = MHD_queue_response(conexion, static_cast<unsigned>(respuesta.codigo), r);
    MHD_destroy_response(r);
    return resultado;
}

void ServidorHttp::Completada(void* yo, MHD_Connection* conexion, void** estado, MHD_RequestTerminationCode) {
    auto& servidor = *static_cast<ServidorHttp*>(yo);
    const std::unique_ptr<Recepcion> recepcion(static_cast<Recepcion*>(*estado));
    *estado = nullptr;
    if (recepcion && recepcion->pendiente) {
        // Counted until here, not until the answer was handed over, so a stop never closes a
        // connection whose answer is still on its way out.
        std::lock_guard<std::mutex> bloqueo(servidor.mutex_);
        --servidor.pendientes_;
        servidor.contestada_.notify_all();
    }
    // A kept-alive connection now waits for its next request, under a fresh deadline.
    servidor.MarcarLlegando(conexion, true);
}

void ServidorHttp::Notificar(void* yo, MHD_Connection* conexion, void**, MHD_ConnectionNotificationCode suceso) {
    auto& servidor = *static_cast<ServidorHttp*>(yo);
    std::lock_guard<std::mutex> bloqueo(servidor.mutex_);
    if (suceso == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(conexion, MHD_CONNECTION_INFO_CONNECTION_FD);
        const MHD_ConnectionInfo* cliente = MHD_get_connection_info(conexion, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        std::string grupo = cliente ? servidor.conexionesPorGrupo_.Abrir(DireccionDe(cliente->client_addr)) : "";
        servidor.vigiladas_[conexion] = {info ? info->connect_fd : -1, std::chrono::steady_clock::now(), true, false,
                                         std::move(grupo)};
    } else {
        // The library closes the socket only after this returns, so the watcher, which holds
        // the same lock while it shuts sockets down, never touches a descriptor reused since.
        const auto it = servidor.vigiladas_.find(conexion);
        if (it == servidor.vigiladas_.end()) return;
        if (!it->second.grupo.empty()) servidor.conexionesPorGrupo_.Cerrar(it->second.grupo);
        servidor.vigiladas_.erase(it);
    }
}

MHD_Result ServidorHttp::Aceptar(void* yo, const sockaddr* direccion, socklen_t) {
    auto& servidor = *static_cast<ServidorHttp*>(yo);
    std::lock_guard<std::mutex> bloqueo(servidor.mutex_);
    if (servidor.cerrando_) return MHD_NO;
    // Counted once the connection has started: accepts on other threads meanwhile may pass
    // the same check, so a group can go over by as many as there are connection threads.
    return servidor.conexionesPorGrupo_.Cabe(DireccionDe(direccion)) ? MHD_YES : MHD_NO;
}

void ServidorHttp::MarcarLlegando(MHD_Connection* conexion, bool llegando) {
    std::lock_guard<std::mutex> bloqueo(mutex_);
    auto it = vigiladas_.find(conexion);
    if (it == vigiladas_.end()) return;
    it->second.llegando = llegando;
    it->second.cabecera = !llegando;
    it->second.desde = std::chrono::steady_clock::now();
}

void ServidorHttp::MarcarCabecera(MHD_Connection* conexion) {
    std::lock_guard<std::mutex> bloqueo(mutex_);
    if (auto it = vigiladas_.find(conexion); it != vigiladas_.end()) it->second.cabecera = true;
}

void ServidorHttp::Vigilar() {
    const auto plazo = std::chrono::milliseconds(ajustes_.plazoSolicitudMs);
    const auto plazoCabecera = std::min(plazo, std::chrono::milliseconds(ajustes_.plazoCabeceraMs));
    const auto paso = std::max(std::chrono::milliseconds(20), plazoCabecera / 5);
    std::unique_lock<std::mutex> bloqueo(mutex_);
    while (!despertar_.wait_for(bloqueo, paso, [this] { return terminando_; })) {
        const Instante ahora = std::chrono::steady_clock::now();
        for (auto& [conexion, v] : vigiladas_) {
            if (!v.llegando || ahora - v.desde <= (v.cabecera ? plazo : plazoCabecera) || v.socket < 0) continue;
            // The event loop sees the connection end and closes it the usual way.
            ::shutdown(v.socket, SHUT_RDWR);
            v.llegando = false;
        }
    }
}

}  // namespace servicio
