/*
 * Replaces the engine's log sink while the object lives: a message is printed to standard error,
 * then copied into a queue under a mutex until Nuevas drains it.
 */
#include "desktop/Bitacora.h"

#include <cstdio>

Bitacora::Bitacora() {
    anterior_ = engine::Log::SetSink([this](engine::LogLevel nivel, std::string_view mensaje) {
        std::fprintf(stderr, "[%s] %.*s\n", NombreNivel(nivel), static_cast<int>(mensaje.size()), mensaje.data());
        std::lock_guard bloqueo(mutex_);
        // At 5000 lines the oldest makes room, so a caller that drains too rarely loses the
        // earliest lines.
        if (lineas_.size() == kMaximo) lineas_.pop_front();
        lineas_.push_back({nivel, std::string(mensaje)});
    });
}

Bitacora::~Bitacora() { engine::Log::SetSink(std::move(anterior_)); }

std::vector<Bitacora::Linea> Bitacora::Nuevas() {
    std::lock_guard bloqueo(mutex_);
    std::vector<Linea> nuevas(lineas_.begin(), lineas_.end());
    lineas_.clear();
    return nuevas;
}

const char* Bitacora::NombreNivel(engine::LogLevel nivel) {
    switch (nivel) {
    case engine::LogLevel::Warning:
        return "aviso";
    case engine::LogLevel::Error:
        return "error";
    case engine::LogLevel::Log:
        break;
    }
    return "info";
}
