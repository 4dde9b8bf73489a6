#pragma once

#include <chrono>
#include <thread>

namespace prueba {

// Steps frames with `paso` until `listo` holds or `limite` has passed, with a millisecond of real
// time between frames so that what runs on real sockets and threads (a service on loopback, the
// web transport) gets on; says whether `listo` holds. A journey that needs longer than a
// sanitized build does is a failure, not a longer wait.
template <class Paso, class Listo>
bool PasosHasta(Paso&& paso, Listo&& listo, std::chrono::milliseconds limite = std::chrono::seconds(10)) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    while (!listo()) {
        if (std::chrono::steady_clock::now() >= fin) return false;
        paso();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace prueba
