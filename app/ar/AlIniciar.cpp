/*
 * Lets only a one-argument onInit through and publishes its status atomically.
 */
#include "app/ar/AlIniciar.h"

#include <variant>

#include "app/ar/LectorVoz.h"

void AlIniciar::Invoke(std::string_view metodo, std::span<const engine::JavaValue> argumentos) {
    if (metodo != "onInit" || argumentos.size() != 1) return;
    // Any other argument type leaves resultadoInicio as it was.
    if (const int32_t* status = std::get_if<int32_t>(&argumentos[0]))
        lector.resultadoInicio.store(*status, std::memory_order_seq_cst);
}
