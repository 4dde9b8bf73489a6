#pragma once

#include <cstddef>
#include <cstdint>

#include "service/src/common/Puesto.h"

namespace servicio {

// Argon2's working memory (tens of megabytes), kept from one hash to the next instead of mapped
// and unmapped for each: threads hashing side by side in one process otherwise spend their time on
// page faults and the address-space lock. Argon2's allocation callbacks carry no context, so they
// find the memory through the thread: while a MemoriaHash lives it is its thread's, and it belongs
// to whoever made it there — a hash pool's worker, as its Puesto, or a single call off the pool.
class MemoriaHash final : public Puesto {
public:
    MemoriaHash();
    ~MemoriaHash() override;
    MemoriaHash(const MemoriaHash&) = delete;
    MemoriaHash& operator=(const MemoriaHash&) = delete;

    // Frees the memory; the next hash on this thread takes it again.
    void Descansar() override;
    std::size_t Retenida() const { return tamano_; }

    // This thread's memory, or none.
    static MemoriaHash* DelHilo();
    // Argon2's allocation callbacks: the thread's memory, grown when a hash needs more, and kept
    // (wiped by Argon2) when the hash is done.
    static int Reservar(std::uint8_t** memoria, std::size_t bytes);
    static void Soltar(std::uint8_t* memoria, std::size_t bytes);

private:
    std::uint8_t* Tomar(std::size_t bytes);

    std::uint8_t* datos_ = nullptr;
    std::size_t tamano_ = 0;
    MemoriaHash* anterior_;
};

}  // namespace servicio
