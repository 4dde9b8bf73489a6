/*
 * Readies a list container for its rows and ties one action to a row's button. Preparar returns
 * null after logging, so callers must test the result before using the template or the container.
 * Accion keeps an AccionDeFila on the button's object, which remembers the listener to replace at
 * the next bind.
 */
#include "app/catalogue/FilasDeLista.h"

#include <string>

#include "app/catalogue/AccionDeFila.h"
#include "engine/core/Log.h"

using engine::Object;

engine::ListView* FilasDeLista::Preparar(const engine::Ref<Object>& plantilla, const engine::Ref<Object>& contenedor,
                                         std::string_view lista) {
    if (!plantilla || !contenedor) {
        engine::Log::Error(std::string(lista) + ": falta la plantilla de fila o el contenedor en la escena.");
        return nullptr;
    }
    auto* vista = contenedor->GetComponent<engine::ListView>();
    if (!vista) {
        engine::Log::Error(std::string(lista) + ": el contenedor de las filas no es una lista (ListView).");
        return nullptr;
    }
    // Destroyed children leave only at the end of the step, so the indices hold during the loop.
    for (size_t i = 0; i < contenedor->ChildCount(); ++i)
        if (Object& hijo = contenedor->Child(i); !vista->OwnsRow(hijo)) Object::Destroy(hijo);
    return vista;
}

void FilasDeLista::Accion(engine::Button& boton, const engine::Weakable& owner, std::function<void()> accion) {
    boton.GetObject().GetOrAddComponent<AccionDeFila>().Asignar(boton, owner, std::move(accion));
}
