#include "service/src/Servicio.h"

#include <fcntl.h>
#include <httplib.h>
#include <sodium.h>
#include <sys/socket.h>

#include <stdexcept>

#include "service/src/mail/BuzonSalida.h"
#include "service/src/mail/CarteroSmtp.h"
#include "service/src/common/DescriptorArchivo.h"
#include "service/src/demo/PrimerArranque.h"
#include "service/src/common/RelojSistema.h"
#include "service/src/common/Texto.h"

namespace servicio {

namespace {

std::filesystem::path CarpetaImagenes(const Configuracion& c) { return c.carpetaDatos / "images"; }

std::unique_ptr<BaseDatos> AbrirCarpeta(const Configuracion& c) {
    if (sodium_init() < 0) throw std::runtime_error("No se pudo iniciar libsodium.");
    // Only a folder made here is narrowed to its owner: pointing --data at an existing folder
    // must not change who can read it.
    if (std::filesystem::create_directories(c.carpetaDatos)) {
        std::filesystem::permissions(c.carpetaDatos, std::filesystem::perms::owner_all);
    }
    std::filesystem::create_directories(CarpetaImagenes(c));
    // SQLite gives its -wal and -shm files the database's own mode, so creating the file 0600
    // keeps the password hashes to the owner whatever the umask.
    const auto archivo = c.carpetaDatos / "telvarion.db";
    DescriptorArchivo(::open(archivo.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    return std::make_unique<BaseDatos>(archivo);
}

std::shared_ptr<const Reloj> RelojDe(const Configuracion& c) {
    return c.reloj ? c.reloj : std::make_shared<RelojSistema>();
}

std::unique_ptr<Cartero> CrearCartero(const Configuracion& c, const Reloj& reloj, const Bitacora& bitacora) {
    if (!c.smtp.url.empty()) return std::make_unique<CarteroSmtp>(c.smtp, c.remitente, reloj, bitacora);
    return std::make_unique<BuzonSalida>(c.carpetaDatos / "outbox", c.remitente, reloj, bitacora);
}

// Paths in the log are made printable, so a crafted path cannot forge log lines.
std::string Imprimible(std::string_view texto) {
    std::string resultado;
    for (unsigned char c : texto) {
        if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            resultado += "\\x";
            resultado += kHex[c >> 4];
            resultado += kHex[c & 0xF];
        } else {
            resultado += static_cast<char>(c);
        }
    }
    return resultado;
}

bool EmpiezaSinMayusculas(std::string_view texto, std::string_view prefijo) {
    return texto.size() >= prefijo.size() && Texto::MinusculasAscii(texto.substr(0, prefijo.size())) == prefijo;
}

Respuesta RespuestaDeError(int codigo) {
    switch (codigo) {
    case 404: return Respuesta::NoEncontrado("Esa dirección no existe en el servicio.");
    case 413: return Respuesta(413, "DATOS_INVALIDOS", "La solicitud es demasiado grande.");
    case 414: return Respuesta(414, "DATOS_INVALIDOS", "La dirección de la solicitud es demasiado larga.");
    case 500: return Respuesta::ErrorInterno();
    default: return Respuesta(codigo, "SOLICITUD_INVALIDA", "La solicitud no se pudo entender.");
    }
}

}  // namespace

Servicio::Servicio(Configuracion configuracion)
    : configuracion_(std::move(configuracion)),
      bitacora_(configuracion_.registro),
      reloj_(RelojDe(configuracion_)),
      base_(AbrirCarpeta(configuracion_)),
      secretos_(Secretos::CargarOCrear(configuracion_.carpetaDatos / "clave-servicio.bin")),
      contrasenas_(configuracion_.costeHash, configuracion_.hashesSimultaneos),
      cartero_(CrearCartero(configuracion_, *reloj_, bitacora_)),
      sesiones_(*base_, secretos_, *reloj_, configuracion_.limites),
      codigos_(*base_, *cartero_, secretos_, *reloj_, configuracion_.limites),
      limitador_(*reloj_, configuracion_.limites),
      contexto_{*base_, *reloj_, configuracion_.limites, secretos_, contrasenas_,
                sesiones_, codigos_, limitador_, bitacora_},
      cuentas_(contexto_),
      recuperacion_(contexto_),
      perfil_(contexto_),
      progreso_(contexto_),
      personajes_(contexto_),
      lugares_(contexto_),
      usuarios_(contexto_),
      enrutador_([this](std::string_view token) { return sesiones_.Validar(token); }),
      imagenes_(CarpetaImagenes(configuracion_)) {
    contrasenaInicial_ =
        PrimerArranque::Preparar(*base_, contrasenas_, *reloj_, configuracion_, CarpetaImagenes(configuracion_));
    cuentas_.Registrar(enrutador_);
    recuperacion_.Registrar(enrutador_);
    perfil_.Registrar(enrutador_);
    progreso_.Registrar(enrutador_);
    personajes_.Registrar(enrutador_);
    lugares_.Registrar(enrutador_);
    usuarios_.Registrar(enrutador_);
}

Servicio::~Servicio() { Detener(); }

std::optional<std::string> Servicio::TomarContrasenaInicial() {
    return std::exchange(contrasenaInicial_, std::nullopt);
}

void Servicio::Configurar() {
    httplib::Server& s = *servidor_;
    const unsigned hilos = std::max(2u, configuracion_.hilos);
    s.new_task_queue = [hilos] { return new httplib::ThreadPool(hilos); };
    s.set_payload_max_length(configuracion_.tamanoMaximoSolicitud);
    s.set_read_timeout(10);
    s.set_write_timeout(10);
    s.set_keep_alive_max_count(1000);
    s.set_keep_alive_timeout(5);
    s.set_tcp_nodelay(true);
    // SO_REUSEADDR only: a second service started on a port in use must fail, not share it.
    s.set_socket_options([this](socket_t socket) {
        int si = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
        socketEscucha_ = socket;
    });
    const auto api = [this](const httplib::Request& q, httplib::Response& r) { Atender(q, r); };
    s.Get(R"(/api/(.*))", api);
    s.Post(R"(/api/(.*))", api);
    s.Put(R"(/api/(.*))", api);
    s.Delete(R"(/api/(.*))", api);
    s.Get(R"(/Images/(.*))", [this](const httplib::Request& q, httplib::Response& r) { ServirImagen(q, r); });
    // Methods httplib knows but nothing here serves answer like an unknown route.
    const auto ninguna = [](const httplib::Request&, httplib::Response& r) { Escribir(RespuestaDeError(404), r); };
    s.Patch(".*", ninguna);
    s.Options(".*", ninguna);
    // Whatever httplib answers by itself (unknown paths, oversized bodies, broken requests)
    // still gets one JSON object.
    s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& r) {
        if (r.body.empty()) Escribir(RespuestaDeError(r.status), r);
        return httplib::Server::HandlerResponse::Handled;
    }));
    s.set_exception_handler([this](const httplib::Request& q, httplib::Response& r, std::exception_ptr error) {
        std::string causa = "desconocida";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            causa = e.what();
        } catch (...) {
        }
        bitacora_.Escribir("Error interno en " + q.method + " " + Imprimible(q.path) + ": " + causa);
        Escribir(Respuesta::ErrorInterno(), r);
    });
    s.set_logger([this](const httplib::Request& q, const httplib::Response& r) {
        bitacora_.Escribir(q.method + " " + Imprimible(q.path) + " " + std::to_string(r.status));
    });
}

int Servicio::Iniciar() {
    if (servidor_) throw std::logic_error("El servicio ya está escuchando.");
    servidor_ = std::make_unique<httplib::Server>();
    Configurar();
    int puerto = configuracion_.puerto;
    const bool enlazado = puerto == 0 ? (puerto = servidor_->bind_to_any_port(configuracion_.host)) > 0
                                      : servidor_->bind_to_port(configuracion_.host, puerto);
    if (!enlazado) {
        servidor_.reset();
        throw std::runtime_error("No se pudo escuchar en " + configuracion_.host + ":" +
                                 std::to_string(configuracion_.puerto));
    }
    // httplib listens with a backlog of 5; a burst of clients (a class arriving at the park)
    // would see refused or reset connections, so the queue is widened to the system's limit.
    ::listen(socketEscucha_, SOMAXCONN);
    hilo_ = std::thread([this] { servidor_->listen_after_bind(); });
    return puerto;
}

void Servicio::Detener() {
    if (!servidor_) return;
    servidor_->stop();
    if (hilo_.joinable()) hilo_.join();
    servidor_.reset();
}

std::optional<Respuesta> Servicio::Decodificar(const httplib::Request& q, Peticion& p) const {
    p.metodo = q.method;
    p.ruta = q.matches[1].str();
    const std::size_t interrogacion = q.target.find('?');
    if (interrogacion != std::string::npos) {
        auto consulta = Formulario::Leer(std::string_view(q.target).substr(interrogacion + 1));
        if (!consulta) return Respuesta::DatosInvalidos("La dirección trae datos mal formados.");
        p.consulta = std::move(*consulta);
    }
    const std::string autorizacion = q.get_header_value("Authorization");
    if (EmpiezaSinMayusculas(autorizacion, "bearer ")) p.token = Texto::Recortar(autorizacion.substr(7));
    if (q.method != "GET" && !q.body.empty()) {
        if (!EmpiezaSinMayusculas(q.get_header_value("Content-Type"), "application/x-www-form-urlencoded")) {
            return Respuesta(415, "DATOS_INVALIDOS", "Los datos deben llegar como un formulario.");
        }
        auto formulario = Formulario::Leer(q.body);
        if (!formulario) return Respuesta::DatosInvalidos("El formulario llegó dañado o incompleto.");
        p.formulario = std::move(*formulario);
    }
    // The app sends updates and deletions as POST with the real method in `_method`.
    if (const std::string* metodo = p.formulario.Campo("_method"); metodo && q.method == "POST") {
        if (*metodo != "PUT" && *metodo != "DELETE") {
            return Respuesta::DatosInvalidos("El método pedido no es válido.");
        }
        p.metodo = *metodo;
    }
    return std::nullopt;
}

void Servicio::Atender(const httplib::Request& q, httplib::Response& r) const {
    Peticion peticion;
    if (auto rechazo = Decodificar(q, peticion)) {
        Escribir(*rechazo, r);
        return;
    }
    Escribir(enrutador_.Atender(peticion), r);
}

void Servicio::ServirImagen(const httplib::Request& q, httplib::Response& r) const {
    std::optional<Respuesta> rechazo;
    auto archivo = imagenes_.Leer(q.matches[1].str(), rechazo);
    if (!archivo) {
        Escribir(*rechazo, r);
        return;
    }
    r.status = 200;
    r.set_header("X-Content-Type-Options", "nosniff");
    r.set_header("Cache-Control", "public, max-age=300");
    r.set_content(std::move(archivo->contenido), archivo->tipo.c_str());
}

void Servicio::Escribir(const Respuesta& respuesta, httplib::Response& destino) {
    destino.status = respuesta.CodigoHttp();
    destino.set_header("Cache-Control", "no-store");
    if (respuesta.CodigoHttp() == 401) destino.set_header("WWW-Authenticate", "Bearer");
    destino.set_content(respuesta.Cuerpo(), "application/json; charset=utf-8");
}

}  // namespace servicio
