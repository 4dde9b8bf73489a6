/*
 * Swaps the container's list view for a vertical group once, then rebuilds all rows at each
 * showing.
 */
#include "FilasComoHoy.h"

#include "engine/core/Instantiate.h"
#include "engine/ui/ListView.h"
#include "engine/ui/VerticalLayoutGroup.h"

// contenedor must carry a ListView and outlive this object, which keeps only a reference to it.
FilasComoHoy::FilasComoHoy(engine::Object& contenedor) : contenedor(contenedor) {
    auto* vista = contenedor.GetComponent<engine::ListView>();
    vista->Clear();
    vista->SetEnabled(false);
    engine::Object::Destroy(*vista);
    auto& grupo = contenedor.AddComponent<engine::VerticalLayoutGroup>();
    grupo.SetPadding(vista->GetPadding());
    grupo.SetSpacing(vista->Spacing());
    grupo.SetChildAlignment(vista->ChildAlignment());
    grupo.SetChildForceExpandHeight(vista->ChildForceExpandHeight());
}

void FilasComoHoy::Mostrar(const engine::Object& plantilla, size_t cuantos,
                           const std::function<void(engine::Object& fila, size_t i)>& llenar) {
    for (size_t i = 0; i < contenedor.ChildCount(); ++i) engine::Object::Destroy(contenedor.Child(i));
    for (size_t i = 0; i < cuantos; ++i) {
        engine::Object& fila = engine::Instantiate(plantilla, &contenedor);
        // Shown whatever the template's own active state.
        fila.SetActive(true);
        // i runs from 0 to cuantos - 1; the caller maps it to its own data.
        llenar(fila, i);
    }
}
