/*
 * Builds the demo catalogue in memory: a fixed list of characters, the JSON answer that carries
 * such a list, and a picture computed pixel by pixel. The list feeds the JSON builder, while the
 * pictures depend only on a seed and a side length. Nothing is read from disk or shared between
 * calls, so equal arguments give equal results.
 */
#include "DatosDemo.h"

#include <cmath>

namespace demo {

std::vector<Personaje> Personajes() {
    // Rows with three values take the default tipo, "Mito".
    return {{1, "La Madremonte", "madremonte.png"}, {2, "El Mohán", "mohan.png"},
            {3, "La Patasola", "patasola.png", "Leyenda"}, {4, "El Hojarasquín", "hojarasquin.png"},
            {5, "La Llorona", "llorona.png", "Leyenda"}, {6, "La Madre de Agua", "madre de agua.png"},
            {7, "La Tunda", "tunda.png", "Leyenda"}, {8, "El Poira", "poira.png"},
            {9, "La Candileja", "candileja.png"}, {10, "El Sombrerón", "sombreron.png", "Leyenda"},
            {11, "La Muelona", "muelona.png"}, {12, "El Riviel", "riviel.png", "Leyenda"}};
}

std::string ListaJson(const std::vector<Personaje>& personajes) {
    std::string json = R"({"status":"OK","message":"","personajes":[)";
    for (size_t i = 0; i < personajes.size(); ++i) {
        const Personaje& p = personajes[i];
        // Values are inserted unescaped, so a name, image or type must hold no quotes or
        // backslashes.
        json += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(p.id) + R"(,"Nombre":")" + p.nombre +
                R"(","Historia":"Cuentan los abuelos que )" + p.nombre +
                R"( aparece en las noches de luna, cerca del río, y que quien la ve no vuelve a ser el mismo.","Imagen":")" +
                p.imagen + R"(","Modelo_3d":"modelos/)" + std::to_string(p.id) + R"(.glb","Tipo":")" + p.tipo + R"("})";
    }
    return json + "]}";
}

engine::Texture Retrato(int semilla, int lado) {
    engine::Texture t{lado, lado, std::vector<uint8_t>(static_cast<size_t>(lado * lado * 4)), {}};
    // Seeds six apart share a tint. Seed 9 gives 3 / 6 = 0.5, hence a ground with red 135 and
    // green 140.
    const float tono = static_cast<float>(semilla % 6) / 6.0f;
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            const float dx = static_cast<float>(x) - lado / 2.0f, dy = static_cast<float>(y) - lado / 2.5f;
            const bool disco = std::sqrt(dx * dx + dy * dy) < lado / 4.0f;
            uint8_t* p = &t.rgba[static_cast<size_t>((y * lado + x) * 4)];
            p[0] = static_cast<uint8_t>(disco ? 200 : 60 + 150 * tono);
            p[1] = static_cast<uint8_t>(disco ? 162 : 110 + 60 * (1 - tono));
            // The ground's blue grows with y and stays within a byte for sides up to 186, where
            // the last row gives 255.
            p[2] = static_cast<uint8_t>(disco ? 74 : 70 + y);
            p[3] = 255;
        }
    return t;
}

} // namespace demo
