/*
 * Keeps the characters beside their folded names and searches the names by substring, returning
 * copies of the matches.
 */
#include "app/catalogue/ListaPersonajes.h"

#include "app/api/ApiTelvarion.h"
#include "engine/text/Unicode.h"

void ListaPersonajes::Asignar(std::vector<PersonajeApi> lista) {
    personajes = std::move(lista);
    // Rebuilt with each new list: Filtrar relies on nombresPlegados[i] belonging to personajes[i].
    nombresPlegados.clear();
    nombresPlegados.reserve(personajes.size());
    for (const PersonajeApi& p : personajes) nombresPlegados.push_back(ApiTelvarion::Normalizar(p.Nombre));
}

std::vector<PersonajeApi> ListaPersonajes::Filtrar(std::string_view texto) const {
    const std::string buscado = ApiTelvarion::Normalizar(engine::Unicode::ToLowerCulture(texto));
    std::vector<PersonajeApi> encontrados;
    for (size_t i = 0; i < personajes.size(); ++i)
        if (nombresPlegados[i].find(buscado) != std::string::npos) encontrados.push_back(personajes[i]);
    return encontrados;
}
