#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/api/PersonajeApi.h"
#include "engine/core/IncrementalFilter.h"

// The last character list received from the service, in the service's order, with every name
// folded once for the search, so a keystroke folds only what was typed.
class ListaPersonajes {
public:
    void Asignar(std::vector<PersonajeApi> lista);
    const std::vector<PersonajeApi>& Todos() const { return personajes; }
    size_t Cantidad() const { return personajes.size(); }

    // Picks the characters whose folded name contains the folded search text, in list order (as
    // indices into Todos()). The text is lower-cased by the device's culture first; a blank text
    // keeps every character. Valid while the list is not assigned again.
    engine::IncrementalFilter Filtrar(std::string_view texto) const;
    // Every character, as indices into Todos().
    std::vector<uint32_t> Indices() const;

private:
    std::vector<PersonajeApi> personajes;
    std::vector<std::string> nombresPlegados;
};
