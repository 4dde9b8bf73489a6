#include "tools/conformance/EsperaCorreo.h"

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

std::optional<size_t> EsperaCorreo::Hasta(const std::function<std::optional<size_t>()>& contar, size_t antes) {
    using Reloj = std::chrono::steady_clock;
    const auto fin = Reloj::now() + std::chrono::duration<double>(kSegundos);
    const auto calma = std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(kCalma));
    std::optional<size_t> visto;
    auto cambio = Reloj::now();
    while (Reloj::now() < fin) {
        const auto cuenta = contar();
        if (cuenta && *cuenta > antes && cuenta != visto) {
            visto = cuenta;
            cambio = Reloj::now();
        }
        if (visto && Reloj::now() - cambio >= calma) return visto;
        std::this_thread::sleep_for(100ms);
    }
    return visto;
}
