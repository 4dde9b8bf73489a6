/*
 * Pairs tabs and screens purely by child position; clicks and the initial choice both go through
 * Elegir.
 */
#include "app/admin/PestanasAdministrador.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"

void PestanasAdministrador::Registrar() {
    engine::ComponentRegistry::Register<PestanasAdministrador>("PestanasAdministrador")
        .Field("pestanas", &PestanasAdministrador::pestanas)
        .Field("pantallas", &PestanasAdministrador::pantallas)
        .Field("inicial", &PestanasAdministrador::inicial);
}

void PestanasAdministrador::Start() {
    if (!pestanas || !pantallas) return;
    // The index counts children without a button too: if child 1 has none, child 2 still opens
    // screen 2.
    for (size_t i = 0; i < pestanas->ChildCount(); ++i)
        if (auto* boton = pestanas->Child(i).GetComponent<engine::Button>())
            boton->OnClick().AddListener(*this, [this, i] { Elegir(i); });
    // A negative start becomes 0, as the cast would otherwise give a huge index.
    Elegir(inicial < 0 ? 0 : static_cast<size_t>(inicial));
}

void PestanasAdministrador::Elegir(size_t indice) {
    // An index past the last child matches nothing and hides every screen.
    if (pantallas)
        for (size_t i = 0; i < pantallas->ChildCount(); ++i) pantallas->Child(i).SetActive(i == indice);
    if (pestanas)
        for (size_t i = 0; i < pestanas->ChildCount(); ++i)
            if (engine::Object* indicador = pestanas->Child(i).FindChild("Indicador")) indicador->SetActive(i == indice);
}
