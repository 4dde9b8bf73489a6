/*
 * Follows the terms dialog from the toggle's label to its buttons. Preparar turns the label into a
 * link and remembers the toggle, Mostrar or a tap on the label opens the dialog, "Acepto" ticks
 * the remembered toggle and "Cerrar" leaves it alone. Closing hides the dialog, so it reopens at
 * the same scroll position, while a scene change discards both dialog and toggle. The remaining
 * cases check draw order, touch blocking, the box's measurements and the structure of the legal
 * text.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "PantallaDePrueba.h"
#include "app/deployment/Despliegue.h"
#include "app/dialogs/Aviso.h"
#include "app/dialogs/TerminosCondiciones.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRaycast.h"

using namespace engine;

namespace {

class TerminosTest : public PantallaDePrueba {
protected:
    Object* Raiz() const { return motor.FindRoot("TerminosCondiciones"); }
    // A closed dialog still has its root, only inactive, so existence alone does not mean open.
    bool Abierto() const { return Raiz() && Raiz()->ActiveInHierarchy(); }
    Object& Etiqueta() const { return Buscar("Lienzo/ToggleTerminos/Etiqueta"); }
    // The name is the path's ending: "Cerrar" taps BotonCerrar. The dialog must have been built,
    // or Buscar throws.
    void TocarBoton(const std::string& nombre) { Tocar(Buscar("TerminosCondiciones/Caja/Botones/Boton" + nombre)); }
};

TEST_F(TerminosTest, PrepararMakesEitherLabelKindOpenTheTerms) {
    struct Caso {
        const char* escena;
        bool basico;
        const char* texto;
    };
    // The two label kinds get different markup: the underline tag is used for Label and left out
    // for Text. Both start as plain "Acepto", so the full sentence comes from Preparar.
    const Caso casos[] = {
        {"Registro con texto basico", true, "Acepto los <b><color=#004D00>términos y condiciones</color></b>"},
        {"Registro", false, "Acepto los <b><color=#004D00><u>términos y condiciones</u></color></b>"},
    };
    for (const Caso& caso : casos) {
        Cargar(caso.escena);
        // A button left on the label by the scene loses its listeners.
        int antiguo = 0;
        Button& viejo = Etiqueta().AddComponent<Button>();
        viejo.OnClick().AddListener(viejo, [&] { ++antiguo; });
        TerminosCondiciones::Preparar(toggle.Get());

        TextGraphic* etiqueta = caso.basico ? static_cast<TextGraphic*>(Etiqueta().GetComponent<Text>())
                                            : static_cast<TextGraphic*>(Etiqueta().GetComponent<Label>());
        ASSERT_NE(etiqueta, nullptr) << caso.escena;
        EXPECT_EQ(etiqueta->GetText(), caso.texto) << caso.escena;
        EXPECT_TRUE(etiqueta->RichTextEnabled());
        EXPECT_TRUE(etiqueta->RaycastTarget());
        Button& boton = *Etiqueta().GetComponent<Button>();
        EXPECT_EQ(boton.GetTransition(), Selectable::Transition::None);
        // Exactly one: the scene's old listener is gone and the opening one was added once.
        EXPECT_EQ(boton.OnClick().ListenerCount(), 1u);

        // A tap on the label opens the terms and leaves the box as it was.
        Tocar(Etiqueta());
        EXPECT_TRUE(Abierto()) << caso.escena;
        EXPECT_EQ(antiguo, 0);
        // The label is a child of the toggle's row, so a tap that reached the Toggle as well would
        // tick it and raise cambiosToggle.
        EXPECT_FALSE(toggle->IsOn());
        EXPECT_EQ(cambiosToggle, 0);
    }
}

TEST_F(TerminosTest, AToggleWithoutLabelIsKeptButCannotOpenTheTerms) {
    Cargar("Registro sin etiqueta");
    TerminosCondiciones::Preparar(toggle.Get());
    EXPECT_EQ(motor.FindObjectsOfType<Button>().size(), 1u);  // only the screen's own
    Tocar(Buscar("Lienzo/ToggleTerminos/Casilla"));  // the box itself still toggles
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(Raiz());
    // Turned off again so that the final check can only be met by "Acepto".
    toggle->SetIsOn(false);

    TerminosCondiciones::Preparar(nullptr);  // changes nothing: the stored toggle stays
    // Opened directly, since there is no label to tap; "Acepto" must still find the toggle stored
    // by the first Preparar.
    TerminosCondiciones::Mostrar();
    Paso();
    TocarBoton("Acepto");
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(TerminosTest, AceptoTicksAnOffToggleOnceAndLeavesAnOnOneQuiet) {
    TerminosCondiciones::Preparar(toggle.Get());
    Tocar(Etiqueta());
    TocarBoton("Acepto");
    EXPECT_TRUE(toggle->IsOn());
    // One notification for the change from off to on. The second acceptance finds the toggle
    // already on, so the count stays at 1 and listeners are not told twice.
    EXPECT_EQ(cambiosToggle, 1);
    EXPECT_FALSE(Abierto());

    Tocar(Etiqueta());
    TocarBoton("Acepto");
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(cambiosToggle, 1);
    EXPECT_FALSE(Abierto());

    // Unticking afterwards is the box's business; the dialog is not involved.
    Tocar(Buscar("Lienzo/ToggleTerminos/Casilla"));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(Abierto());
}

TEST_F(TerminosTest, CerrarNeverTouchesTheToggle) {
    TerminosCondiciones::Preparar(toggle.Get());
    for (bool encendido : {false, true}) {
        // Sets the starting state silently, so that cambiosToggle stays 0 in both rounds and any
        // count would be the dialog's doing.
        toggle->SetIsOnWithoutNotify(encendido);
        Tocar(Etiqueta());
        TocarBoton("Cerrar");
        EXPECT_FALSE(Abierto());
        EXPECT_EQ(toggle->IsOn(), encendido);
        EXPECT_EQ(cambiosToggle, 0);
    }
}

TEST_F(TerminosTest, BuiltOnceAndReopenedWhereItWasScrolled) {
    TerminosCondiciones::Mostrar();
    Paso();
    const std::int64_t id = Raiz()->InstanceId();
    // This reference is used again after closing and reopening, which holds only because the
    // dialog is hidden rather than destroyed; the id check below confirms it.
    ScrollRect& vista = *Buscar("TerminosCondiciones/Caja/Vista").GetComponent<ScrollRect>();
    EXPECT_FLOAT_EQ(vista.VerticalNormalizedPosition(), 1);  // starts at the top

    const Vector2 centro = Buscar("TerminosCondiciones/Caja/Vista").GetComponent<LayoutRect>()->WorldRect().Center();
    // Position 1 is the top and 0 the bottom. Dragging up by 400 pulls the text upwards, so the
    // value must drop below 1 without reaching the end.
    ui.Input().Press(centro);
    ui.Input().Move(centro + Vector2{0, 150});
    ui.Input().Move(centro + Vector2{0, 400});
    ui.Input().Release(centro + Vector2{0, 400});
    Paso();
    // The quick drag flings the text on; a touch stops it where it is.
    ui.Input().Press(centro);
    ui.Input().Release(centro);
    Paso();
    const float desplazada = vista.VerticalNormalizedPosition();
    EXPECT_LT(desplazada, 1);
    EXPECT_GT(desplazada, 0);
    EXPECT_FALSE(vista.Horizontal());

    TocarBoton("Cerrar");
    TerminosCondiciones::Mostrar();
    Paso();
    EXPECT_EQ(Raiz()->InstanceId(), id);
    // Compared with the value read before closing, so neither a reset to the top nor leftover
    // motion is accepted.
    EXPECT_FLOAT_EQ(vista.VerticalNormalizedPosition(), desplazada);
}

TEST_F(TerminosTest, DrawnAboveTheListenButtonAndBelowTheNotice) {
    // The canvas with order 900 is created before the one with 500, so the sorted result below
    // cannot come from creation order.
    for (int orden : {900, 500}) {
        Object& otro = Object::Create("Lienzo" + std::to_string(orden));
        otro.AddComponent<LayoutRect>();
        otro.AddComponent<Canvas>().SetSortingOrder(orden);
    }
    TerminosCondiciones::Mostrar();
    Aviso::Mostrar("Encima de los términos");
    Paso();
    std::vector<int> ordenes;
    for (Canvas* lienzo : Canvas::RootCanvasesInDrawOrder()) ordenes.push_back(lienzo->SortingOrder());
    // 0 is the sample screen, 500 and 900 the canvases added here, 950 the terms and 1000 the
    // notice.
    EXPECT_EQ(ordenes, (std::vector<int>{0, 500, 900, 950, 1000}));
    // A touch in the middle reaches the notice, not the terms under it.
    const Vector2 centro = Buscar("Aviso/Caja").GetComponent<LayoutRect>()->WorldRect().Center();
    // Any part of the notice will do, since its box, message or another child may be the topmost
    // graphic at the centre.
    EXPECT_TRUE(UiRaycast::TopmostAt(centro)->GetObject().IsDescendantOf(Buscar("Aviso")));
    Aviso::Cerrar();
}

TEST_F(TerminosTest, TheBackdropAndTheBoxKeepTheScreenBelowUntouchable) {
    TerminosCondiciones::Preparar(toggle.Get());
    TerminosCondiciones::Mostrar();
    Paso();
    // Both taps are aimed at the covered controls' coordinates; the dialog must swallow them and
    // stay open.
    Tocar(Buscar("Lienzo/BotonEnviar"));
    Tocar(Buscar("Lienzo/ToggleTerminos/Casilla"));
    EXPECT_EQ(toquesBoton, 0);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(Abierto());
}

TEST_F(TerminosTest, ASceneChangeDropsTheDialogAndTheToggleAndTheNextTapBuildsAnew) {
    TerminosCondiciones::Preparar(toggle.Get());
    Tocar(Etiqueta());
    const std::int64_t id = Raiz()->InstanceId();
    Cargar("Registro");
    EXPECT_EQ(Raiz(), nullptr);

    TerminosCondiciones::Mostrar();  // the old toggle is gone: "Acepto" only closes
    Paso();
    TocarBoton("Acepto");
    EXPECT_FALSE(Abierto());
    // This is the new scene's toggle, which was not handed to Preparar, so "Acepto" has nothing to
    // tick.
    EXPECT_FALSE(toggle->IsOn());

    // A second load removes the dialog built in between; the tap after Preparar must then build
    // one whose id differs from the first.
    Cargar("Registro");
    TerminosCondiciones::Preparar(toggle.Get());
    Tocar(Etiqueta());
    ASSERT_TRUE(Abierto());
    EXPECT_NE(Raiz()->InstanceId(), id);
}

TEST_F(TerminosTest, LayoutOfTheBoxFollowsTheTable) {
    TerminosCondiciones::Mostrar();
    Paso();
    auto rect = [&](const std::string& ruta) {
        return Buscar("TerminosCondiciones/" + ruta).GetComponent<LayoutRect>()->WorldRect();
    };
    const Rect caja = rect("Caja");
    // 6% of the width is 64.8 and 93% of the height is 1785.6. Rectangles grow upwards from min,
    // so Max().y is the top edge.
    EXPECT_NEAR(caja.min.x, 0.06f * 1080, 0.5);
    EXPECT_NEAR(caja.Max().y, 0.93f * 1920, 0.5);
    EXPECT_NEAR(rect("Caja/Encabezado").Height(), 150, 0.5);
    const Rect vista = rect("Caja/Vista");
    EXPECT_NEAR(vista.min.x - caja.min.x, 50, 0.5);
    // The lower gap is the buttons' 40 margin plus their 130 height plus 20 of space; the upper
    // one, 170, is the 150 header plus 20.
    EXPECT_NEAR(vista.min.y - caja.min.y, 190, 0.5);
    EXPECT_NEAR(caja.Max().y - vista.Max().y, 170, 0.5);
    const Rect cerrar = rect("Caja/Botones/BotonCerrar");
    const Rect acepto = rect("Caja/Botones/BotonAcepto");
    EXPECT_NEAR(cerrar.min.x - caja.min.x, 50, 0.5);
    EXPECT_NEAR(cerrar.min.y - caja.min.y, 40, 0.5);
    EXPECT_NEAR(cerrar.Height(), 130, 0.5);
    // The two buttons share the row equally with 40 between them; the tolerance of 1 allows for
    // rounding in the split.
    EXPECT_NEAR(cerrar.Width(), acepto.Width(), 1);
    EXPECT_NEAR(acepto.min.x - cerrar.Max().x, 40, 1);
    // The outline tells the two buttons apart: "Cerrar" has one and "Acepto" does not.
    EXPECT_NE(Buscar("TerminosCondiciones/Caja/Botones/BotonCerrar").GetComponent<Outline>(), nullptr);
    EXPECT_EQ(Buscar("TerminosCondiciones/Caja/Botones/BotonAcepto").GetComponent<Outline>(), nullptr);
    // The text is as tall as it needs, taller than the viewport, so it scrolls.
    EXPECT_GT(rect("Caja/Vista/Contenido").Height(), vista.Height());
}

TEST_F(TerminosTest, TheTermsTextHasItsNineSectionsAndTheDeploymentsNames) {
    // Loaded before the dialog is built, because the names checked at the end are filled in from
    // this data.
    ASSERT_TRUE(Despliegue::Cargar(TELVARION_ASSETS_DIR "/deployment/despliegue.json"));
    TerminosCondiciones::Mostrar();
    Paso();
    Label& titulo = *Buscar("TerminosCondiciones/Caja/Encabezado/Titulo").GetComponent<Label>();
    EXPECT_EQ(titulo.GetText(), "Términos y condiciones");
    EXPECT_TRUE(HasStyle(titulo.GetFontStyle(), FontStyle::UpperCase));

    const std::string texto =
        Buscar("TerminosCondiciones/Caja/Vista/Contenido/Texto").GetComponent<Label>()->GetText();
    const char* encabezados[] = {"1. Qué es Telvarion",
                                 "2. Datos que se recogen",
                                 "3. Para qué se usan",
                                 "4. Uso de la cámara",
                                 "5. Tus derechos (Ley 1581 de 2012)",
                                 "6. Seguridad",
                                 "7. Contenido",
                                 "8. Menores de edad",
                                 "9. Uso adecuado"};
    // End of the last heading found. Searching from here makes the headings' order matter, not
    // just their presence.
    size_t desde = 0;
    for (size_t i = 0; i < std::size(encabezados); ++i) {
        // The first heading opens the text, while later ones follow a blank line. For i = 1 the
        // mark is "\n\n<b>2. Datos que se recogen</b>\n".
        const std::string marca = std::string(i == 0 ? "" : "\n\n") + "<b>" + encabezados[i] + "</b>\n";
        const size_t en = texto.find(marca, desde);
        ASSERT_NE(en, std::string::npos) << encabezados[i];
        if (i == 0) {
            EXPECT_EQ(en, 0u);
        }
        // One paragraph of plain text per section.
        EXPECT_EQ(texto.substr(desde, en - desde).find_first_of("\n<"), std::string::npos) << encabezados[i];
        // Moves past the heading, so that the next round's substr covers exactly this section's
        // body.
        desde = en + marca.size();
    }
    const size_t cierre = texto.find("\n\nAl marcar la casilla aceptas estos términos", desde);
    ASSERT_NE(cierre, std::string::npos);
    // The ninth section has no heading after it, so its body is checked here: the first line break
    // or tag after it must be the start of the closing paragraph.
    EXPECT_EQ(texto.find_first_of("\n<", desde), cierre);
    // Adding 2 skips the blank line before the closing paragraph, which must then run to the end
    // without breaks or tags.
    EXPECT_EQ(texto.find_first_of("\n<", cierre + 2), std::string::npos);
    for (const char* cita : {"Ley 23 de 1982", "Ley 1098 de 2006"}) EXPECT_NE(texto.find(cita), std::string::npos);
    // Every name comes from the deployment data; none of the template's marks is left.
    EXPECT_NE(texto.find(Despliegue::Actual().parque), std::string::npos);
    EXPECT_NE(texto.find(Despliegue::Actual().responsable2), std::string::npos);
    EXPECT_NE(texto.find(Despliegue::Actual().sitioWeb), std::string::npos);
    EXPECT_EQ(texto.find('{'), std::string::npos);
}

} // namespace
