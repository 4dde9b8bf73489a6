#pragma once

#include <string>
#include <vector>

#include "engine/core/Texture.h"

// Demo content for the screens' pictures: characters with names and stories like the reference
// service's, and a picture drawn here (a disc on a tinted ground) for each.
namespace demo {

struct Personaje {
    int id;
    std::string nombre;
    std::string imagen;
    std::string tipo = "Mito";
};

std::vector<Personaje> Personajes();
std::string ListaJson(const std::vector<Personaje>& personajes);
engine::Texture Retrato(int semilla, int lado = 96);

} // namespace demo
