/*
 * Stamps each log line with the UTC time and hands it to the configured destination, or to
 * standard error when none was given.
 */
#include "service/src/common/Bitacora.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace servicio {

namespace {

std::string MarcaDeTiempo() {
    const std::time_t ahora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm fecha{};
    gmtime_r(&ahora, &fecha);
    char texto[32];
    const std::size_t largo = std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%SZ", &fecha);
    return std::string(texto, largo);
}

}  // namespace

Bitacora::Bitacora(Destino destino) : destino_(std::move(destino)) {}

void Bitacora::Escribir(std::string_view linea) const {
    const std::string completa = MarcaDeTiempo() + " " + std::string(linea);
    // Held while the destination runs, so lines never interleave; a destination must not log to
    // this same object, because the mutex is not recursive.
    std::lock_guard<std::mutex> bloqueo(mutex_);
    if (destino_) {
        destino_(completa);
    } else {
        std::fprintf(stderr, "%s\n", completa.c_str());
    }
}

}  // namespace servicio
