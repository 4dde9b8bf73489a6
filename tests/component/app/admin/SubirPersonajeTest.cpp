// The new character form on the administration scene.
#include <gtest/gtest.h>

#include "EscenaAdministrador.h"
#include "app/admin/SubirPersonaje.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

using engine::Color;

namespace {

// Drives the new character form: which missing values it marks, what it sends, and how it ends
// after a success, a refusal or an expired session. The constructor loads the scene and opens the
// tab, so a test starts on an empty form; it queues an answer, fills the fields, picks a type and
// saves. Validation happens before sending, so an incomplete form marks its gaps and opens the
// rejected panel without a request. The result panels close by themselves after a delay, which the
// tests pass with Esperar().
class SubirPersonajeTest : public EscenaAdministrador {
protected:
    static std::string Campo(const std::string& nombre) { return Pantalla("Nuevo", "Formulario/" + nombre); }
    // The order must match the parameters of Llenar(), which pairs names and texts by index.
    static constexpr const char* Entradas[] = {"Nombre", "Historia", "Imagen", "Modelo"};

    SubirPersonajeTest() { Abrir("Nuevo"); }

    void Llenar(const std::string& nombre, const std::string& historia, const std::string& imagen,
                const std::string& modelo) {
        const std::string textos[] = {nombre, historia, imagen, modelo};
        // An empty text leaves the field untouched rather than clearing it.
        for (int i = 0; i < 4; ++i)
            if (!textos[i].empty()) Rellenar(Campo(Entradas[i]), textos[i]);
    }
    void Elegir(const std::string& tipo) { Tocar(Campo("Tipos/" + tipo)); }
    void Guardar() { Tocar(Campo("Guardar")); }
    Color Marca(const std::string& campo) const {
        // A type's colour is on the Casilla object inside its toggle, while a text field carries
        // the image itself.
        const bool esTipo = campo == "Mito" || campo == "Leyenda";
        return Componente<engine::Image>(esTipo ? Campo("Tipos/" + campo + "/Casilla") : Campo(campo)).GetColor();
    }
    bool Encendido(const std::string& tipo) const { return Componente<engine::Toggle>(Campo("Tipos/" + tipo)).IsOn(); }
    bool PanelRechazado() const { return Visible(Pantalla("Nuevo", "PanelRechazado")); }
    bool PanelConfirmacion() const { return Visible(Pantalla("Nuevo", "PanelConfirmacion")); }
};

TEST_F(SubirPersonajeTest, MissingValuesAreAllMarkedAtOnceAndNothingIsSent) {
    // Text made only of spaces or line breaks counts as missing: "   " marks Nombre and " \n "
    // marks Historia. With no type chosen, both toggles are marked, since either would do.
    const struct {
        const char* nombre;
        const char* historia;
        const char* tipo;  // "" for none
        std::vector<std::string> marcados;
    } casos[] = {
        {"", "", "Mito", {"Nombre", "Historia", "Imagen", "Modelo"}},
        {"   ", "Una historia", "Leyenda", {"Nombre", "Imagen", "Modelo"}},
        {"Tunda", " \n ", "", {"Historia", "Imagen", "Modelo", "Mito", "Leyenda"}},
    };
    for (const auto& c : casos) {
        // Reloading the scene gives each case a clean form; otherwise the texts, marks and toggle
        // of the case before would carry over.
        Abrir("Nuevo");
        Llenar(c.nombre, c.historia, "", "");
        if (*c.tipo) Elegir(c.tipo);
        Guardar();
        for (const char* campo : {"Nombre", "Historia", "Imagen", "Modelo", "Mito", "Leyenda"}) {
            const bool marcado = std::find(c.marcados.begin(), c.marcados.end(), campo) != c.marcados.end();
            EXPECT_EQ(Marca(campo), marcado ? SubirPersonaje::colorRojoSuave : SubirPersonaje::colorValido)
                << c.nombre << " / " << campo;
        }
        EXPECT_TRUE(PanelRechazado());
        // The gaps are shown by the marks and the panel alone, without a notice.
        EXPECT_EQ(TextoDelAviso(), "");
    }
    // Checked after the loop, so one stray request in any of the three cases fails the test.
    EXPECT_EQ(Enviadas("POST admin/personajes"), 0u);
}

TEST_F(SubirPersonajeTest, EverythingFilledButNoTypeMarksOnlyTheToggles) {
    Llenar("Tunda", "Historia", "tunda.png", "tunda.glb");
    Guardar();
    for (const char* campo : Entradas) EXPECT_EQ(Marca(campo), SubirPersonaje::colorValido) << campo;
    EXPECT_EQ(Marca("Mito"), SubirPersonaje::colorRojoSuave);
    EXPECT_EQ(Marca("Leyenda"), SubirPersonaje::colorRojoSuave);
    EXPECT_TRUE(PanelRechazado());
    EXPECT_EQ(Enviadas("POST admin/personajes"), 0u);
}

TEST_F(SubirPersonajeTest, TheTypeTogglesExcludeEachOtherButMayBothBeOff) {
    Elegir("Mito");
    EXPECT_TRUE(Encendido("Mito"));
    Elegir("Leyenda");
    EXPECT_FALSE(Encendido("Mito"));
    EXPECT_TRUE(Encendido("Leyenda"));
    Elegir("Mito");
    EXPECT_TRUE(Encendido("Mito"));
    EXPECT_FALSE(Encendido("Leyenda"));
    // A second tap on the chosen type turns it off without turning the other on, so a form can
    // reach Guardar with no type.
    Elegir("Mito");
    EXPECT_FALSE(Encendido("Mito"));
    EXPECT_FALSE(Encendido("Leyenda"));
}

TEST_F(SubirPersonajeTest, ASaveSendsTrimmedFieldsWithTheButtonOffUntilTheAnswerThenClearsTheForm) {
    // The incomplete try below sends nothing, so this answer is still waiting for the complete
    // save. Its delay of three frames leaves time to look at the button while the request is in
    // flight.
    transporte->Answer(200, R"({"status":"OK","message":"Personaje creado."})").AfterFrames(3);
    Guardar();  // an incomplete try first: its marks go with the successful save
    Llenar("  La  Tunda ", " Vive en el monte. ", " tunda.png", "tunda.glb  ");
    Elegir("Leyenda");
    Guardar();
    const auto* w = Ultima("admin/personajes");
    ASSERT_NE(w, nullptr);
    // Only the outer spaces are trimmed; the double space inside "La  Tunda" is kept.
    EXPECT_EQ(w->form, (Campos{{"nombre", "La  Tunda"},
                               {"historia", "Vive en el monte."},
                               {"imagen", "tunda.png"},
                               {"modelo", "tunda.glb"},
                               {"tipo", "Leyenda"}}));
    EXPECT_FALSE(Componente<engine::Button>(Campo("Guardar")).Interactable());
    Guardar();  // not clickable while in flight
    // Five frames go past the answer's delay of three, so the save has ended and the button is on
    // again.
    Paso(5);
    EXPECT_EQ(Enviadas("POST admin/personajes"), 1u);
    EXPECT_TRUE(Componente<engine::Button>(Campo("Guardar")).Interactable());
    EXPECT_EQ(TextoDelAviso(), "Personaje creado.");
    for (const char* campo : Entradas) {
        EXPECT_EQ(Componente<engine::InputField>(Campo(campo)).GetText(), "") << campo;
        EXPECT_EQ(Marca(campo), SubirPersonaje::colorValido) << campo;
    }
    EXPECT_FALSE(Encendido("Mito"));
    EXPECT_FALSE(Encendido("Leyenda"));
    EXPECT_EQ(Marca("Mito"), SubirPersonaje::colorValido);
    EXPECT_TRUE(PanelConfirmacion());
    // The confirmation panel was opened by the answer, so the three seconds are counted from there
    // and not from the tap.
    Esperar(3);
    EXPECT_FALSE(PanelConfirmacion());
}

TEST_F(SubirPersonajeTest, AnOkWithABlankMessageOpensNoNoticeButStillClears) {
    // A message of spaces alone is treated like an empty one, so the confirmation panel is the
    // only sign of success.
    transporte->Answer(200, R"({"status":"OK","message":"  "})");
    Llenar("Poira", "Historia", "poira.png", "poira.glb");
    Elegir("Mito");
    Guardar();
    Paso(3);
    EXPECT_EQ(Ultima("admin/personajes")->form.back(), (std::pair<std::string, std::string>{"tipo", "Mito"}));
    EXPECT_EQ(TextoDelAviso(), "");
    EXPECT_EQ(Componente<engine::InputField>(Campo("Nombre")).GetText(), "");
    EXPECT_TRUE(PanelConfirmacion());
}

TEST_F(SubirPersonajeTest, ARefusalOrNoConnectionShowsTheMessageAndKeepsTheForm) {
    // The second case has no answer from the service at all: the user sees the fixed no-connection
    // message, not the transport's own "sin red".
    const std::pair<std::function<void(engine::ScriptedTransport&)>, const char*> casos[] = {
        {[](engine::ScriptedTransport& t) { t.Answer(422, R"({"status":"ERROR","message":"Ya existe."})"); },
         "Ya existe."},
        {[](engine::ScriptedTransport& t) { t.Fail("sin red"); }, ApiTelvarion::MensajeSinConexion},
    };
    for (const auto& [responder, mensaje] : casos) {
        Abrir("Nuevo");
        responder(*transporte);
        Llenar("Poira", "Historia", "poira.png", "poira.glb");
        Elegir("Mito");
        Guardar();
        Paso(3);
        EXPECT_EQ(TextoDelAviso(), mensaje);
        EXPECT_TRUE(PanelRechazado());
        EXPECT_FALSE(PanelConfirmacion());
        EXPECT_EQ(Componente<engine::InputField>(Campo("Nombre")).GetText(), "Poira");
        EXPECT_TRUE(Encendido("Mito"));
        // The button must come back after a failure too, or the kept form could not be sent again.
        EXPECT_TRUE(Componente<engine::Button>(Campo("Guardar")).Interactable());
    }
}

// Each try starts its own three-second wait and a later one does not cancel the earlier. The tries
// come at about 0 and 2 seconds, so the panel closes at about 3, only one second after the second
// try.
TEST_F(SubirPersonajeTest, TheRejectedPanelClosesThreeSecondsAfterTheFirstOfTwoTries) {
    Guardar();
    Esperar(2);
    Guardar();
    EXPECT_TRUE(PanelRechazado());
    // The extra 0.05 seconds takes the clock just past the first try's limit instead of landing on
    // it.
    Esperar(1.05);
    EXPECT_FALSE(PanelRechazado()) << "the first try's task hides it";
    // This passes the end of the second try's wait, at about 5 seconds, which finds the panel
    // already hidden and leaves it so.
    Esperar(2);
    EXPECT_FALSE(PanelRechazado());
}

TEST_F(SubirPersonajeTest, AnExpiredSessionGoesToTheLoginSceneAndShowsNothing) {
    transporte->Answer(401, R"({"status":"NO_AUTENTICADO","message":"Inicia sesión."})");
    Llenar("Poira", "Historia", "poira.png", "poira.glb");
    Elegir("Mito");
    Guardar();
    Paso(3);
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_EQ(TextoDelAviso(), "");
    // The refusal also ends the stored session, besides changing the scene.
    EXPECT_FALSE(ApiTelvarion::HaySesion());
}

} // namespace
