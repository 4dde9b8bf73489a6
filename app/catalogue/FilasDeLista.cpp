#include "app/catalogue/FilasDeLista.h"

#include <string>

#include "engine/core/Log.h"

using engine::Object;

Object* FilasDeLista::Preparar(const engine::Ref<Object>& plantilla, const engine::Ref<Object>& contenedor,
                               std::string_view lista) {
    if (!plantilla || !contenedor) {
        engine::Log::Error(std::string(lista) + ": falta la plantilla de fila o el contenedor en la escena.");
        return nullptr;
    }
    Object& filas = *contenedor;
    for (size_t i = 0; i < filas.ChildCount(); ++i) Object::Destroy(filas.Child(i));
    return &filas;
}
