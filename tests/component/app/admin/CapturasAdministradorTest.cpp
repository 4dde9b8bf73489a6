// The administration scene's four screens with the demo data on two phones, compared with their
// reference pictures.
#include <gtest/gtest.h>

#include "EscenaAdministrador.h"

namespace {

// The constructor sets the phone and programs the answers before the test opens the scene, so the
// first frame already has both.
class CapturasAdministradorTest : public EscenaAdministrador,
                                  public ::testing::WithParamInterface<engine::DeviceProfile> {
protected:
    CapturasAdministradorTest() {
        UsarPerfil(GetParam());
        transporte->Answer(200, demo::ListaJson(demo::Personajes())).ForUrl("api/personajes").Always();
        // A portrait is matched by the first four bytes of its file name, so characters whose
        // names begin alike would share an answer.
        for (const auto& p : demo::Personajes())
            transporte->AnswerPicture(demo::Retrato(p.id)).ForUrl("/Images/" + p.imagen.substr(0, 4)).Always();
        transporte->AnswerPicture(demo::Retrato(3, 64)).ForUrl("/Images/Icono.png");
        transporte->Answer(200, R"({"status":"OK","message":"","usuarios":[)"
                                R"({"nombre":"Ana María Rojas","fecha_ultimo_acceso":"2026-12-23 18:02:11"},)"
                                R"({"nombre":"José Pérez","fecha_ultimo_acceso":"2026-12-20 09:45:00"},)"
                                R"({"nombre":"Luz Dary Gómez","fecha_ultimo_acceso":"2026-11-30 16:20:37"}]})")
            .ForUrl("api/admin/usuarios");
    }
};

TEST_P(CapturasAdministradorTest, FourScreens) {
    Abrir("Nuevo");
    EXPECT_TRUE(Captura("administrador", "nuevo"));
    // Only the name is filled before saving, which gives the picture of the incomplete form.
    Rellenar(Pantalla("Nuevo", "Formulario/Nombre"), "La Tunda");
    Tocar(Pantalla("Nuevo", "Formulario/Guardar"));
    EXPECT_TRUE(Captura("administrador", "nuevo-incompleto"));

    Tocar("Administrador/Cuerpo/Pestanas/Editar");
    // Frames for the list and its portraits to arrive; a capture taken earlier could miss them.
    Paso(6);
    EXPECT_TRUE(Captura("administrador", "editar"));
    // The buttons have the same name in the rows, so the row is picked by its index.
    Tocar(*Buscar(Pantalla("Editar", "Lista/Contenido")).Child(1).FindChild("Boton"));
    EXPECT_TRUE(Captura("administrador", "editar-panel"));
    Tocar(Pantalla("Editar", "PanelEditar/Tarjeta/Formulario/Acciones/Cerrar"));
    EXPECT_FALSE(Visible(Pantalla("Editar", "PanelEditar")));

    // The address stops before the id, so it fits whichever row is deleted. The standing
    // "api/personajes" answer does not match it, because "admin/" comes in between.
    transporte->Answer(200, R"({"status":"OK","message":"Eliminado."})").ForUrl("api/admin/personajes/");
    Tocar("Administrador/Cuerpo/Pestanas/Eliminar");
    Paso(6);
    Tocar(*Buscar(Pantalla("Eliminar", "Lista/Contenido")).Child(0).FindChild("Boton"));
    Paso(6);
    EXPECT_TRUE(Captura("administrador", "eliminar"));

    Tocar("Administrador/Cuerpo/Pestanas/Visitantes");
    Paso(6);
    EXPECT_TRUE(Captura("administrador", "visitantes"));
}

// Six captures for each of the two phones, twelve in all.
INSTANTIATE_TEST_SUITE_P(Perfiles, CapturasAdministradorTest,
                         ::testing::Values(engine::DeviceProfile::Plain1080x1920(),
                                           engine::DeviceProfile::Notch1080x2400()));

} // namespace
