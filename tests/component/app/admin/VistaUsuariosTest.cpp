// The visitor list on the administration scene.
#include <gtest/gtest.h>

#include "EscenaAdministrador.h"
#include "engine/ui/Image.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/InputField.h"

namespace {

// Drives the visitor list: the order of its two downloads, the rows, the search and the label that
// shows counts or errors. The screen asks for the icon first and requests the visitors only when
// that download has ended, whether it succeeded or not. A test therefore scripts an answer for
// both, usually a missing icon, before opening the tab. The Total label carries the number of
// visitors, the number of search results or the service's refusal, so most checks read it together
// with the rows.
class VistaUsuariosTest : public EscenaAdministrador {
protected:
    static std::string Lista() { return Pantalla("Visitantes", "Lista/Contenido"); }
    std::string Total() const { return Componente<engine::TextGraphic>(Pantalla("Visitantes", "Total")).GetText(); }
    // The icon answered as missing, so the list follows at once.
    void SinIcono() { transporte->Answer(404, "").ForUrl("/Images/Icono.png"); }
    // SetText() replaces the whole text, so a test can try one search after another without
    // clearing the field.
    void Teclear(const std::string& texto) {
        Componente<engine::InputField>(Pantalla("Visitantes", "Buscador")).SetText(texto);
        Paso();
    }

    // The names differ in accent, case and a trailing space to test the search, and the dates
    // include a word and an empty text, which the rows must show unchanged.
    const std::string tres = R"({"status":"OK","message":"","usuarios":[)"
                             R"({"nombre":"José Pérez","fecha_ultimo_acceso":"2026-12-01 08:15:00"},)"
                             R"({"nombre":"ana maría","fecha_ultimo_acceso":"ayer"},)"
                             R"({"nombre":"Jose Luis ","fecha_ultimo_acceso":""}]})";
    // Two by two pixels of four bytes each make the 16 bytes, all 200, which are compared with the
    // sprite below.
    const engine::Texture icono{2, 2, std::vector<uint8_t>(16, 200), {}};
};

TEST_F(VistaUsuariosTest, TheIconIsFetchedFirstThenTheListFillsOneRowPerVisitorInTheServicesOrder) {
    transporte->AnswerPicture(icono).ForUrl("/Images/Icono.png");
    transporte->Answer(200, tres).ForUrl("api/admin/usuarios");
    Abrir("Visitantes");
    const auto& pedidas = transporte->Requests();
    // Stops the test here if a request is missing, since the checks below index both.
    ASSERT_EQ(pedidas.size(), 2u);
    EXPECT_EQ(pedidas[0].url, ApiTelvarion::UrlImagenes() + "Icono.png");
    EXPECT_TRUE(pedidas[0].picture);
    // The picture is requested without headers.
    EXPECT_TRUE(pedidas[0].headers.empty());
    EXPECT_EQ(pedidas[0].timeoutSeconds, 20);
    // Requests() includes the picture but Rutas() leaves it out, so only the list appears here.
    EXPECT_EQ(Rutas(), std::vector<std::string>{"GET admin/usuarios"});
    EXPECT_EQ(Textos(Lista(), "Nombre"), (std::vector<std::string>{"José Pérez", "ana maría", "Jose Luis "}));
    EXPECT_EQ(Textos(Lista(), "Fecha"), (std::vector<std::string>{"2026-12-01 08:15:00", "ayer", ""}));
    EXPECT_EQ(Total(), "Visitas totales: 3");
    const auto* img = Buscar(Lista()).Child(0).FindChild("Icono")->GetComponent<engine::Image>();
    // The sprite must exist before its pixels are read on the next line.
    ASSERT_TRUE(img->Sprite());
    EXPECT_EQ(img->Sprite()->rgba, icono.rgba);
}

TEST_F(VistaUsuariosTest, TheSearchIsCaseBlindButAccentSensitiveAndNotTrimmed) {
    SinIcono();
    transporte->Answer(200, tres).ForUrl("api/admin/usuarios");
    Abrir("Visitantes");
    // "JOSÉ" finds only "José Pérez" and "jose" only "Jose Luis ", so case is ignored, even for É,
    // but accents are not. The space in "luis " matches the one that ends the name, while "pérez "
    // finds nothing because no name has a space there.
    const std::pair<std::string, std::vector<std::string>> casos[] = {
        {"JOSÉ", {"José Pérez"}},
        {"jose", {"Jose Luis "}},
        {"ANA MARÍA", {"ana maría"}},
        {"luis ", {"Jose Luis "}},
        {"pérez ", {}},
        {"", {"José Pérez", "ana maría", "Jose Luis "}},
    };
    for (const auto& [texto, esperado] : casos) {
        Teclear(texto);
        EXPECT_EQ(Textos(Lista(), "Nombre"), esperado) << '"' << texto << '"';
        // Once a search has run, the label counts results even when the text is empty again: the
        // last case shows "Resultados: 3", not the visitor total.
        EXPECT_EQ(Total(), "Resultados: " + std::to_string(esperado.size())) << '"' << texto << '"';
    }
}

TEST_F(VistaUsuariosTest, AnEmptyListClearsTheRowsAndCountsZero) {
    SinIcono();
    Cargar(Raiz);
    // An active copy of the row template is put in the list beforehand, so the test can tell a
    // list that was cleared from one that was never filled.
    engine::Instantiate(Buscar(Pantalla("Visitantes", "FilaUsuario")), &Buscar(Lista())).SetActive(true);
    transporte->Answer(200, R"({"status":"OK","message":"","usuarios":[]})").ForUrl("api/admin/usuarios");
    // The tab is tapped directly because Abrir() would load the scene again and lose the added
    // row.
    Tocar(std::string(Raiz) + "/Cuerpo/Pestanas/Visitantes");
    Paso(4);
    EXPECT_TRUE(Textos(Lista(), "Nombre").empty());
    EXPECT_EQ(Total(), "Visitas totales: 0");
}

TEST_F(VistaUsuariosTest, RefusalsAndNoConnectionGoToTheLabelNotToANotice) {
    // The cases are no answer at all, a 403 refusal, and an OK that lacks the "usuarios" array;
    // the last counts as a refusal and shows its message.
    const std::pair<std::function<void(engine::ScriptedTransport&)>, const char*> casos[] = {
        {[](engine::ScriptedTransport& t) { t.Fail("sin red").ForUrl("api/admin/usuarios"); },
         ApiTelvarion::MensajeSinConexion},
        {[](engine::ScriptedTransport& t) {
             t.Answer(403, R"({"status":"PROHIBIDO","message":"Solo administradores."})").ForUrl("api/admin/usuarios");
         },
         "Solo administradores."},
        {[](engine::ScriptedTransport& t) {
             t.Answer(200, R"({"status":"OK","message":"Sin lista."})").ForUrl("api/admin/usuarios");
         },
         "Sin lista."},
    };
    for (const auto& [responder, mensaje] : casos) {
        // Scripted again in each round because this answer, unlike the one in SinImagenes(), is
        // not set to repeat.
        SinIcono();
        responder(*transporte);
        Abrir("Visitantes");
        EXPECT_EQ(Total(), mensaje);
        EXPECT_EQ(TextoDelAviso(), "");
        EXPECT_TRUE(Textos(Lista(), "Nombre").empty());
    }
}

TEST_F(VistaUsuariosTest, AnIconThatNeverArrivesHoldsTheListOnlyUntilItsTimeLimit) {
    // The failure arrives at 20 seconds, the same limit that the icon request carries in the first
    // test.
    transporte->Fail("Timeout was reached").ForUrl("/Images/Icono.png").AfterSeconds(20);
    transporte->Answer(200, tres).ForUrl("api/admin/usuarios");
    Abrir("Visitantes");
    Esperar(19);
    EXPECT_TRUE(Rutas().empty()) << "the list waits for the icon download to end";
    // About 20.5 seconds have now passed, so the icon has failed and the list request goes out.
    Esperar(1.5);
    EXPECT_EQ(Rutas(), std::vector<std::string>{"GET admin/usuarios"});
    Paso(2);
    EXPECT_EQ(Total(), "Visitas totales: 3");
    EXPECT_FALSE(Buscar(Lista()).Child(0).FindChild("Icono")->GetComponent<engine::Image>()->Sprite())
        << "the template's icon stays";
}

TEST_F(VistaUsuariosTest, ASearchTypedBeforeTheListArrivesShowsNothingThenTheWholeList) {
    SinIcono();
    // The answer comes later than the four frames of Abrir(), so the search below runs over a list
    // that is still empty.
    transporte->Answer(200, tres).ForUrl("api/admin/usuarios").AfterFrames(10);
    Abrir("Visitantes");
    Teclear("ana");
    EXPECT_TRUE(Textos(Lista(), "Nombre").empty());
    EXPECT_EQ(Total(), "Resultados: 0");
    Paso(10);
    // The arriving list is shown whole although "ana" was typed, and the label goes back from
    // results to the visitor total.
    EXPECT_EQ(Textos(Lista(), "Nombre").size(), 3u);
    EXPECT_EQ(Total(), "Visitas totales: 3");
}

TEST_F(VistaUsuariosTest, AnExpiredSessionGoesToTheLoginScene) {
    SinIcono();
    transporte->Answer(401, R"({"status":"NO_AUTENTICADO","message":"Sesión vencida."})").ForUrl("api/admin/usuarios");
    Abrir("Visitantes");
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_FALSE(ApiTelvarion::HaySesion());
}

} // namespace
