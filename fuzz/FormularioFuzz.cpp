// The service's form and path decoding and its field rules, on bytes as a client may send them.
#include <cstdlib>

#include "FuzzSupport.h"
#include "service/src/accounts/Reglas.h"
#include "service/src/http/Formulario.h"

namespace {

using servicio::Reglas;

void CheckRules(std::string_view value) {
    (void)Reglas::EsCorreoValido(value);
    (void)Reglas::EsContrasenaValida(value);
    (void)Reglas::EsContrasenaValidaPerfil(value);
    (void)Reglas::EsLargoContrasenaAceptable(value);
    (void)Reglas::EsNombreValido(value);
    (void)Reglas::EsCodigoBienFormado(value);
    (void)Reglas::EsTextoLibre(value, Reglas::kLargoHistoria, true);
    (void)Reglas::EsTextoLibre(value, Reglas::kLargoNombrePersonaje, false);
    // A picture's file name becomes a path under the pictures folder: nothing may climb out.
    if (Reglas::EsNombreArchivo(value) &&
        (value.find('/') != std::string_view::npos || value.find('\\') != std::string_view::npos ||
         value.find("..") != std::string_view::npos || value.find('\0') != std::string_view::npos))
        std::abort();
    (void)Reglas::Entero(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    CheckRules(bytes);
    (void)servicio::Formulario::DecodificarCamino(bytes);
    const auto form = servicio::Formulario::Leer(bytes);
    if (!form) return 0;
    for (const char* name : {"nombre", "email", "password", "codigo", "historia", "archivo", "id", "_method"})
        if (const std::string* value = form->Campo(name)) CheckRules(*value);
    return 0;
}
