// The catalogue with the demo data, photographed on two phones (PNGs in test-output/).
#include <gtest/gtest.h>

#include "DatosDemo.h"
#include "EscenaTelvarion.h"
#include "app/catalogue/Buscar.h"
#include "engine/render/Renderer.h"

namespace {

class CapturasCatalogoTest : public EscenaTelvarion, public ::testing::WithParamInterface<const char*> {
protected:
    // Inside this class plain Buscar(...) is the base's lookup by path, which hides the app's type
    // of the same name; before :: only types and namespaces are looked up, so this still reaches
    // the app's type.
    CapturasCatalogoTest() { Buscar::Registrar(); }

    static std::string Salida(const std::string& nombre) {
        return std::string(TELVARION_TEST_OUTPUT_DIR) + "/" + nombre + "-" + GetParam() + ".png";
    }
    // Replaces the plain profile the base constructor chose, so it has to run before Cargar. A
    // parameter other than "plano" gets the notch.
    void Perfil() {
        const std::string p = GetParam();
        engine::Screen::Use(p == "plano" ? engine::DeviceProfile::Plain1080x1920() : engine::DeviceProfile::Notch1080x2400());
    }
    void ConDatos() {
        IniciarSesion(1);
        transporte->Answer(200, R"({"status":"OK","message":"","personajes":[2,5,9],"total":12})").ForUrl("api/progreso");
        transporte->Answer(200, demo::ListaJson(demo::Personajes())).ForUrl("api/personajes");
        for (const auto& p : demo::Personajes())
            transporte->AnswerPicture(demo::Retrato(p.id)).ForUrl("/Images/").Always();
    }

    engine::Renderer pintor;
};

TEST_P(CapturasCatalogoTest, ListSearchAndDetail) {
    Perfil();
    ConDatos();
    Cargar("Catalogo");
    // Cargar has already stepped one frame, so the list is photographed after nine.
    Pasos(8);
    ASSERT_TRUE(pintor.SavePng(Salida("catalogo-lista")));
    Escribir("Catalogo/Buscador", "la ma");
    Pasos(3);
    ASSERT_TRUE(pintor.SavePng(Salida("catalogo-busqueda")));
    // Child(1) is the second row of the filtered list.
    Tocar(*Buscar("Catalogo/Lista/Contenido").Child(1).FindChild("Button"));
    Pasos(3);
    ASSERT_TRUE(pintor.SavePng(Salida("catalogo-detalle")));
}

// The value also ends the file name, as in catalogo-lista-plano.png, so the two runs don't
// overwrite each other's pictures.
INSTANTIATE_TEST_SUITE_P(Perfiles, CapturasCatalogoTest, ::testing::Values("plano", "muesca"));

} // namespace
