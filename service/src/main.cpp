// telvarion-service: the local reference web service of the Telvarion app.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "service/src/Configuracion.h"
#include "service/src/Servicio.h"

namespace {

constexpr const char* kAyuda = R"(Uso: telvarion-service [opciones]

  --host H          dirección en la que escucha (predeterminada: 127.0.0.1)
  --port P          puerto (predeterminado: 8787; 0 elige uno libre)
  --data DIR        carpeta de datos: telvarion.db, images/ y outbox/ (predeterminada: telvarion-datos)
  --admin-email E   correo del primer administrador (predeterminado: admin@telvarion.local)
  --smtp-url URL    envía el correo por SMTP (smtp://servidor:587 o smtps://servidor:465)
                    en lugar de dejarlo en DIR/outbox
  --mail-from R     remitente de los correos (predeterminado: Telvarion <no-responder@telvarion.local>)
  --threads N       conexiones atendidas a la vez (predeterminado: 64)
  --help            muestra esta ayuda

Variables de entorno:
  TELVARION_ADMIN_PASSWORD   contraseña del primer administrador; sin ella se genera una
                             y se muestra una sola vez
  TELVARION_SMTP_USER, TELVARION_SMTP_PASSWORD   credenciales del servidor SMTP
)";

std::string Entorno(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? valor : "";
}

// Fills the configuration from the command line; nullopt (after printing why) when it is wrong.
std::optional<servicio::Configuracion> LeerOpciones(int argc, char** argv) {
    servicio::Configuracion c;
    for (int i = 1; i < argc; ++i) {
        const std::string opcion = argv[i];
        if (opcion == "--help") {
            std::fputs(kAyuda, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "Falta el valor de %s.\n%s", opcion.c_str(), kAyuda);
            return std::nullopt;
        }
        const std::string valor = argv[++i];
        try {
            if (opcion == "--host") c.host = valor;
            else if (opcion == "--port") c.puerto = std::stoi(valor);
            else if (opcion == "--data") c.carpetaDatos = valor;
            else if (opcion == "--admin-email") c.correoAdministrador = valor;
            else if (opcion == "--smtp-url") c.smtp.url = valor;
            else if (opcion == "--mail-from") c.remitente = valor;
            else if (opcion == "--threads") c.hilos = static_cast<unsigned>(std::stoul(valor));
            else {
                std::fprintf(stderr, "Opción desconocida: %s\n%s", opcion.c_str(), kAyuda);
                return std::nullopt;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "El valor de %s no es un número válido: %s\n", opcion.c_str(), valor.c_str());
            return std::nullopt;
        }
    }
    if (c.puerto < 0 || c.puerto > 65535) {
        std::fprintf(stderr, "El puerto debe estar entre 0 y 65535.\n");
        return std::nullopt;
    }
    c.contrasenaAdministrador = Entorno("TELVARION_ADMIN_PASSWORD");
    c.smtp.usuario = Entorno("TELVARION_SMTP_USER");
    c.smtp.contrasena = Entorno("TELVARION_SMTP_PASSWORD");
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    auto configuracion = LeerOpciones(argc, argv);
    if (!configuracion) return 2;
    // The server's threads inherit this mask, so SIGINT and SIGTERM reach only sigwait below
    // and the service stops cleanly, finishing the requests under way.
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const std::string host = configuracion->host;
        const std::string correoAdministrador = configuracion->correoAdministrador;
        const auto carpeta = std::filesystem::absolute(configuracion->carpetaDatos);
        const bool porSmtp = !configuracion->smtp.url.empty();
        servicio::Servicio servicio(std::move(*configuracion));
        if (auto contrasena = servicio.TomarContrasenaInicial()) {
            std::printf("Contraseña inicial del administrador %s: %s (se muestra una sola vez; guárdala)\n",
                        correoAdministrador.c_str(), contrasena->c_str());
        }
        const int puerto = servicio.Iniciar();
        std::printf("telvarion-service escuchando en http://%s:%d (datos: %s; correo: %s)\n", host.c_str(), puerto,
                    carpeta.c_str(), porSmtp ? "SMTP" : (carpeta / "outbox").c_str());
        std::fflush(stdout);
        int senal = 0;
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
