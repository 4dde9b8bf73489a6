// The administration scene around its screens: the tabs and the logout button.
#include <gtest/gtest.h>

#include "EscenaAdministrador.h"

namespace {

class AdministradorTest : public EscenaAdministrador {};

TEST_F(AdministradorTest, EachTabShowsItsScreenAloneAndItsScreenStartsWhenFirstShown) {
    Cargar(Raiz);
    const char* pestanas[] = {"Nuevo", "Editar", "Eliminar", "Visitantes"};
    EXPECT_TRUE(Visible(Pantalla("Nuevo")));
    EXPECT_TRUE(Rutas().empty()) << "no list is asked before its screen shows";
    // Nuevo is tapped first although it already shows, so choosing the current tab is covered too.
    // Each tap checks all four screens and their marks, not just the chosen one.
    for (const char* elegida : pestanas) {
        Tocar(std::string(Raiz) + "/Cuerpo/Pestanas/" + elegida);
        for (const char* p : pestanas) {
            EXPECT_EQ(Visible(Pantalla(p)), p == elegida) << elegida << " / " << p;
            EXPECT_EQ(Visible(std::string(Raiz) + "/Cuerpo/Pestanas/" + p + "/Indicador"), p == elegida);
        }
    }
}

TEST_F(AdministradorTest, LogoutSendsTheRequestThenClearsTheSessionAndGoesToLogin) {
    Cargar(Raiz);
    transporte->Answer(200, R"({"status":"OK","message":"Sesión cerrada."})").ForUrl("api/logout");
    Tocar(std::string(Raiz) + "/Encabezado/Salir");
    // Frames for the answer to arrive and the change of scene to take place.
    Paso(3);
    // Comparing the whole list also shows that no other request went out.
    EXPECT_EQ(Rutas(), std::vector<std::string>{"POST logout"});
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
}

} // namespace
