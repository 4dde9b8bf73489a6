// A stored password hash as the service reads it: whatever it accepts is exactly the text it
// would write back, within the costs it allows.
#include <cstdlib>

#include "FuzzSupport.h"
#include "service/src/accounts/HashCodificado.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using servicio::HashCodificado;
    const std::string_view texto = fuzz::Bytes(data, size);
    const auto hash = HashCodificado::Leer(texto);
    if (!hash) return 0;
    if (hash->Escribir() != texto) std::abort();
    if (hash->memoria > HashCodificado::kMemoriaMaxima || hash->pasadas > HashCodificado::kPasadasMaximas ||
        hash->pasadas == 0)
        std::abort();
    return 0;
}
