#include "engine/core/InstalledService.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void ServiceMissing(const char* name) {
    // Straight to standard error, also in release builds: a replaced log sink must not hide why.
    std::fprintf(stderr,
                 "Nadie instaló el servicio %s: el programa instala el suyo al arrancar y cada prueba su doble\n",
                 name);
    std::abort();
}

} // namespace engine
