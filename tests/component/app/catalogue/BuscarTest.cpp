// The catalogue on its scene file: progress then list, marks, the progress line, the search,
// the picture addresses and the detail panel.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EscenaTelvarion.h"
#include "app/ar/ControlVoz.h"
#include "app/ar/LectorVoz.h"
#include "app/catalogue/Buscar.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"

using engine::LogLevel;

namespace {

// Plays service answers built from small character lists into the catalogue scene, then checks the
// visible rows, the requests made and the log. Most tests go through Abrir, which registers the
// answers, loads the scene and runs the frames needed, and then read the list with Filas. Signing
// in decides the layout: a signed-in list starts with the progress line, so rows begin at child 1,
// while a signed-out list has its first row at child 0. Later tests open the detail panel from a
// row and follow its picture, its reading aloud and its ways of closing.
struct Personaje {
    int id;
    std::string nombre;
    std::string imagen = "p.png";
};

// Builds an accepted list answer in the order given; an empty vector gives an empty array. Values
// are pasted in without JSON escaping, so names and picture names must not hold quotes or
// backslashes.
std::string ListaJson(const std::vector<Personaje>& personajes) {
    std::string json = R"({"status":"OK","message":"","personajes":[)";
    for (size_t i = 0; i < personajes.size(); ++i) {
        const Personaje& p = personajes[i];
        // The std::string in the middle is what makes this a concatenation, since the separator is
        // a plain character pointer. The story is derived from the name, which lets the panel
        // tests predict its text.
        json += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(p.id) + R"(,"Nombre":")" + p.nombre +
                R"(","Historia":"Historia de )" + p.nombre + R"(","Imagen":")" + p.imagen +
                R"(","Modelo_3d":"m","Tipo":"Mito"})";
    }
    return json + "]}";
}

class BuscarTest : public EscenaTelvarion {
protected:
    static constexpr const char* Contenido = "Catalogo/Cuerpo/Lista/Contenido";

    // The scene loaded, the given answers to "progreso" (when signed in) and "personajes" played.
    void Abrir(const std::string& progreso, const std::vector<Personaje>& lista) {
        // An empty progress means a signed-out visit: no such request is expected, so no answer is
        // registered for it.
        if (!progreso.empty()) transporte->Answer(200, progreso).ForUrl("api/progreso");
        transporte->Answer(200, ListaJson(lista)).ForUrl("api/personajes");
        Cargar("Catalogo");
        Paso(4);
    }

    // What the catalogue's list shows, top to bottom: the progress line and the rows' labels.
    std::vector<std::string> Filas() const { return TextosDeLaLista(Contenido); }

    // Replaces the whole text at once, so a new search does not add to the previous one. The frame
    // lets the list catch up before it is read.
    void Teclear(const std::string& texto) {
        Componente<engine::InputField>("Catalogo/Cuerpo/Buscador").SetText(texto);
        Paso();
    }

    // Eight characters, with ids one above their position: El Mohán has id 4 and is child 3 signed
    // out, child 4 under a progress line. The names mix ñ, accents and capitals for the search
    // tests.
    const std::vector<Personaje> doce = {{1, "Niño del Agua"}, {2, "La Madremonte"}, {3, "NIÑO DORADO"},
                                         {4, "El Mohán"},      {5, "La Patasola"},   {6, "El Poira"},
                                         {7, "La Tunda"},      {8, "Mamá Grande"}};
};

TEST_F(BuscarTest, SignedInProgressComesFirstThenRowsWithMarksUnderTheProgressLine) {
    IniciarSesion(1);
    // Id 5 comes twice but counts once, so there are 3 different scans of 8: 37.5%, shown as 38%.
    Abrir(R"({"status":"OK","message":"","personajes":[2,5,5,7],"total":8})", doce);
    EXPECT_EQ(Rutas(), (std::vector<std::string>{"GET progreso", "GET personajes"}));
    const std::string marca = Buscar::MarcaEscaneado;
    EXPECT_EQ(Filas(), (std::vector<std::string>{
                           "<b>Mi progreso:</b> 3 de 8 mitos escaneados (38%)", "Niño del Agua",
                           "La Madremonte" + marca, "NIÑO DORADO", "El Mohán", "La Patasola" + marca, "El Poira",
                           "La Tunda" + marca, "Mamá Grande"}));
    EXPECT_EQ(marca, " <size=75%><b>(escaneado)</b></size>");
}

TEST_F(BuscarTest, TheListIsAskedOnlyAfterTheProgressAnswerHasBeenHandled) {
    IniciarSesion(1);
    // The progress answer takes five frames. After three, only its own request may have gone out;
    // after nine, the list request must have followed.
    transporte->Answer(200, R"({"status":"OK","message":"","personajes":[1],"total":2})")
        .ForUrl("api/progreso")
        .AfterFrames(5);
    transporte->Answer(200, ListaJson({{1, "Uno"}, {2, "Dos"}})).ForUrl("api/personajes");
    Cargar("Catalogo");
    Paso(3);
    EXPECT_EQ(Rutas(), std::vector<std::string>{"GET progreso"});
    Paso(6);
    EXPECT_EQ(Rutas(), (std::vector<std::string>{"GET progreso", "GET personajes"}));
    EXPECT_EQ(Filas().front(), "<b>Mi progreso:</b> 1 de 2 mitos escaneados (50%)");
}

TEST_F(BuscarTest, TheProgressLineCopiesTheFirstRowsLookAndTakesTheTemplatesWidth) {
    IniciarSesion(1);
    Abrir(R"({"status":"OK","message":"","personajes":[],"total":12})", doce);
    // Child 0 is the progress line and child 1 the first row, whose label is the model for the
    // comparisons below.
    engine::Object& linea = Buscar(Contenido).Child(0);
    ASSERT_EQ(linea.Name(), "MiProgreso");
    auto& texto = *linea.GetComponent<engine::Label>();
    const auto& fila = *Buscar(Contenido).Child(1).FindChild("Texto")->GetComponent<engine::Label>();
    EXPECT_EQ(texto.GetText(), "<b>Mi progreso:</b> 0 de 12 mitos escaneados (0%)");
    EXPECT_EQ(texto.FontSize(), fila.FontSize());
    EXPECT_EQ(texto.GetColor(), fila.GetColor());
    EXPECT_TRUE(texto.AutoSize());
    EXPECT_EQ(texto.FontSizeMin(), 18);
    // Between 18 and the row's own size the line can shrink to fit, but it never gets larger than
    // the text of the rows.
    EXPECT_EQ(texto.FontSizeMax(), fila.FontSize());
    EXPECT_TRUE(texto.WordWrap());
    EXPECT_FALSE(texto.RaycastTarget());
    EXPECT_EQ(texto.GetAlignment(), engine::Alignment::MiddleCenter);
    const auto& elemento = *linea.GetComponent<engine::LayoutElement>();
    EXPECT_EQ(elemento.PreferredHeight(), 90);
    EXPECT_EQ(elemento.MinHeight(), 90);
    EXPECT_EQ(linea.GetComponent<engine::LayoutRect>()->SizeDelta().x,
              Buscar("Catalogo/FilaPlantilla").GetComponent<engine::LayoutRect>()->GetRect().Width());
}

TEST_F(BuscarTest, PercentageInSinglePrecisionRoundedToEven) {
    // The exact halves show the rounding: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38, 5 of 8 is 62.5 and gives 62, 7 of 8 is 87.5 and gives 88. Always rounding halves up
    // would fail the first and third of these.
    const struct {
        int escaneados, total, porcentaje;
    } casos[] = {{0, 12, 0}, {1, 8, 12}, {3, 8, 38}, {1, 3, 33}, {2, 3, 67}, {12, 12, 100}, {5, 8, 62}, {7, 8, 88}};
    for (const auto& c : casos)
        EXPECT_EQ(Buscar::Porcentaje(c.escaneados, c.total), c.porcentaje) << c.escaneados << " de " << c.total;
}

TEST_F(BuscarTest, SearchFoldsCaseAndAccentsOnBothSidesAndKeepsTheServiceOrder) {
    IniciarSesion(1);
    Abrir(R"({"status":"OK","message":"","personajes":[3],"total":8})", doce);
    const std::string progreso = "<b>Mi progreso:</b> 1 de 8 mitos escaneados (12%)";
    const std::string marca = Buscar::MarcaEscaneado;
    // Outer spaces are dropped but inner ones count: "  MA  " finds Madremonte and Mamá, while "la
    // t" finds La Tunda and not La Patasola. A match may start anywhere in the name. The progress
    // line stays even when nothing matches, and an empty text brings all the rows back.
    const std::pair<std::string, std::vector<std::string>> casos[] = {
        {"nino", {progreso, "Niño del Agua", "NIÑO DORADO" + marca}},
        {"  MA  ", {progreso, "La Madremonte", "Mamá Grande"}},
        {"mohan", {progreso, "El Mohán"}},
        {"la t", {progreso, "La Tunda"}},
        {"zz", {progreso}},
        {"", {progreso, "Niño del Agua", "La Madremonte", "NIÑO DORADO" + marca, "El Mohán", "La Patasola",
              "El Poira", "La Tunda", "Mamá Grande"}},
    };
    // The cases run on one loaded scene, each replacing the search before it, so a filter that
    // narrowed the previous result instead of the full list would fail.
    for (const auto& [texto, esperado] : casos) {
        Teclear(texto);
        EXPECT_EQ(Filas(), esperado) << '"' << texto << '"';
    }
    EXPECT_EQ(Rutas().size(), 2u) << "the search never asks the service again";
}

TEST_F(BuscarTest, TypingIntoTheFieldFiltersAtEveryKeystroke) {
    Abrir("", doce);
    Rellenar("Catalogo/Cuerpo/Buscador", "mad");
    EXPECT_EQ(Filas(), std::vector<std::string>{"La Madremonte"});
    // Two deletions turn "mad" into "m", so the list has to grow again: the three names containing
    // an m come back, in service order.
    ui.Input().Backspace();
    ui.Input().Backspace();
    Paso();
    EXPECT_EQ(Filas(), (std::vector<std::string>{"La Madremonte", "El Mohán", "Mamá Grande"}));
}

TEST_F(BuscarTest, SignedOutThereIsNoProgressRequestNoMarkAndNoProgressLine) {
    Abrir("", doce);
    EXPECT_EQ(Rutas(), std::vector<std::string>{"GET personajes"});
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), doce.size());
    // Both the row mark and the progress line contain this word, so a single search rules out the
    // two of them.
    for (const std::string& f : filas) EXPECT_EQ(f.find("escaneado"), std::string::npos) << f;
}

TEST_F(BuscarTest, AProgressAnswerWithoutTotalOrRefusedFallsBackToTheListLength) {
    // Without a total, the two scans are kept and the list length, 3, takes its place. In the
    // other cases the answer is dropped whole: a total of 9 is ignored when the scanned list is
    // absent or the status is an error, and text that is not JSON counts as no scans.
    const std::pair<const char*, const char*> casos[] = {
        {R"({"status":"OK","message":"","personajes":[1,2]})", "2 de 3"},
        {R"({"status":"OK","message":"sin lista","total":9})", "0 de 3"},
        {R"({"status":"ERROR","message":"no","personajes":[1],"total":9})", "0 de 3"},
        {"<html>caído</html>", "0 de 3"},
    };
    for (const auto& [progreso, cuenta] : casos) {
        IniciarSesion(1);
        Abrir(progreso, {{1, "Uno"}, {2, "Dos"}, {3, "Tres"}});
        ASSERT_FALSE(Filas().empty());
        EXPECT_NE(Filas().front().find(cuenta), std::string::npos) << progreso << " -> " << Filas().front();
        EXPECT_EQ(TextoDelAviso(), "") << "a refused progress is not shown";
    }
}

TEST_F(BuscarTest, ARefusedListIsOnlyLoggedAndTheSceneContentStays) {
    IniciarSesion(1);
    transporte->Answer(200, R"({"status":"OK","message":"","personajes":[],"total":4})").ForUrl("api/progreso");
    transporte->Answer(500, R"({"status":"ERROR","message":"Base de datos caída."})").ForUrl("api/personajes");
    Cargar("Catalogo");
    Paso(4);
    EXPECT_TRUE(registro.Contains(LogLevel::Error, "Error al obtener personajes: Base de datos caída."));
    EXPECT_TRUE(Filas().empty());
    EXPECT_EQ(TextoDelAviso(), "");
    // The progress answer was accepted, so its total of 4 outlives the refused list; the empty
    // list's length would have given 0.
    Teclear("a");
    EXPECT_EQ(Filas(), std::vector<std::string>{"<b>Mi progreso:</b> 0 de 4 mitos escaneados (0%)"})
        << "typing over the empty list shows only the progress line";
}

TEST_F(BuscarTest, PicturesArePlainDownloadsWithSpacesAsPercentTwentyAndPlusEscaped) {
    IniciarSesion(1);
    transporte->Answer(200, R"({"status":"OK","message":"","personajes":[],"total":2})").ForUrl("api/progreso");
    transporte->Answer(200, ListaJson({{1, "Uno", "La Madre Monte.png"}, {2, "Dos", "a+b ñ.png"}}))
        .ForUrl("api/personajes");
    engine::Texture pixel{1, 1, {10, 20, 30, 255}, {}};
    // The addresses are registered in their encoded form, so a request encoded differently would
    // not get this picture. In the second one, the plus becomes %2B and the ñ its two UTF-8 bytes,
    // %C3%B1.
    transporte->AnswerPicture(pixel).ForUrl("Images/La%20Madre%20Monte.png");
    transporte->Answer(404, "no").ForUrl("Images/a%2Bb%20%C3%B1.png");
    Cargar("Catalogo");
    Paso(6);
    std::vector<const engine::WebTransfer*> imagenes;
    // The progress and list calls are recorded here too; the picture flag leaves only the
    // downloads.
    for (const auto& t : transporte->Requests())
        if (t.picture) imagenes.push_back(&t);
    ASSERT_EQ(imagenes.size(), 2u);
    EXPECT_EQ(imagenes[0]->url, ApiTelvarion::UrlImagenes() + "La%20Madre%20Monte.png");
    EXPECT_EQ(imagenes[1]->url, ApiTelvarion::UrlImagenes() + "a%2Bb%20%C3%B1.png");
    for (const auto* t : imagenes) {
        EXPECT_TRUE(t->headers.empty()) << "no Accept, no Authorization";
        EXPECT_EQ(t->timeoutSeconds, 0);
    }
    auto& primera = *Buscar(Contenido).Child(1).FindChild("Image")->GetComponent<engine::Image>();
    auto& segunda = *Buscar(Contenido).Child(2).FindChild("Image")->GetComponent<engine::Image>();
    ASSERT_TRUE(primera.Sprite());
    EXPECT_EQ(primera.Sprite()->rgba, pixel.rgba);
    EXPECT_TRUE(primera.PreserveAspect());
    // A failed download leaves the row without a sprite, and the warning names the picture as the
    // service sent it, not in its encoded form.
    EXPECT_FALSE(segunda.Sprite());
    EXPECT_TRUE(registro.Contains(LogLevel::Warning, "No se pudo cargar imagen: a+b ñ.png"));
}

TEST_F(BuscarTest, ARowWithoutItsButtonIsWarnedAboutOncePerRow) {
    Cargar("Vacia");
    Cargar("Catalogo");
    // The button is removed from the template before the list answer is registered, so the rows
    // made from it lack one too.
    engine::Object::Destroy(Buscar("Catalogo/FilaPlantilla/Button"));
    transporte->Answer(200, ListaJson({{1, "Uno"}, {2, "Dos"}})).ForUrl("api/personajes");
    Paso(4);
    int avisos = 0;
    // Each matching entry adds one, so two rows must give exactly two warnings. The labels are
    // still filled in without the button.
    for (const auto& e : registro.Entries())
        avisos += e.level == LogLevel::Warning && e.message == "No se encontró el botón 'VerMás' en la plantilla.";
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(Filas(), (std::vector<std::string>{"Uno", "Dos"}));
}

TEST_F(BuscarTest, ATappedRowOpensTheDetailPanelWithItsCharacterAndDownloadsThePictureAgain) {
    Abrir("", doce);
    EXPECT_FALSE(Buscar("Catalogo/PanelInfo").ActiveSelf());
    // Counted after the list has settled, so the one extra request below belongs to the panel.
    const size_t antes = transporte->Requests().size();
    Tocar(*Buscar(Contenido).Child(3).FindChild("Button"));
    ASSERT_TRUE(Buscar("Catalogo/PanelInfo").ActiveSelf());
    EXPECT_EQ(Componente<engine::Label>("Catalogo/PanelInfo/Tarjeta/Nombre").GetText(), "El Mohán");
    EXPECT_EQ(Componente<engine::Label>("Catalogo/PanelInfo/Tarjeta/Historia/Texto").GetText(), "Historia de El Mohán");
    ASSERT_EQ(transporte->Requests().size(), antes + 1);
    EXPECT_TRUE(transporte->LastRequest().picture);
}

// Open A, whose picture is slow, close, open B: A's picture never shows under B's name, and an
// opening whose download fails shows no earlier character's picture.
TEST_F(BuscarTest, ThePanelDropsAPictureOfAnEarlierOpeningAndClearsTheLastOne) {
    const std::vector<Personaje> tres = {{1, "La Tunda", "a.png"}, {2, "El Mohán", "b.png"}, {3, "El Poira", "c.png"}};
    // The rows' own downloads get a 404, which leaves the pictures registered further down for the
    // panel to ask for.
    for (const Personaje& p : tres) transporte->Answer(404, "no").ForUrl("Images/" + p.imagen);
    Abrir("", tres);
    auto& imagen = Componente<engine::Image>("Catalogo/PanelInfo/Tarjeta/Imagen");
    const engine::Texture rojo{1, 1, {255, 0, 0, 255}, {}};
    const engine::Texture azul{1, 1, {0, 0, 255, 255}, {}};
    auto abrir = [&](size_t fila) {
        Tocar("Catalogo/PanelInfo/Tarjeta/Cerrar");
        Tocar(*Buscar(Contenido).Child(fila).FindChild("Button"));
    };

    // Ten frames of delay keep the red picture on its way while the second character is opened.
    transporte->AnswerPicture(rojo).ForUrl("Images/a.png").AfterFrames(10);
    abrir(0);
    transporte->AnswerPicture(azul).ForUrl("Images/b.png");
    abrir(1);
    Paso(3);
    ASSERT_TRUE(imagen.Sprite());
    EXPECT_EQ(imagen.Sprite()->rgba, azul.rgba);
    // With the three frames before, this passes the ten-frame delay. No request is pending any
    // more, so a late red picture would have had its chance to replace the blue one.
    Paso(12);
    EXPECT_EQ(transporte->PendingCount(), 0u) << "A's picture has landed";
    EXPECT_EQ(imagen.Sprite()->rgba, azul.rgba);
    EXPECT_EQ(Componente<engine::Label>("Catalogo/PanelInfo/Tarjeta/Nombre").GetText(), "El Mohán");

    // This opening brings no picture of its own, so anything still shown could only be the blue
    // one from before.
    transporte->Answer(404, "no").ForUrl("Images/c.png");
    abrir(2);
    Paso(3);
    EXPECT_FALSE(imagen.Sprite()) << "B's picture under El Poira's name";
}

} // namespace

namespace {

TEST_F(BuscarTest, TheDetailPanelShowsTheCompactListenButtonAndClosingItStopsTheReading) {
    Abrir("", doce);
    Tocar(*Buscar(Contenido).Child(3).FindChild("Button"));
    // Opening the panel only prepares the text, made of the name, a full stop and the story;
    // speaking waits for the tap.
    EXPECT_EQ(ControlVoz::TextoActual(), "El Mohán. Historia de El Mohán");
    EXPECT_FALSE(LectorVoz::Hablando()) << "nothing is read until the button is tapped";
    const std::string boton = "Catalogo/PanelInfo/Tarjeta/BotonEscuchar";
    ASSERT_TRUE(Visible(boton)) << "beside the picture, in the panel's card";
    const auto foto = Componente<engine::LayoutRect>("Catalogo/PanelInfo/Tarjeta/Imagen").GetWorldCorners()[2];
    const auto esquina = Componente<engine::LayoutRect>(boton).GetWorldCorners()[1];
    // The button starts to the right of the picture and level with it, to within half a unit.
    EXPECT_NEAR(esquina.y, foto.y, 0.5f);
    EXPECT_GT(esquina.x, foto.x);
    Tocar(boton);
    EXPECT_TRUE(LectorVoz::Hablando());
    Tocar("Catalogo/PanelInfo/Tarjeta/Cerrar");
    Paso();
    EXPECT_FALSE(LectorVoz::Hablando());
    // Closing also empties the prepared text, so nothing of this character is left to be read.
    EXPECT_EQ(ControlVoz::TextoActual(), "");
    EXPECT_FALSE(Visible(boton));
}

TEST_F(BuscarTest, TheDetailPanelClosesWithItsButtonOrTheBackKeyAndTheHeaderLeadsToTheMenu) {
    Abrir("", doce);
    Tocar(*Buscar(Contenido).Child(0).FindChild("Button"));
    Tocar("Catalogo/PanelInfo/Tarjeta/Cerrar");
    EXPECT_FALSE(Visible("Catalogo/PanelInfo"));
    Tocar(*Buscar(Contenido).Child(0).FindChild("Button"));
    // The panel is open again, so the key must close it and go no further: the active scene stays
    // the catalogue. Leaving for the menu takes the header's own button.
    ui.Input().Back();
    Paso();
    EXPECT_FALSE(Visible("Catalogo/PanelInfo")) << "the panel's own way back takes the key first";
    EXPECT_EQ(motor.ActiveSceneName(), "Catalogo");
    Tocar("Catalogo/Encabezado/Atras");
    Paso();
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaMenu);
}

} // namespace
