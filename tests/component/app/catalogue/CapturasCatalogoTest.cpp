// The catalogue with the demo data on two phones, compared with its reference pictures.
#include <gtest/gtest.h>

#include "DatosDemo.h"
#include "EscenaTelvarion.h"

namespace {

// Captures the catalogue in three states, the full list, a search and an open detail panel, once
// per device profile. The constructor sets the profile, session and answers before the scene
// loads. The states build on each other, so the order of the steps matters.
class CapturasCatalogoTest : public EscenaTelvarion, public ::testing::WithParamInterface<engine::DeviceProfile> {
protected:
    CapturasCatalogoTest() {
        UsarPerfil(GetParam());
        IniciarSesion(1);
        transporte->Answer(200, R"({"status":"OK","message":"","personajes":[2,5,9],"total":12})").ForUrl("api/progreso");
        transporte->Answer(200, demo::ListaJson(demo::Personajes())).ForUrl("api/personajes");
        // Matches on the first four characters of the picture name, and keeps answering for later
        // requests.
        for (const auto& p : demo::Personajes())
            transporte->AnswerPicture(demo::Retrato(p.id)).ForUrl("/Images/" + p.imagen.substr(0, 4)).Always();
    }
};

TEST_P(CapturasCatalogoTest, ListSearchAndDetail) {
    Cargar("Catalogo");
    Paso(6);
    EXPECT_TRUE(Captura("catalogo", "lista"));
    Rellenar("Catalogo/Cuerpo/Buscador", "la ma");
    Paso(3);
    EXPECT_TRUE(Captura("catalogo", "busqueda"));
    // Child 0 is the progress line, so this opens the first row found.
    Tocar(*Buscar("Catalogo/Cuerpo/Lista/Contenido").Child(1).FindChild("Button"));
    Paso(3);
    EXPECT_TRUE(Captura("catalogo", "detalle"));
}

INSTANTIATE_TEST_SUITE_P(Perfiles, CapturasCatalogoTest,
                         ::testing::Values(engine::DeviceProfile::Plain1080x1920(),
                                           engine::DeviceProfile::Notch1080x2400()));

} // namespace
