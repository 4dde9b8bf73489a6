// Character editing on the administration scene.
#include <gtest/gtest.h>

#include "EscenaAdministrador.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace {

// Drives the edit screen from the row's button to the saved form, checking what the panel loads,
// what is sent and what happens after the answer. Tests open the tab with a scripted list, tap a
// row to choose its character, change fields and tap Guardar, with the update's answer queued
// before that last tap. A refused save leaves the panel open, while a successful one closes it and
// requests the list again.
class ModificarTest : public EscenaAdministrador {
protected:
    static std::string Lista() { return Pantalla("Editar", "Lista/Contenido"); }
    static std::string Campo(const std::string& nombre) {
        return Pantalla("Editar", "PanelEditar/Tarjeta/Formulario/" + nombre);
    }

    void AbrirCon(const std::string& lista) {
        SinImagenes();
        transporte->Answer(200, lista).ForUrl("api/personajes");
        Abrir("Editar");
    }
    void EditarFila(size_t fila) {
        Tocar(*Buscar(Lista()).Child(fila).FindChild("Boton"));
    }
    bool Encendido(const std::string& tipo) const {
        return Componente<engine::Toggle>(Campo("Tipos/" + tipo)).IsOn();
    }
    bool PanelAbierto() const { return Visible(Pantalla("Editar", "PanelEditar")); }

    // The rows are chosen for their edge cases: a name with outer spaces, two characters with the
    // same name that only the id tells apart, a type in lower case and an empty model.
    const std::string personajes =
        R"({"status":"OK","message":"","personajes":[)"
        R"({"Id":7,"Nombre":" La Tunda ","Historia":"Vive en el monte.","Imagen":"tunda.png","Modelo_3d":"t.glb","Tipo":"Leyenda"},)"
        R"({"Id":8,"Nombre":"El Mohán","Historia":"Del río.","Imagen":"mohan.png","Modelo_3d":"m.glb","Tipo":"Mito"},)"
        R"({"Id":9,"Nombre":"El Mohán","Historia":"Otro.","Imagen":"m2.png","Modelo_3d":"","Tipo":"mito"}]})";
};

TEST_F(ModificarTest, ARowLoadsItsCharacterUntrimmedAndTheTogglesByExactType) {
    AbrirCon(personajes);
    EXPECT_EQ(Textos(Lista()), (std::vector<std::string>{" La Tunda ", "El Mohán", "El Mohán"}));
    // The third case has type "mito", which matches neither toggle because the comparison is
    // case-sensitive, so both are expected off.
    const struct {
        size_t fila;
        const char* nombre;
        bool mito, leyenda;
    } casos[] = {{0, " La Tunda ", false, true}, {1, "El Mohán", true, false}, {2, "El Mohán", false, false}};
    for (const auto& c : casos) {
        // The panel is closed before each tap, so finding it open afterwards shows that this tap
        // opened it and not the previous one.
        Buscar(Pantalla("Editar", "PanelEditar")).SetActive(false);
        Paso();
        EditarFila(c.fila);
        EXPECT_TRUE(PanelAbierto());
        EXPECT_EQ(Componente<engine::InputField>(Campo("Nombre")).GetText(), c.nombre);
        EXPECT_EQ(Encendido("Mito"), c.mito) << c.fila;
        EXPECT_EQ(Encendido("Leyenda"), c.leyenda) << c.fila;
    }
    // The panel still holds the last case, the row with id 9, whose model is empty; text left from
    // an earlier row would show here.
    EXPECT_EQ(Componente<engine::InputField>(Campo("Modelo")).GetText(), "");
}

TEST_F(ModificarTest, SavingSendsAPutOfTheTrimmedFieldsToTheRowsIdEvenEmptyOnes) {
    AbrirCon(personajes);
    EditarFila(2);  // the second El Mohán, "mito" in lower case: both toggles off
    Tocar(Campo("Nombre"));
    // "El Mohán" has eight characters but nine bytes in UTF-8, so eight steps empty the field only
    // because each one removes a whole character.
    for (int i = 0; i < 8; ++i) ui.Input().Backspace();
    Paso();
    transporte->Answer(422, R"({"status":"ERROR","message":"El nombre es obligatorio."})");
    Tocar(Campo("Acciones/Guardar"));
    Paso(3);
    const auto* w = Ultima("admin/personajes/9");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->method, "POST");
    // The empty name is sent as it is, and the refusal comes from the service rather than from a
    // check in the form. With both toggles off, the type goes out as "Leyenda".
    EXPECT_EQ(w->form, (Campos{{"_method", "PUT"},
                               {"nombre", ""},
                               {"historia", "Otro."},
                               {"imagen", "m2.png"},
                               {"modelo", ""},
                               {"tipo", "Leyenda"}}));
    EXPECT_EQ(TextoDelAviso(), "El nombre es obligatorio.");
    EXPECT_TRUE(PanelAbierto()) << "a refused save keeps the panel and its text";
    EXPECT_EQ(Enviadas("GET personajes"), 1u);
}

TEST_F(ModificarTest, ASuccessfulSaveClosesThePanelAndReloadsTheWholeListUnderTheSearchText) {
    AbrirCon(personajes);
    // This search ignores both case and accents: "MOHAN" finds "El Mohán" twice. Row 0 is then the
    // character with id 8.
    Rellenar(Pantalla("Editar", "Buscador"), "MOHAN");
    EXPECT_EQ(Textos(Lista()), (std::vector<std::string>{"El Mohán", "El Mohán"}));
    EditarFila(0);
    Rellenar(Campo("Historia"), " Y del mar. ");
    transporte->Answer(200, R"({"status":"OK","message":"Personaje actualizado."})");
    transporte->Answer(200, personajes).ForUrl("api/personajes");
    Tocar(Campo("Acciones/Guardar"));
    Paso(4);
    // Filling the field adds to its text, so "Del río." becomes "Del río. Y del mar. " and loses
    // its last space when sent. Index 2 is historia, after _method and nombre.
    EXPECT_EQ(Ultima("admin/personajes/8")->form[2], (std::pair<std::string, std::string>{"historia", "Del río. Y del mar."}));
    EXPECT_EQ(TextoDelAviso(), "Personaje actualizado.");
    EXPECT_FALSE(PanelAbierto());
    EXPECT_EQ(Enviadas("GET personajes"), 2u);
    // The search field keeps its text but the reloaded list is not filtered by it, unlike on the
    // delete screen.
    EXPECT_EQ(Textos(Lista()).size(), 3u) << "the reload shows every character";
    EXPECT_EQ(Componente<engine::InputField>(Pantalla("Editar", "Buscador")).GetText(), "MOHAN");
}

TEST_F(ModificarTest, SavingWithNoCharacterChosenAsksForOneAndSendsNothing) {
    AbrirCon(personajes);
    // Opening the panel directly skips the tap on a row, which is the step that chooses the
    // character to save.
    Buscar(Pantalla("Editar", "PanelEditar")).SetActive(true);
    Paso();
    Tocar(Campo("Acciones/Guardar"));
    EXPECT_EQ(TextoDelAviso(), "Selecciona un personaje.");
    EXPECT_EQ(Rutas(), std::vector<std::string>{"GET personajes"});
}

TEST_F(ModificarTest, AFieldTheSceneLacksIsLoggedAndNothingIsSent) {
    AbrirCon(personajes);
    // The field is removed before a row is chosen, so both loading the character and saving it
    // must cope with its absence.
    engine::Object::Destroy(Buscar(Campo("Modelo")));
    Paso();
    EditarFila(1);
    // The capture starts after the row is loaded, so the error it finds was logged by the save.
    engine::LogCapture log;
    Tocar(Campo("Acciones/Guardar"));
    Paso(3);
    EXPECT_EQ(Ultima("admin/personajes/8"), nullptr) << "the service's model would be blanked";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no tiene el campo 'modelo'"));
    EXPECT_TRUE(PanelAbierto());
}

TEST_F(ModificarTest, TypingBeforeTheListArrivesEmptiesTheRowsAndTheListThenShowsWhole) {
    SinImagenes();
    // Ten frames are more than the four that Abrir() steps, so the search below is typed while the
    // list is still on its way.
    transporte->Answer(200, personajes).ForUrl("api/personajes").AfterFrames(10);
    Abrir("Editar");
    Rellenar(Pantalla("Editar", "Buscador"), "tunda");
    EXPECT_TRUE(Textos(Lista()).empty());
    Paso(10);
    EXPECT_EQ(Textos(Lista()).size(), 3u);
}

TEST_F(ModificarTest, ARefusedListIsShownToTheUser) {
    // An OK status without the "personajes" array is treated as a refusal, and its message goes to
    // the notice.
    AbrirCon(R"({"status":"OK","message":"La lista no llegó."})");
    EXPECT_EQ(TextoDelAviso(), "La lista no llegó.");
    EXPECT_TRUE(Textos(Lista()).empty());
}

TEST_F(ModificarTest, AnExpiredSessionOnTheUpdateGoesToTheLoginScene) {
    AbrirCon(personajes);
    EditarFila(1);
    transporte->Answer(401, R"({"status":"NO_AUTENTICADO","message":"Sesión vencida."})");
    Tocar(Campo("Acciones/Guardar"));
    Paso(3);
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_EQ(TextoDelAviso(), "");
}

} // namespace
