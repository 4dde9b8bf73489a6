#include "tools/conformance/EsperaCorreo.h"

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

bool EsperaCorreo::Hasta(const std::function<bool()>& llego) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSegundos);
    while (!llego()) {
        if (std::chrono::steady_clock::now() >= fin) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}
