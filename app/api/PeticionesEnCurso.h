#pragma once

#include <cstddef>
#include <cstdint>

// The requests to the service's "/api/" that are on their way, so the app can show that it is
// working. `Enviar` keeps a Marca for as long as its request is in flight; picture downloads do
// not go through it, so they never count. It also counts the requests the service answered.
class PeticionesEnCurso {
public:
    PeticionesEnCurso() = delete;

    // While it lives, one request is in flight since the engine time it was made at.
    class [[nodiscard]] Marca {
    public:
        Marca();
        ~Marca();
        Marca(const Marca&) = delete;
        Marca& operator=(const Marca&) = delete;

    private:
        uint64_t id_;
    };

    static size_t Cuantas();
    // How many requests have had an answer from the service (a JSON object, whatever its
    // status) since the program started: proof that the service can be reached again.
    static uint64_t Contestadas();
    static void Contestada();
    // How long, at engine time `ahora`, the oldest request in flight has been; 0 with none.
    static double SegundosDeLaMasAntigua(double ahora);
};
