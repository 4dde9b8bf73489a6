#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// The program's developer log: every line goes to standard error as before and is also kept
// (the last few thousand), so an automation script can read what happened. Lines may come from
// any thread.
class Bitacora {
public:
    struct Linea {
        engine::LogLevel nivel;
        std::string mensaje;
    };

    Bitacora();
    ~Bitacora();
    Bitacora(const Bitacora&) = delete;
    Bitacora& operator=(const Bitacora&) = delete;

    // The lines logged since the previous call.
    std::vector<Linea> Nuevas();

    static const char* NombreNivel(engine::LogLevel nivel);

private:
    static constexpr size_t kMaximo = 5000;

    std::mutex mutex_;
    std::deque<Linea> lineas_;
    engine::Log::Sink anterior_;
};
