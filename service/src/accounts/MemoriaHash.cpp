#include "service/src/accounts/MemoriaHash.h"

#include <sys/mman.h>

#include <cstdlib>

namespace servicio {

namespace {

// Whole huge pages, so the kernel can back the memory with a few of them instead of thousands of
// small ones (fewer faults, fewer TLB misses on Argon2's random reads).
constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

thread_local MemoriaHash* memoriaDelHilo = nullptr;

}  // namespace

MemoriaHash::MemoriaHash() : anterior_(memoriaDelHilo) { memoriaDelHilo = this; }

MemoriaHash::~MemoriaHash() {
    Descansar();
    memoriaDelHilo = anterior_;
}

void MemoriaHash::Descansar() {
    std::free(datos_);
    datos_ = nullptr;
    tamano_ = 0;
}

MemoriaHash* MemoriaHash::DelHilo() { return memoriaDelHilo; }

std::uint8_t* MemoriaHash::Tomar(std::size_t bytes) {
    if (bytes <= tamano_) return datos_;
    Descansar();
    const std::size_t tamano = (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    datos_ = static_cast<std::uint8_t*>(std::aligned_alloc(kPaginaGrande, tamano));
    if (!datos_) return nullptr;
    tamano_ = tamano;
    // Only advice: without transparent huge pages the memory is simply made of small ones.
    static_cast<void>(::madvise(datos_, tamano_, MADV_HUGEPAGE));
    return datos_;
}

int MemoriaHash::Reservar(std::uint8_t** memoria, std::size_t bytes) {
    // Argon2 reads a null pointer as its own out-of-memory error; the return value it ignores.
    *memoria = memoriaDelHilo ? memoriaDelHilo->Tomar(bytes) : nullptr;
    return *memoria ? 0 : -1;
}

void MemoriaHash::Soltar(std::uint8_t*, std::size_t) {}

}  // namespace servicio
