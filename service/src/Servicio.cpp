/*
 * Builds the service from its configuration and takes each request from raw HTTP to a logged
 * answer. Atender answers pictures and unknown paths on the calling thread, while "/api/" requests
 * are decoded, routed and then driven by Seguir, which runs cheap steps in place and queues slow
 * ones on the hash or mail pool until an answer is final. A shared Tramite keeps the request and
 * its reply callback alive across those threads. Standard exceptions thrown by routes or steps
 * become answers through Rescatar.
 */
#include "service/src/Servicio.h"

#include <fcntl.h>
#include <sodium.h>

#include <stdexcept>

#include "service/src/mail/BuzonSalida.h"
#include "service/src/storage/BaseNoDisponible.h"
#include "service/src/storage/Esquema.h"
#include "service/src/accounts/MemoriaHash.h"
#include "service/src/storage/postgres/BasePostgres.h"
#include "service/src/storage/sqlite/BaseSqlite.h"
#include "service/src/mail/CarteroSmtp.h"
#include "service/src/common/DescriptorArchivo.h"
#include "service/src/demo/PrimerArranque.h"
#include "service/src/common/RelojSistema.h"
#include "service/src/common/Texto.h"
#include "service/src/http/ServidorHttp.h"

namespace servicio {

namespace {

// The same choice serves folder creation, first-start seeding and the picture server, so all three
// agree on one folder.
std::filesystem::path CarpetaImagenes(const Configuracion& c) {
    return c.carpetaImagenes.empty() ? c.carpetaDatos / "images" : c.carpetaImagenes;
}

std::unique_ptr<BaseDatos> AbrirBase(const Configuracion& c) {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and a second Servicio in one process can start.
    if (sodium_init() < 0) throw std::runtime_error("No se pudo iniciar libsodium.");
    // Only a folder made here is narrowed to its owner: pointing --data at an existing folder
    // must not change who can read it.
    if (std::filesystem::create_directories(c.carpetaDatos)) {
        // This replaces the mode with 0700, dropping whatever the umask had left to group and
        // others.
        std::filesystem::permissions(c.carpetaDatos, std::filesystem::perms::owner_all);
    }
    // Must follow the step above: the default images folder lies inside the data folder, and
    // creating it first would make the data folder look as if it already existed, leaving its mode
    // unnarrowed.
    std::filesystem::create_directories(CarpetaImagenes(c));
    // SQLite gives its -wal and -shm files the database's own mode, so creating the file 0600
    // keeps the password hashes to the owner whatever the umask.
    std::unique_ptr<BaseDatos> base;
    if (c.baseDatos.empty()) {
        const auto archivo = c.carpetaDatos / "telvarion.db";
        // Without O_TRUNC an existing database keeps its content, and the 0600 mode applies only
        // when the file is created here.
        DescriptorArchivo(::open(archivo.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        base = std::make_unique<BaseSqlite>(archivo);
    } else {
        base = std::make_unique<BasePostgres>(c.baseDatos);
    }
    // Before anything else uses it: the mail queue's thread reads it from the start.
    Esquema::Migrar(*base);
    return base;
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
    // The loop variable is unsigned so that UTF-8 bytes from 0x80 up pass through unchanged; as
    // negative chars they would fall below 0x20 and be escaped. A newline, 0x0A, splits into 0 and
    // A and comes out as the four characters \x0A.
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

// Only the text is lowered, so the prefix must be passed in lowercase: "BEARER abc" matches
// "bearer ", but nothing would match "Bearer ".
bool EmpiezaSinMayusculas(std::string_view texto, std::string_view prefijo) {
    return texto.size() >= prefijo.size() && Texto::MinusculasAscii(texto.substr(0, prefijo.size())) == prefijo;
}

// Also given to the HTTP server in Iniciar, so errors it raises itself have the same JSON shape as
// those of the routes. Codes without a case keep their number and get a general message.
Respuesta RespuestaDeError(int codigo) {
    switch (codigo) {
    case 404: return Respuesta::NoEncontrado("Esa dirección no existe en el servicio.");
    case 413: return Respuesta(413, "DATOS_INVALIDOS", "La solicitud es demasiado grande.");
    case 429:
        return Respuesta(429, "BLOQUEADO",
                         "Hay demasiadas conexiones abiertas desde tu red. Inténtalo de nuevo en unos segundos.");
    case 414: return Respuesta(414, "DATOS_INVALIDOS", "La dirección de la solicitud es demasiado larga.");
    case 500: return Respuesta::ErrorInterno();
    default: return Respuesta(codigo, "SOLICITUD_INVALIDA", "La solicitud no se pudo entender.");
    }
}

RespuestaHttp Escribir(const Respuesta& respuesta) {
    RespuestaHttp r{respuesta.CodigoHttp(), "application/json; charset=utf-8", respuesta.Cuerpo(),
                    {{"Cache-Control", "no-store"}}};
    // HTTP requires a 401 to name the scheme it expects, here the one Decodificar reads.
    if (respuesta.CodigoHttp() == 401) r.cabeceras.emplace_back("WWW-Authenticate", "Bearer");
    if (respuesta.Reintento() > 0) r.cabeceras.emplace_back("Retry-After", std::to_string(respuesta.Reintento()));
    return r;
}

const char* NombreDe(Carril carril) { return carril == Carril::Hash ? "contraseñas" : "correo"; }

}  // namespace

// Members are built in the order the header declares them, and that order carries dependencies:
// AbrirBase creates the data folder before the key file is loaded from it, and contexto_ binds
// references to parts that must already exist. The configuration is moved first, so everything
// after it reads configuracion_ and not the emptied parameter.
Servicio::Servicio(Configuracion configuracion)
    : configuracion_(std::move(configuracion)),
      bitacora_(configuracion_.registro),
      reloj_(RelojDe(configuracion_)),
      base_(AbrirBase(configuracion_)),
      secretos_(Secretos::CargarOCrear(configuracion_.carpetaDatos / "clave-servicio.bin")),
      contrasenas_(configuracion_.costeHash),
      cartero_(CrearCartero(configuracion_, *reloj_, bitacora_)),
      hashes_(configuracion_.trabajadoresHash, configuracion_.colaHash, kCortesiaHash,
              [] { return std::make_unique<MemoriaHash>(); }),
      correos_(configuracion_.trabajadoresCorreo, configuracion_.colaCorreo),
      diferido_(correos_, *cartero_, *base_, *reloj_, bitacora_),
      sesiones_(*base_, secretos_, *reloj_, configuracion_.limites),
      codigos_(*base_, *cartero_, secretos_, *reloj_, configuracion_.limites),
      limitador_(*reloj_, configuracion_.limites),
      tasa_(*base_, *reloj_),
      contexto_{*base_,  *reloj_,   configuracion_.limites, secretos_, contrasenas_, sesiones_,
                codigos_, limitador_, tasa_,                  diferido_, bitacora_},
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

// The server's handler calls back into this object, so it has to stop while the routes, pools and
// database are still whole.
Servicio::~Servicio() { Detener(); }

std::optional<std::string> Servicio::TomarContrasenaInicial() {
    // Moving out of the optional would leave it engaged with an empty string; the exchange makes a
    // second call return nothing.
    return std::exchange(contrasenaInicial_, std::nullopt);
}

int Servicio::Iniciar() {
    // Detener clears servidor_, so starting again after a stop is allowed; only a second start
    // while listening throws.
    if (servidor_) throw std::logic_error("El servicio ya está escuchando.");
    servidor_ = std::make_unique<ServidorHttp>(
        configuracion_.http, [this](SolicitudHttp s, Contestador c) { Atender(std::move(s), std::move(c)); },
        [](int codigo) { return Escribir(RespuestaDeError(codigo)); }, bitacora_);
    return servidor_->Puerto();
}

void Servicio::Detener() { servidor_.reset(); }

void Servicio::EsperarCorreos() { diferido_.Esperar(); }

// The path must already begin with "/api/", which Atender checks, because the prefix is cut off by
// length: "/api/login" becomes "login". Nothing returned means success; after a refusal the
// Peticion may be half filled and must not be routed.
std::optional<Respuesta> Servicio::Decodificar(const SolicitudHttp& q, Peticion& p) {
    p.metodo = q.metodo;
    p.ruta = q.camino.substr(std::string_view("/api/").size());
    p.cliente = q.cliente;
    if (q.consulta) {
        auto consulta = Formulario::Leer(*q.consulta);
        if (!consulta) return Respuesta::DatosInvalidos("La dirección trae datos mal formados.");
        p.consulta = std::move(*consulta);
    }
    // A missing header or another scheme is not refused here; the request goes on without a token
    // and the router decides on access.
    if (EmpiezaSinMayusculas(q.autorizacion, "bearer ")) p.token = Texto::Recortar(q.autorizacion.substr(7));
    // A GET body is ignored, and an empty body needs no Content-Type. The type is matched by
    // prefix so that a trailing "; charset=utf-8" is accepted.
    if (q.metodo != "GET" && !q.cuerpo.empty()) {
        if (!EmpiezaSinMayusculas(q.tipoContenido, "application/x-www-form-urlencoded")) {
            return Respuesta(415, "DATOS_INVALIDOS", "Los datos deben llegar como un formulario.");
        }
        auto formulario = Formulario::Leer(q.cuerpo);
        if (!formulario) return Respuesta::DatosInvalidos("El formulario llegó dañado o incompleto.");
        p.formulario = std::move(*formulario);
    }
    // The app sends updates and deletions as POST with the real method in `_method`.
    if (const std::string* metodo = p.formulario.Campo("_method"); metodo && q.metodo == "POST") {
        if (*metodo != "PUT" && *metodo != "DELETE") {
            return Respuesta::DatosInvalidos("El método pedido no es válido.");
        }
        // Only the routed method changes. The log reads the original request, so an update sent
        // this way is still logged as POST.
        p.metodo = *metodo;
    }
    return std::nullopt;
}

// One request under "/api/" on its way through the pools.
struct Servicio::Tramite {
    SolicitudHttp solicitud;
    Peticion peticion;
    Contestador contestador;
};

// The query, body and Authorization header are left out, which keeps passwords and tokens sent
// there from the log.
void Servicio::Anotar(const SolicitudHttp& q, int codigo) const {
    bitacora_.Escribir(q.metodo + " " + Imprimible(q.camino) + " " + std::to_string(codigo));
}

void Servicio::Atender(SolicitudHttp q, Contestador contestador) const {
    if (q.camino.starts_with("/api/")) return AtenderApi(std::move(q), std::move(contestador));
    RespuestaHttp r;
    try {
        if (q.camino.starts_with("/Images/") && (q.metodo == "GET" || q.metodo == "HEAD")) {
            r = ServirImagen(q);
        } else {
            r = Escribir(RespuestaDeError(404));
        }
    } catch (const std::exception&) {
        r = Escribir(Rescatar(q));
    }
    Anotar(q, r.codigo);
    contestador(std::move(r));
}

void Servicio::AtenderApi(SolicitudHttp q, Contestador contestador) const {
    auto tramite = std::make_shared<Tramite>(Tramite{std::move(q), Peticion{}, std::move(contestador)});
    if (auto rechazo = Decodificar(tramite->solicitud, tramite->peticion)) {
        return Contestar(*tramite, Escribir(*rechazo));
    }
    // The route lookup and its access check are cheap; the route's own work may not be.
    Avance inicio(Respuesta::ErrorInterno());
    // The value set above is only a placeholder, replaced on both paths. A failure becomes an
    // Avance too, so Seguir answers it like any other outcome.
    try {
        inicio = enrutador_.Atender(tramite->peticion);
    } catch (const std::exception&) {
        inicio = Rescatar(tramite->solicitud);
    }
    Seguir(std::move(tramite), std::move(inicio));
}

// Runs one step and returns what follows it. It also runs on pool workers, where catching here
// means a failed step still answers its client.
Avance Servicio::Dar(const Tramite& t, const Avance& avance) const {
    try {
        return avance.Dar();
    } catch (const std::exception&) {
        return Rescatar(t.solicitud);
    }
}

Respuesta Servicio::Rescatar(const SolicitudHttp& q) const {
    const std::string donde = q.metodo + " " + Imprimible(q.camino);
    try {
        // Rethrows the exception the caller is handling to sort it by type; with none active this
        // would end the process. The specific handler must stay first, since the general one would
        // catch it as well. Details go to the log, and the client gets only the fixed answer.
        throw;
    } catch (const BaseNoDisponible& e) {
        bitacora_.Escribir("Base de datos no disponible en " + donde + ": " + e.what());
        return Respuesta::NoDisponible();
    } catch (const std::exception& e) {
        bitacora_.Escribir("Error interno en " + donde + ": " + e.what());
        return Respuesta::ErrorInterno();
    }
}

void Servicio::Seguir(std::shared_ptr<Tramite> tramite, Avance avance) const {
    while (!avance.Terminado() && avance.Siguiente() == Carril::Conexion) avance = Dar(*tramite, avance);
    if (avance.Terminado()) return Contestar(*tramite, Escribir(avance.Final()));
    // The lane and the reserved place are read before avance is moved into the task below.
    const Carril carril = avance.Siguiente();
    const std::shared_ptr<Cuadrilla::Plaza> plaza = avance.Reservada();
    // The worker runs the slow step and then re-enters Seguir itself, so for a hash step followed
    // by a connection step both run on that worker, which also answers. The tramite is copied, not
    // moved, because a refusal below still needs it.
    Cuadrilla::Tarea tarea([this, tramite, avance = std::move(avance)] { Seguir(tramite, Dar(*tramite, avance)); });
    // A step that already holds a place in a queue uses it and skips the refusal below.
    if (plaza) return std::move(*plaza).Encargar(std::move(tarea));
    Cuadrilla& cuadrilla = carril == Carril::Hash ? hashes_ : correos_;
    if (!cuadrilla.Encargar(std::move(tarea))) {
        // Refused at once: a queue that grew without bound would only answer later, and worse.
        bitacora_.Escribir(std::string("Cola de ") + NombreDe(carril) + " llena");
        Contestar(*tramite, Escribir(Respuesta::Ocupado()));
    }
}

void Servicio::Contestar(Tramite& tramite, RespuestaHttp respuesta) const {
    Anotar(tramite.solicitud, respuesta.codigo);
    tramite.contestador(std::move(respuesta));
}

RespuestaHttp Servicio::ServirImagen(const SolicitudHttp& q) const {
    std::optional<Respuesta> rechazo;
    auto archivo = imagenes_.Leer(q.camino.substr(std::string_view("/Images/").size()), rechazo);
    // Relies on Leer having filled rechazo whenever it returns no file.
    if (!archivo) return Escribir(*rechazo);
    // Unlike API answers, pictures may be cached, so a replaced one can appear stale for up to
    // five minutes.
    return {200, std::move(archivo->tipo), std::move(archivo->contenido), {{"Cache-Control", "public, max-age=300"}}};
}

}  // namespace servicio
