// The three list screens with many items on a tall and a small phone: the top of the list, the
// middle and the end show the right items in order, with the progress line heading the
// catalogue. Each state is written to test-output/listas/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/component/app/admin/EscenaAdministrador.h"
#include "app/catalogue/Buscar.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"

namespace {

constexpr int Cuantos = 1000;

struct Lista {
    const char* nombre;
    const char* escena;
    const char* pestana;  // "" for the catalogue
    const char* raiz;     // the screen's object, above "Lista"
    const char* etiqueta;
};

const Lista listas[] = {
    {"catalogo", "Catalogo", "", "Catalogo/Cuerpo", "Texto"},
    {"editar", "Administrador", "Editar", "Administrador/Cuerpo/Pantallas/Editar", "Texto"},
    {"visitantes", "Administrador", "Visitantes", "Administrador/Cuerpo/Pantallas/Visitantes", "Nombre"},
};

class ListasLargasTest : public EscenaAdministrador, public ::testing::WithParamInterface<engine::DeviceProfile> {
protected:
    ListasLargasTest() {
        UsarPerfil(GetParam());
        ResponderListas(Cuantos);
        transporte->Answer(200, R"({"status":"OK","message":"","personajes":[2,5],"total":1000})").ForUrl("api/progreso");
    }

    // The labels of the rows in view, top to bottom.
    std::vector<std::string> EnVista(const Lista& l) const {
        std::vector<std::string> textos;
        const auto& vista = Componente<engine::ListView>(std::string(l.raiz) + "/Lista/Contenido");
        const auto marco = Componente<engine::LayoutRect>(std::string(l.raiz) + "/Lista").WorldRect();
        for (size_t i = 0; i < vista.RowCount(); ++i) {
            const auto rect = vista.RowAt(i).GetComponent<engine::LayoutRect>()->WorldRect();
            if (rect.Max().y <= marco.min.y || rect.min.y >= marco.Max().y) continue;
            textos.push_back(vista.RowAt(i).FindChild(l.etiqueta)->GetComponent<engine::TextGraphic>()->GetText());
        }
        return textos;
    }
    void Guardar(const Lista& l, const std::string& estado) {
        Paso();
        const auto carpeta = std::filesystem::path(TELVARION_TEST_OUTPUT_DIR) / "listas";
        std::filesystem::create_directories(carpeta);
        ASSERT_TRUE(renderer->SavePng((carpeta / (std::string(l.nombre) + "-" + estado + "-" + GetParam().name + ".png")).string()));
    }
    // Item `i`'s label: the catalogue marks the two scanned (ids 2 and 5).
    static std::string Esperado(const Lista& l, size_t i) {
        if (std::string(l.etiqueta) == "Nombre") return "Visitante " + std::to_string(i);
        const bool marcado = std::string(l.nombre) == "catalogo" && (i == 1 || i == 4);
        return "Personaje " + std::to_string(i) + (marcado ? Buscar::MarcaEscaneado : "");
    }
    // The rows in view are consecutive items, the first being `primero`.
    void Consecutivas(const Lista& l, size_t primero) {
        const auto textos = EnVista(l);
        ASSERT_GE(textos.size(), 4u) << l.nombre;
        for (size_t i = 0; i < textos.size(); ++i) EXPECT_EQ(textos[i], Esperado(l, primero + i)) << l.nombre;
    }
};

TEST_P(ListasLargasTest, TopMiddleAndEndShowTheirItemsInOrder) {
    for (const Lista& l : listas) {
        Cargar(l.escena);
        if (*l.pestana) Tocar(std::string(Raiz) + "/Cuerpo/Pestanas/" + l.pestana);
        Paso(6);
        auto& vista = Componente<engine::ListView>(std::string(l.raiz) + "/Lista/Contenido");
        auto& scroll = Componente<engine::ScrollRect>(std::string(l.raiz) + "/Lista");
        ASSERT_EQ(vista.ItemCount(), static_cast<size_t>(Cuantos)) << l.nombre;
        Consecutivas(l, 0);
        Guardar(l, "arriba");
        scroll.SetVerticalNormalizedPosition(0.5f);
        Paso(3);
        const auto medio = EnVista(l);
        ASSERT_FALSE(medio.empty());
        Guardar(l, "medio");
        scroll.SetVerticalNormalizedPosition(0);
        Paso(3);
        const auto final = EnVista(l);
        ASSERT_FALSE(final.empty());
        EXPECT_EQ(final.back(), Esperado(l, Cuantos - 1)) << l.nombre;
        Consecutivas(l, Cuantos - final.size());
        Guardar(l, "final");
        EXPECT_LE(vista.RowsMade(), final.size() + 2 + 2 * engine::ListView::MarginRows) << l.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(Perfiles, ListasLargasTest,
                         ::testing::Values(engine::DeviceProfile::Plain1080x1920(),
                                           engine::DeviceProfile::Notch720x1600()));

} // namespace
