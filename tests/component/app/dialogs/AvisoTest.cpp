/*
 * Drives the notice dialog inside a running engine and judges it by the objects it leaves in the
 * scene: its root, its message label, its box and its draw order. Most cases call Aviso::Mostrar,
 * run a frame with Paso so that layout settles, and then read the tree by path. The dialog is a
 * root object of the current scene, built on the first message with text, reused for later ones
 * and lost when the scene changes. Taps go in as screen coordinates, so they also test what covers
 * what.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "PantallaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "app/dialogs/Aviso.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiRaycast.h"

using namespace engine;

namespace {

class AvisoTest : public PantallaDePrueba {
protected:
    // Looked up afresh on every call, so the result follows scene loads; null means no notice has
    // been built in the current scene.
    Object* Raiz() const { return motor.FindRoot("Aviso"); }
    // Buscar throws when the path is missing, so call this after a message with text has been
    // shown.
    Label& Mensaje() const { return *Buscar("Aviso/Caja/Contenido/Mensaje").GetComponent<Label>(); }
    Rect Caja() const { return Buscar("Aviso/Caja").GetComponent<LayoutRect>()->WorldRect(); }
};

TEST_F(AvisoTest, BlankMessagesNeitherBuildNorOpenNorReplace) {
    // A default string_view has a null data pointer while "" has a valid one, so both kinds of
    // empty are tried besides plain spaces and mixed whitespace.
    for (std::string_view blanco : {std::string_view(), std::string_view(""), std::string_view("   "),
                                    std::string_view(" \n\t\r\n ")}) {
        Aviso::Mostrar(blanco);
        EXPECT_EQ(Raiz(), nullptr);
    }
    Aviso::Mostrar("Revisa tu correo.");
    // With a notice already open, a blank message must leave both its text and its open state
    // alone.
    Aviso::Mostrar("  \n");
    Paso();
    ASSERT_NE(Raiz(), nullptr);
    EXPECT_TRUE(Raiz()->ActiveSelf());
    EXPECT_EQ(Mensaje().GetText(), "Revisa tu correo.");
}

TEST_F(AvisoTest, CerrarBeforeAnythingWasShownDoesNothing) {
    Aviso::Cerrar();
    Paso();
    EXPECT_EQ(Raiz(), nullptr);
}

TEST_F(AvisoTest, TheSecondMessageReplacesTheFirstAndOneTapOnAceptarCloses) {
    Aviso::Mostrar("Primero");
    Aviso::Mostrar("Segundo");
    Paso();
    EXPECT_EQ(Mensaje().GetText(), "Segundo");
    size_t dialogos = 0;
    // The comparison adds 1 for each root with that name, so a second dialog built by "Segundo"
    // would give 2.
    for (size_t i = 0; i < motor.RootCount(); ++i) dialogos += motor.RootAt(i).Name() == "Aviso";
    EXPECT_EQ(dialogos, 1u);

    Tocar(Buscar("Aviso/Caja/Contenido/BotonAceptar"));
    EXPECT_FALSE(Raiz()->ActiveSelf());
    // Shown again, the same dialog takes the new text.
    const std::int64_t id = Raiz()->InstanceId();
    // No Paso follows: text and active state must change within the call itself. The equal id
    // shows that the closed dialog was hidden and reused rather than destroyed.
    Aviso::Mostrar("Tercero");
    EXPECT_EQ(Raiz()->InstanceId(), id);
    EXPECT_EQ(Mensaje().GetText(), "Tercero");
    EXPECT_TRUE(Raiz()->ActiveSelf());
}

TEST_F(AvisoTest, ApiMostrarOpensTheNoticeWithoutAWidget) {
    ApiTelvarion::Mostrar(nullptr, "No hay conexión con el servidor. Revisa tu internet.");
    Paso();
    ASSERT_NE(Raiz(), nullptr);
    EXPECT_EQ(Mensaje().GetText(), "No hay conexión con el servidor. Revisa tu internet.");
}

TEST_F(AvisoTest, GoesWithItsSceneAndIsBuiltAnewInTheNext) {
    Aviso::Mostrar("Antes de cambiar de escena");
    Cargar("Sin botones");  // loaded at the end of the same frame
    EXPECT_EQ(Raiz(), nullptr);
    Aviso::Cerrar();  // its handle reads as absent: nothing to close

    Aviso::Mostrar("En la escena nueva");
    Paso();
    ASSERT_NE(Raiz(), nullptr);
    EXPECT_TRUE(Raiz()->ActiveSelf());
    EXPECT_EQ(Mensaje().GetText(), "En la escena nueva");
}

TEST_F(AvisoTest, BoxIs900WideAsTallAsItsContentAndCentred) {
    Aviso::Mostrar("Corto");
    Paso();
    const Rect corta = Caja();
    const float alturaMensaje = Buscar("Aviso/Caja/Contenido/Mensaje").GetComponent<LayoutRect>()->WorldRect().Height();
    EXPECT_FLOAT_EQ(corta.Width(), 900);
    // The fixed parts add up to 430 units; the message's height is read from the layout because it
    // depends on the font.
    EXPECT_NEAR(corta.Height(), 130 + 60 + alturaMensaje + 50 + 130 + 60, 1);
    // Half of the 1080x1920 screen that the fixture selects, where one canvas unit is one pixel.
    EXPECT_NEAR(corta.Center().x, 540, 0.5);
    EXPECT_NEAR(corta.Center().y, 960, 0.5);

    std::string largo;
    for (int i = 0; i < 12; ++i) largo += "Este mensaje es largo a propósito para que ocupe varias líneas. ";
    Aviso::Mostrar(largo);
    Paso();
    const Rect larga = Caja();
    EXPECT_FLOAT_EQ(larga.Width(), 900);
    EXPECT_GT(larga.Height(), corta.Height() + 200);
    EXPECT_NEAR(larga.Center().x, 540, 0.5);
    EXPECT_NEAR(larga.Center().y, 960, 0.5);
    const Rect mensaje = Buscar("Aviso/Caja/Contenido/Mensaje").GetComponent<LayoutRect>()->WorldRect();
    EXPECT_FLOAT_EQ(mensaje.Width(), 780);
}

TEST_F(AvisoTest, TitleReadsAvisoInCapitalsOverTheDarkGreenHeader) {
    Aviso::Mostrar("Hola");
    Paso();
    Label& titulo = *Buscar("Aviso/Caja/Encabezado/Titulo").GetComponent<Label>();
    EXPECT_EQ(titulo.GetText(), "Aviso");
    // The label keeps the text as written; the capitals appear in the markup it produces for
    // drawing.
    EXPECT_NE(titulo.Markup(titulo.FontSize()).find("AVISO"), std::string::npos);
    EXPECT_EQ(Buscar("Aviso/Caja/Encabezado").GetComponent<Image>()->GetColor(), (Color{0, 0.3019608f, 0, 1}));
    EXPECT_EQ(Raiz()->GetComponent<Canvas>()->SortingOrder(), 1000);
}

TEST_F(AvisoTest, TextsTakeTheButtonsFontOrTheDefaultWithoutButtons) {
    Aviso::Mostrar("Con botones");
    Paso();
    // The screen's title label is given no font, so this one can only have come from the button's
    // label.
    EXPECT_EQ(Mensaje().GetFont(), fuenteBotones);
    EXPECT_EQ(Buscar("Aviso/Caja/Contenido/BotonAceptar/Texto").GetComponent<Label>()->GetFont(), fuenteBotones);

    Cargar("Sin botones");
    Aviso::Mostrar("Sin botones");
    Paso();
    EXPECT_EQ(Mensaje().GetFont(), TextGraphic::DefaultFont());
}

TEST_F(AvisoTest, TheBackdropKeepsTouchesFromTheScreenBelow) {
    Object& botonDePantalla = Buscar("Lienzo/BotonEnviar");
    // About (540, 163), far below the centred box, so the point falls on the backdrop and not on
    // the box.
    const Vector2 punto = botonDePantalla.GetComponent<LayoutRect>()->WorldRect().Center();
    Aviso::Mostrar("Modal");
    Paso();
    EXPECT_EQ(&UiRaycast::TopmostAt(punto)->GetObject(), &Buscar("Aviso/Fondo"));
    // Tocar clicks at the button's coordinates, not on the object, so the click goes to whatever
    // is topmost there.
    Tocar(botonDePantalla);
    EXPECT_EQ(toquesBoton, 0);
    EXPECT_TRUE(Raiz()->ActiveSelf());  // the backdrop does not close it either

    Aviso::Cerrar();
    Paso();
    Tocar(botonDePantalla);
    EXPECT_EQ(toquesBoton, 1);
}

// The list draws at 30000, above the notice's 1000: left open, it would cover the message.
TEST_F(AvisoTest, AnOpenDropdownListClosesBeforeTheNoticeShows) {
    LayoutRect& pais = Hijo("Pais", Buscar("Lienzo"));
    pais.SetSizeDelta({600, 130});
    pais.GetObject().AddComponent<Image>();
    auto& desplegable = pais.GetObject().AddComponent<Dropdown>();
    desplegable.SetOptions({{"Colombia", nullptr}, {"Perú", nullptr}});
    Paso();
    Tocar(pais.GetObject());
    ASSERT_TRUE(desplegable.IsExpanded());
    // A blank message must be turned down before anything else happens, so the open list survives
    // it.
    Aviso::Mostrar("   ");
    EXPECT_TRUE(desplegable.IsExpanded());
    Aviso::Mostrar("Selecciona tu país.");
    Paso();
    EXPECT_FALSE(desplegable.IsExpanded());
    EXPECT_TRUE(Raiz()->ActiveSelf());
}

} // namespace
