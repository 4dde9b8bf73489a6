/*
 * Writes each message as a file in the outgoing folder. Enviar composes the text, writes and syncs
 * it under a temporary name, then renames it to the final one. A failure at any of these steps
 * removes the temporary file, logs the folder and returns false.
 */
#include "service/src/mail/BuzonSalida.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "service/src/common/DescriptorArchivo.h"
#include "service/src/mail/MensajeRfc5322.h"
#include "service/src/accounts/Secretos.h"

namespace servicio {

BuzonSalida::BuzonSalida(std::filesystem::path carpeta, std::string remitente, const Reloj& reloj,
                         const Bitacora& bitacora)
    : carpeta_(std::move(carpeta)), remitente_(std::move(remitente)), reloj_(reloj), bitacora_(bitacora) {
    // create_directories returns true only when it made the folder, so the permissions of an
    // existing one are left as they are.
    if (std::filesystem::create_directories(carpeta_)) {
        std::filesystem::permissions(carpeta_, std::filesystem::perms::owner_all);
    }
}

std::string BuzonSalida::NombreNuevo() {
    using namespace std::chrono;
    const auto nanos = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    char nombre[96];
    // Zero padding makes text order match numeric order. The counter separates messages with equal
    // clock readings, and the name takes 40 characters of the 96.
    std::snprintf(nombre, sizeof nombre, "%020lld-%06u-%s.eml", static_cast<long long>(nanos),
                  secuencia_.fetch_add(1) % 1000000u, Secretos::TokenNuevo().substr(0, 8).c_str());
    return nombre;
}

bool BuzonSalida::Enviar(const Correo& correo) {
    const std::string texto = MensajeRfc5322::Componer(correo, remitente_, reloj_.Ahora());
    const std::string nombre = NombreNuevo();
    const auto temporal = carpeta_ / ("." + nombre + ".tmp");
    // O_EXCL fails rather than reuse an existing file, and 0600 leaves the message readable by its
    // owner only.
    DescriptorArchivo archivo(::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    bool escrito = archivo.Valido();
    if (escrito) {
        escrito = ::write(archivo.Fd(), texto.data(), texto.size()) == static_cast<ssize_t>(texto.size()) &&
                  ::fsync(archivo.Fd()) == 0;
        // Cerrar comes first so that it runs even after a failed write; the other way round, &&
        // would skip it.
        escrito = archivo.Cerrar() && escrito;
    }
    if (escrito) escrito = std::rename(temporal.c_str(), (carpeta_ / nombre).c_str()) == 0;
    if (!escrito) {
        std::remove(temporal.c_str());
        bitacora_.Escribir("No se pudo dejar un correo en la carpeta de salida " + carpeta_.string());
    }
    return escrito;
}

}  // namespace servicio
