/*
 * Keeps the characters and their folded names in two parallel vectors, so an index found in one is
 * valid in the other. A filter from Filtrar reads this object through a captured pointer, so it
 * must be dropped before Asignar runs or the object goes away.
 */
#include "app/catalogue/ListaPersonajes.h"

#include <numeric>

#include "app/api/ApiTelvarion.h"
#include "engine/text/Unicode.h"

void ListaPersonajes::Asignar(std::vector<PersonajeApi> lista) {
    personajes = std::move(lista);
    nombresPlegados.clear();
    nombresPlegados.reserve(personajes.size());
    for (const PersonajeApi& p : personajes) nombresPlegados.push_back(ApiTelvarion::Normalizar(p.Nombre));
}

engine::IncrementalFilter ListaPersonajes::Filtrar(std::string_view texto) const {
    std::string buscado = ApiTelvarion::Normalizar(engine::Unicode::ToLowerCulture(texto));
    // An empty search text is found at position 0 of every name.
    return engine::IncrementalFilter(personajes.size(), [this, buscado = std::move(buscado)](size_t i) {
        return nombresPlegados[i].find(buscado) != std::string::npos;
    });
}

std::vector<uint32_t> ListaPersonajes::Indices() const {
    std::vector<uint32_t> todos(personajes.size());
    std::iota(todos.begin(), todos.end(), 0u);
    return todos;
}
