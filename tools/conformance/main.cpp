// telvarion-conformance: checks that a park's web service speaks the protocol as the app reads it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/api/ApiTelvarion.h"
#include "tools/conformance/BuzonCarpeta.h"
#include "tools/conformance/BuzonImap.h"
#include "tools/conformance/BuzonManual.h"
#include "tools/conformance/Conductor.h"
#include "tools/conformance/Identidades.h"
#include "tools/conformance/Informe.h"
#include "tools/conformance/OpcionesConformidad.h"
#include "tools/conformance/Recorrido.h"
#include "tools/conformance/Sondeo.h"

namespace {

constexpr int kFallos = 1;
// Also the exit code when the JSON report cannot be written, not just for bad arguments.
constexpr int kUsoIncorrecto = 2;

// Sources are tried in a fixed order: the outbox folder, then typed codes, then IMAP, so a given
// outbox wins over the other two. Null alone is not a failure: with `error` empty it means that no
// source was chosen, and main carries on without one.
std::unique_ptr<Buzon> AbrirBuzon(const OpcionesConformidad& o, std::string& error) {
    if (!o.outbox.empty()) {
        if (std::filesystem::is_directory(o.outbox)) return std::make_unique<BuzonCarpeta>(o.outbox);
        error = "--outbox: la carpeta " + o.outbox.string() + " no existe.";
        return nullptr;
    }
    if (o.preguntarCodigos) return std::make_unique<BuzonManual>(std::cin, stderr);
    if (o.imap.empty()) return nullptr;
    auto imap = BuzonImap::Abrir(o.imap, error);
    return imap ? std::make_unique<BuzonImap>(std::move(*imap)) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto opciones = OpcionesConformidad::Leer(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!opciones) {
        // No options and no error prints just the help to stdout and exits with 0; otherwise the
        // message and a blank line precede the help on stderr, and the exit code is 2.
        std::fprintf(error.empty() ? stdout : stderr, "%s%s%s", error.c_str(), error.empty() ? "" : "\n\n",
                     OpcionesConformidad::Ayuda());
        return error.empty() ? 0 : kUsoIncorrecto;
    }
    Conductor conductor;
    if (!ApiTelvarion::ConfigurarServidor(opciones->origen)) {
        std::fprintf(stderr, "El origen %s no sirve: usa https://servidor[:puerto], o http:// solo en esta máquina.\n",
                     opciones->origen.c_str());
        return kUsoIncorrecto;
    }
    auto buzon = AbrirBuzon(*opciones, error);
    // Tests the message rather than the pointer, since a null mailbox is a valid choice.
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kUsoIncorrecto;
    }
    // Null when the variable is unset; it is turned into an empty string before it reaches
    // Recorrido.
    const char* contrasena = std::getenv(OpcionesConformidad::kVariableContrasena);
    Identidades identidades(opciones->adminEmail);
    Informe informe(ApiTelvarion::Servidor(), identidades.Prefijo(), stdout);
    std::printf("Conformidad del protocolo de Telvarion contra %s (prefijo %s; códigos: %s).\n\n",
                ApiTelvarion::Servidor().c_str(), identidades.Prefijo().c_str(),
                buzon ? buzon->Descripcion().c_str() : "ninguna fuente");
    Sondeo sondeo(conductor, informe);
    // Recorrido gets a bare pointer, possibly null, while `buzon` keeps ownership until main
    // returns.
    Recorrido(sondeo, identidades, buzon.get(), {opciones->adminEmail, contrasena ? contrasena : ""}).Ejecutar();
    informe.Cerrar();
    // This comes before the verdict, so a failed write returns 2 even when checks have failed too.
    if (!opciones->json.empty() && !informe.EscribirJson(opciones->json)) {
        std::fprintf(stderr, "No se pudo escribir el informe JSON en %s.\n", opciones->json.c_str());
        return kUsoIncorrecto;
    }
    return informe.HayFallos() ? kFallos : 0;
}
