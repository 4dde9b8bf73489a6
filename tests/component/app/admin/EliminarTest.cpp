// Character deletion on the administration scene.
#include <gtest/gtest.h>

#include "EscenaAdministrador.h"
#include "engine/ui/InputField.h"

using engine::LogLevel;

namespace {

// Drives the delete screen through taps and checks the requests it sends, the rows left in the
// list and the two result panels. A test scripts the list answer and opens the tab, then queues
// the deletion's answer before tapping a row's button, and steps frames so that the answer is
// handled. A success brings a second list request, while a refusal leaves the rows as they were.
class EliminarTest : public EscenaAdministrador {
protected:
    static std::string Lista() { return Pantalla("Eliminar", "Lista/Contenido"); }

    // Picture requests are given their own answer first, so that they cannot use up the
    // unaddressed answers that the tests queue for deletions.
    void AbrirCon(const std::vector<demo::Personaje>& lista) {
        SinImagenes();
        transporte->Answer(200, demo::ListaJson(lista)).ForUrl("api/personajes");
        Abrir("Eliminar");
    }
    // The index counts the list's child objects from the top, so after a search it means the row
    // now shown there, not the position in `tres`.
    void Borrar(size_t fila) { Tocar(*Buscar(Lista()).Child(fila).FindChild("Boton")); }
    bool Panel(const char* nombre) const { return Visible(Pantalla("Eliminar", nombre)); }

    const std::vector<demo::Personaje> tres = {{7, "La Tunda", "t.png"}, {8, "El Mohán", "m.png"}, {9, "El Poira", "p.png"}};
};

TEST_F(EliminarTest, AClickDeletesAtOnceThenConfirmsForThreeSecondsAndReloadsMatchingTheSearchText) {
    AbrirCon(tres);
    Rellenar(Pantalla("Eliminar", "Buscador"), "el");
    ASSERT_EQ(Textos(Lista()), (std::vector<std::string>{"El Mohán", "El Poira"}));
    transporte->Answer(200, R"({"status":"OK","message":"Eliminado."})");
    // The reload's list lacks id 8, as the service would return it after the deletion. It is bound
    // to the list's URL, so the POST takes the unaddressed answer above.
    transporte->Answer(200, demo::ListaJson({tres[0], tres[2]})).ForUrl("api/personajes");
    Borrar(0);
    const auto* w = Ultima("admin/personajes/8");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->method, "POST");
    EXPECT_EQ(w->form, (Campos{{"_method", "DELETE"}}));
    Paso(4);
    EXPECT_TRUE(Panel("PanelConfirmado"));
    EXPECT_FALSE(Panel("PanelNoBorrado"));
    EXPECT_EQ(TextoDelAviso(), "") << "a deletion's success message is not shown";
    // One request comes from opening the tab and one from the reload after the deletion.
    EXPECT_EQ(Enviadas("GET personajes"), 2u);
    // The reload still matches the field: La Tunda, hidden by the search, never comes under the
    // finger, and a second tap at the same place deletes what the row shows.
    EXPECT_EQ(Textos(Lista()), std::vector<std::string>{"El Poira"});
    EXPECT_EQ(Componente<engine::InputField>(Pantalla("Eliminar", "Buscador")).GetText(), "el");
    transporte->Answer(200, R"({"status":"OK","message":"Eliminado."})");
    Borrar(0);
    EXPECT_NE(Ultima("admin/personajes/9"), nullptr);
    EXPECT_EQ(Ultima("admin/personajes/7"), nullptr);
    Esperar(3);
    EXPECT_FALSE(Panel("PanelConfirmado"));
}

TEST_F(EliminarTest, ARefusalShowsTheMessageAndTheNotDeletedPanelAndKeepsTheRows) {
    AbrirCon(tres);
    transporte->Answer(409, R"({"status":"ERROR","message":"No se puede eliminar."})");
    Borrar(2);
    Paso(3);
    EXPECT_EQ(Ultima("admin/personajes/9")->form, (Campos{{"_method", "DELETE"}}));
    EXPECT_EQ(TextoDelAviso(), "No se puede eliminar.");
    EXPECT_TRUE(Panel("PanelNoBorrado"));
    EXPECT_EQ(Textos(Lista()).size(), 3u);
    EXPECT_EQ(Enviadas("GET personajes"), 1u);
    Esperar(3);
    EXPECT_FALSE(Panel("PanelNoBorrado"));
}

TEST_F(EliminarTest, EachClickSendsItsOwnDeletionOfTheIdTheRowWasBuiltWith) {
    AbrirCon(tres);
    // Status ERROR counts as a refusal even with HTTP 200. The answer repeats so that both taps
    // get one.
    transporte->Answer(200, R"({"status":"ERROR","message":""})").Always();
    Borrar(1);
    Borrar(1);
    Paso(3);
    EXPECT_EQ(Enviadas("POST admin/personajes/8"), 2u);
    EXPECT_TRUE(Panel("PanelNoBorrado"));
    EXPECT_EQ(TextoDelAviso(), "");
}

TEST_F(EliminarTest, MissingPanelsAreLoggedOnceAtStartAndTheListStillLoads) {
    SinImagenes();
    // The scene is loaded by hand rather than with Abrir(), so that the panel is gone before the
    // first frame runs.
    Cargar(Raiz);
    engine::Object::Destroy(Buscar(Pantalla("Eliminar", "PanelNoBorrado")));
    Paso();
    transporte->Answer(200, demo::ListaJson(tres)).ForUrl("api/personajes");
    Tocar(std::string(Raiz) + "/Cuerpo/Pestanas/Eliminar");
    Paso(4);
    int errores = 0;
    // Each matching entry adds 1, so a repeated report would make the sum 2 and fail the test.
    for (const auto& e : registro.Entries())
        errores += e.level == LogLevel::Error && e.message == "Los paneles no están asignados en la escena.";
    EXPECT_EQ(errores, 1);
    EXPECT_EQ(Textos(Lista()).size(), 3u);
    transporte->Answer(500, R"({"status":"ERROR","message":"Falló."})");
    Borrar(0);
    Paso(3);
    EXPECT_EQ(TextoDelAviso(), "Falló.") << "the answer is handled without the panel";
}

TEST_F(EliminarTest, AnExpiredSessionOnTheDeletionGoesToTheLoginScene) {
    AbrirCon(tres);
    transporte->Answer(401, R"({"status":"NO_AUTENTICADO","message":"Sesión vencida."})");
    Borrar(0);
    Paso(3);
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
    // The service's message is dropped when the session has expired; the change of scene is the
    // only response.
    EXPECT_EQ(TextoDelAviso(), "");
}

} // namespace
