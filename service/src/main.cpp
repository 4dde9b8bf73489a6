// telvarion-service: the local reference web service of the Telvarion app.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "service/src/Configuracion.h"
#include "service/src/Servicio.h"

namespace {

// Printed by --help and after a missing value or an unknown option. It is plain text: the defaults
// quoted here have to be kept equal to those of Configuracion by hand, and a new option needs both
// a line here and a branch in LeerOpciones.
constexpr const char* kAyuda = R"(Uso: telvarion-service [opciones]

  --host H          dirección en la que escucha (predeterminada: 127.0.0.1)
  --port P          puerto (predeterminado: 8787; 0 elige uno libre)
  --data DIR        carpeta de datos: telvarion.db, images/ y outbox/ (predeterminada: telvarion-datos)
  --database URI    guarda los datos en esa base PostgreSQL (postgresql://USUARIO@HOST:PUERTO/BASE
                    o cualquier cadena de conexión de libpq) en lugar de DIR/telvarion.db; la
                    contraseña va en la URI, en PGPASSWORD o en ~/.pgpass. Varias instancias
                    pueden compartirla si comparten también DIR/clave-servicio.bin
  --images DIR      carpeta de las imágenes servidas (predeterminada: DIR/images de --data)
  --admin-email E   correo del primer administrador (predeterminado: admin@telvarion.local)
  --smtp-url URL    envía el correo por SMTP (smtp://servidor:587 o smtps://servidor:465)
                    en lugar de dejarlo en DIR/outbox
  --smtp-insecure   permite SMTP sin TLS (solo para un servidor en la misma máquina): sin esta
                    opción, un servidor que no ofrece STARTTLS no recibe ningún correo
  --mail-from R     remitente de los correos (predeterminado: Telvarion <no-responder@telvarion.local>)
  --threads N       hilos que atienden las conexiones (predeterminado: 16)
  --tls-cert ARCHIVO, --tls-key ARCHIVO
                    sirve HTTPS con ese certificado (PEM, con su cadena) y su clave privada
  --max-connections N       conexiones abiertas en total (predeterminado: 1000)
  --max-per-client N        conexiones abiertas por dirección de cliente (predeterminado: 32)
  --request-timeout-ms N    plazo para que llegue una solicitud entera (predeterminado: 10000)
  --purge-days N    borra los registros sin verificar y los pedidos de recuperación con más
                    de N días (predeterminado: 7)
  --header-timeout-ms N     plazo para que llegue la cabecera de la solicitud (predeterminado: 3000)
  --hash-workers N  hilos que calculan las claves de las contraseñas (predeterminado: uno por núcleo)
  --hash-queue N    solicitudes que esperan una clave; con la cola llena se responde 503 (predeterminado: 512)
  --mail-queue N    correos en espera de salir; con la cola llena se responde 503 (predeterminado: 1000)
  --trust-proxy     toma la dirección del cliente del último valor de X-Forwarded-For cuando es
                    una dirección IP, y cuenta por ella sus límites, conexiones incluidas; solo
                    detrás de un proxy que la pone, o cualquiera elegiría bajo qué dirección
                    se cuentan sus límites
  --help            muestra esta ayuda

Variables de entorno:
  TELVARION_ADMIN_PASSWORD   contraseña del primer administrador; sin ella se genera una
                             y se muestra una sola vez
  TELVARION_SMTP_USER, TELVARION_SMTP_PASSWORD   credenciales del servidor SMTP
  CREDENTIALS_DIRECTORY      carpeta de credenciales de systemd: sus archivos admin-password y
                             smtp-password, si están, sustituyen a las dos contraseñas de arriba
)";

std::string Entorno(const char* nombre) {
    // getenv gives null for an unset variable, and a std::string cannot be built from null.
    // Callers therefore see unset and empty as the same thing.
    const char* valor = std::getenv(nombre);
    return valor ? valor : "";
}

// A secret handed over by systemd (LoadCredential=) when the unit gives one, otherwise from the
// environment, so it never appears on a command line. A trailing line end is not part of it.
std::string Secreto(const char* credencial, const char* variable) {
    const std::string carpeta = Entorno("CREDENTIALS_DIRECTORY");
    if (!carpeta.empty()) {
        std::ifstream archivo(std::filesystem::path(carpeta) / credencial, std::ios::binary);
        std::string valor;
        // With NUL as the delimiter, getline takes a whole text file, inner line ends included. A
        // missing or zero-length file makes it fail, so the environment variable is used instead;
        // a file holding only a line end succeeds and gives an empty secret that replaces the
        // variable.
        if (archivo && std::getline(archivo, valor, '\0')) {
            while (!valor.empty() && (valor.back() == '\n' || valor.back() == '\r')) valor.pop_back();
            return valor;
        }
    }
    return Entorno(variable);
}

// Fills the configuration from the command line; nullopt (after printing why) when it is wrong.
std::optional<servicio::Configuracion> LeerOpciones(int argc, char** argv) {
    // Fields that no option names keep the defaults of Configuracion, and a repeated option keeps
    // its last value.
    servicio::Configuracion c;
    for (int i = 1; i < argc; ++i) {
        const std::string opcion = argv[i];
        if (opcion == "--help") {
            std::fputs(kAyuda, stdout);
            std::exit(0);
        }
        // The two switches take no value, so they are handled before the check for a following
        // argument; otherwise one at the end of the line would be refused as lacking its value.
        if (opcion == "--trust-proxy") {
            c.http.confiarEnProxy = true;
            continue;
        }
        if (opcion == "--smtp-insecure") {
            c.smtp.inseguro = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "Falta el valor de %s.\n%s", opcion.c_str(), kAyuda);
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, and ++i keeps the loop
        // from reading it again as an option: "--host --port" sets the host to "--port".
        const std::string valor = argv[++i];
        try {
            // Text values are stored as given; numeric ones go through the std::sto functions,
            // which throw when no number can be read or it does not fit their type. Days become
            // seconds for the purge age: --purge-days 7 gives 7 * 24 * 3600 = 604800.
            if (opcion == "--host") c.http.host = valor;
            else if (opcion == "--port") c.http.puerto = std::stoi(valor);
            else if (opcion == "--data") c.carpetaDatos = valor;
            else if (opcion == "--database") c.baseDatos = valor;
            else if (opcion == "--images") c.carpetaImagenes = valor;
            else if (opcion == "--admin-email") c.correoAdministrador = valor;
            else if (opcion == "--smtp-url") c.smtp.url = valor;
            else if (opcion == "--mail-from") c.remitente = valor;
            else if (opcion == "--threads") c.http.hilos = static_cast<unsigned>(std::stoul(valor));
            else if (opcion == "--tls-cert") c.http.certificado = valor;
            else if (opcion == "--tls-key") c.http.clave = valor;
            else if (opcion == "--max-connections") c.http.conexionesMaximas = static_cast<unsigned>(std::stoul(valor));
            else if (opcion == "--max-per-client") c.http.conexionesPorCliente = static_cast<unsigned>(std::stoul(valor));
            else if (opcion == "--purge-days") c.limites.edadPurga = std::stoll(valor) * 24 * 3600;
            else if (opcion == "--request-timeout-ms") c.http.plazoSolicitudMs = static_cast<unsigned>(std::stoul(valor));
            else if (opcion == "--header-timeout-ms") c.http.plazoCabeceraMs = static_cast<unsigned>(std::stoul(valor));
            else if (opcion == "--hash-workers") c.trabajadoresHash = static_cast<unsigned>(std::stoul(valor));
            else if (opcion == "--hash-queue") c.colaHash = std::stoul(valor);
            else if (opcion == "--mail-queue") c.colaCorreo = std::stoul(valor);
            else {
                std::fprintf(stderr, "Opción desconocida: %s\n%s", opcion.c_str(), kAyuda);
                return std::nullopt;
            }
        } catch (const std::exception&) {
            // Both std::invalid_argument (a port of "abc") and std::out_of_range (a port of
            // 99999999999) land here.
            std::fprintf(stderr, "El valor de %s no es un número válido: %s\n", opcion.c_str(), valor.c_str());
            return std::nullopt;
        }
    }
    // True when exactly one of the two is empty. The check waits for the end of the loop because
    // the pair may come in either order.
    if (c.http.certificado.empty() != c.http.clave.empty()) {
        std::fprintf(stderr, "--tls-cert y --tls-key van juntos.\n");
        return std::nullopt;
    }
    // stoi accepts any int, so -1 or 70000 gets this far and is refused here; 0 passes and asks
    // for a free port.
    if (c.http.puerto < 0 || c.http.puerto > 65535) {
        std::fprintf(stderr, "El puerto debe estar entre 0 y 65535.\n");
        return std::nullopt;
    }
    // Either password may come from a credential file, but the SMTP user comes only from the
    // environment.
    c.contrasenaAdministrador = Secreto("admin-password", "TELVARION_ADMIN_PASSWORD");
    c.smtp.usuario = Entorno("TELVARION_SMTP_USER");
    c.smtp.contrasena = Secreto("smtp-password", "TELVARION_SMTP_PASSWORD");
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    auto configuracion = LeerOpciones(argc, argv);
    // Status 2 means a wrong command line, 1 an exception while starting or running, and 0 an
    // orderly stop or --help.
    if (!configuracion) return 2;
    // The server's threads inherit this mask, so SIGINT and SIGTERM reach only sigwait below
    // and the service stops cleanly, finishing the requests under way.
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);
    // Writing to a connection the other end has closed then returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // What the messages below need is copied now, because the configuration is moved into the
        // service and its contents cannot be relied on afterwards.
        const std::string host = configuracion->http.host;
        const char* esquema = configuracion->http.certificado.empty() ? "http" : "https";
        const std::string correoAdministrador = configuracion->correoAdministrador;
        const auto carpeta = std::filesystem::absolute(configuracion->carpetaDatos);
        const bool porSmtp = !configuracion->smtp.url.empty();
        servicio::Servicio servicio(std::move(*configuracion));
        // Shown before Iniciar, so the password is not lost if listening fails: stdout is still
        // flushed when main returns.
        if (auto contrasena = servicio.TomarContrasenaInicial()) {
            std::printf("Contraseña inicial del administrador %s: %s (se muestra una sola vez; guárdala)\n",
                        correoAdministrador.c_str(), contrasena->c_str());
        }
        const int puerto = servicio.Iniciar();
        // The port printed is the one Iniciar returned, which matters when 0 was asked for. The
        // temporary path behind c_str lasts until printf returns.
        std::printf("telvarion-service escuchando en %s://%s:%d (datos: %s; correo: %s)\n", esquema, host.c_str(), puerto,
                    servicio.DescripcionBase().c_str(), porSmtp ? "SMTP" : (carpeta / "outbox").c_str());
        // stdout is fully buffered when it is a pipe or a file, and this thread is about to block,
        // so without the flush the address could stay unseen until the service stops.
        std::fflush(stdout);
        int senal = 0;
        // sigwait needs the signals blocked, as they are since before the service was built. One
        // that arrived during startup stays pending and is taken here at once.
        sigwait(&senales, &senal);
        std::printf("Deteniendo telvarion-service...\n");
        std::fflush(stdout);
        servicio.Detener();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "telvarion-service no pudo arrancar: %s\n", e.what());
        return 1;
    }
    return 0;
}
