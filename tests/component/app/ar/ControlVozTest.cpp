/*
 * Checks the button that reads a story aloud: when it exists, where it sits, and whether its label
 * and colour tell the truth about the reader. A call to ControlVoz::Mostrar sets the text, places
 * the button as a wide bar or beside a picture and can start LectorVoz at once; from then on the
 * button follows the reader frame by frame, and a tap starts or stops the reading. Both are
 * reached through static calls, so what one step shows or reads is still there for the next. The
 * last suite compares rendered pictures for each device profile.
 */
#include <gmock/gmock.h>

#include <string>

#include "Referencias.h"
#include "VozDePrueba.h"
#include "app/ar/ControlVoz.h"
#include "app/dialogs/PiezasDialogo.h"
#include "app/font/Tipografia.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScreenScaler.h"

using namespace engine;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

constexpr const char* kHistoria =
    "Cuentan los abuelos que la Patasola vive en lo más espeso de la selva y que su grito se oye en las "
    "noches sin luna.";

// A catalogue-like scene: a detail card with a character's picture, and a back button whose label
// has the app's typeface, which the listen button must take.
class ControlVozTest : public VozDePrueba {
protected:
    ControlVozTest() {
        motor->RegisterScene("Detalle", [this](Engine&) { Construir(); });
        motor->LoadSceneNow("Detalle");
        Paso();
    }

    void Construir() {
        LayoutRect& rt = PiezasDialogo::Lienzo("Lienzo", 0);
        LayoutRect& fondo = LayoutRect::CreateChild("Fondo", rt);
        fondo.Stretch();
        fondo.GetObject().AddComponent<Image>().SetColor({0.957f, 0.945f, 0.918f, 1});  // #F4F1EA

        LayoutRect& tarjeta = LayoutRect::CreateChild("Tarjeta", rt);
        tarjeta.Stretch({60, 300});
        tarjeta.GetObject().AddComponent<Image>().SetColor({1, 1, 1, 1});
        LayoutRect& foto = LayoutRect::CreateChild("Foto", tarjeta);
        foto.SetSizeDelta({420, 420});
        // Moved to the left so that the compact button fits at its right, where it needs a gap of
        // 18 plus its width of 210, 228 units in all.
        foto.SetAnchoredPosition({-150, 250});
        foto.GetObject().AddComponent<Image>().SetColor({0.78f, 0.64f, 0.29f, 1});  // #C8A24A
        this->foto = foto;

        LayoutRect& volver = LayoutRect::CreateChild("BotonVolver", rt);
        // Anchors and pivot share the top left corner, so the position below means 60 in from the
        // left edge and 100 down from the top.
        volver.SetAnchorMin({0, 1});
        volver.SetAnchorMax({0, 1});
        volver.SetPivot({0, 1});
        volver.SetSizeDelta({300, 130});
        volver.SetAnchoredPosition({60, -100});
        volver.GetObject().AddComponent<Image>().SetColor(ControlVoz::verdeOscuro);
        volver.GetObject().AddComponent<Button>();
        LayoutRect& rotulo = LayoutRect::CreateChild("Texto", volver);
        rotulo.Stretch();
        Label& texto = rotulo.GetObject().AddComponent<Label>();
        texto.SetFont(Tipografia::Fuente());
        texto.SetText("Volver");
        texto.SetFontSize(44);
        texto.SetColor({1, 1, 1, 1});
        texto.SetAlignment(Alignment::MiddleCenter);
    }

    // Searches all buttons by name instead of looking under the control's root, because the
    // compact layout moves the button into the picture's parent. It has to find a hidden button
    // too, since tests read ActiveSelf() from the result. Gives null until the control has been
    // built.
    Object* Boton() const {
        auto* control = motor->FindObjectOfType<ControlVoz>();
        if (!control) return nullptr;
        for (Button* b : motor->FindObjectsOfType<Button>())
            if (b->GetObject().Name() == "BotonEscuchar") return &b->GetObject();
        return nullptr;
    }
    // This and the next helpers use Boton() without a null check, so a test must have shown the
    // control before calling them.
    Label& Etiqueta() const { return *Boton()->FindChild("Texto")->GetComponent<Label>(); }
    Color Fondo() const { return Boton()->GetComponent<Image>()->GetColor(); }
    Rect Caja() const { return Boton()->GetComponent<LayoutRect>()->WorldRect(); }
    // Taps through the interface's input at the centre of the button, then gives it a frame to
    // react.
    void Tocar() {
        ui->Input().Click(Caja().Center());
        Paso();
    }

    Ref<LayoutRect> foto;
};

TEST_F(ControlVozTest, NothingIsBuiltBeforeUseAndAnEmptyTextHidesAndStops) {
    // Hiding must not build the control as a side effect, hence the null root below.
    ControlVoz::Ocultar();
    EXPECT_EQ(ControlVoz::TextoActual(), "");
    EXPECT_EQ(Raiz("ControlVoz"), nullptr);

    ControlVoz::Mostrar(kHistoria, true);
    EXPECT_TRUE(LectorVoz::Hablando());
    EXPECT_EQ(ControlVoz::TextoActual(), kHistoria);
    ControlVoz::Mostrar("", true);
    EXPECT_FALSE(Boton()->ActiveSelf());
    EXPECT_FALSE(LectorVoz::Hablando());
    EXPECT_EQ(ControlVoz::TextoActual(), "");
    // A reading asked for while the engine starts waits for it. Only once the start is over does
    // the empty list of "speak" calls prove that the waiting text was dropped.
    ASSERT_TRUE(Iniciado());
    EXPECT_THAT(Llamadas("speak"), IsEmpty()) << "lo que esperaba se olvidó";

    ControlVoz::Mostrar(kHistoria, false);
    // Unlike showing an empty text, which also forgets it, hiding keeps the current text.
    ControlVoz::Ocultar();
    EXPECT_FALSE(Boton()->ActiveSelf());
    EXPECT_EQ(ControlVoz::TextoActual(), kHistoria);
}

TEST_F(ControlVozTest, TheWideBarSitsAtTheBottomCentreOnItsOwnCanvas) {
    ControlVoz::Mostrar(kHistoria, false);
    Paso();
    Object* raiz = Raiz("ControlVoz");
    ASSERT_NE(raiz, nullptr);
    EXPECT_EQ(raiz->GetComponent<Canvas>()->SortingOrder(), 900);
    EXPECT_NE(raiz->GetComponent<Raycaster>(), nullptr);
    const ScreenScaler& escala = *raiz->GetComponent<ScreenScaler>();
    EXPECT_EQ(escala.ReferenceResolution().x, 1080);
    EXPECT_EQ(escala.ReferenceResolution().y, 1920);
    EXPECT_EQ(escala.MatchWidthOrHeight(), 0.5f);
    EXPECT_EQ(Boton()->Parent(), raiz);
    EXPECT_TRUE(Boton()->ActiveSelf());
    // Centred on a reference width of 1080, a bar 600 wide begins at (1080 - 600) / 2 = 240.
    const Rect caja = Caja();
    EXPECT_FLOAT_EQ(caja.min.x, 240);
    EXPECT_FLOAT_EQ(caja.min.y, 150);
    EXPECT_FLOAT_EQ(caja.size.x, 600);
    EXPECT_FLOAT_EQ(caja.size.y, 130);
    EXPECT_EQ(Etiqueta().GetText(), "Escuchar la historia");
    EXPECT_EQ(Etiqueta().FontSize(), 46);
    EXPECT_EQ(Etiqueta().GetFontStyle(), FontStyle::Bold);
    EXPECT_EQ(Etiqueta().GetFont(), Tipografia::Fuente()) << "la fuente de los botones de la pantalla";
    EXPECT_FALSE(Etiqueta().RaycastTarget());
    EXPECT_EQ(Fondo(), ControlVoz::verdeOscuro);
    // Showing it starts the speech engine before the first tap, without reading.
    EXPECT_NE(Raiz("LectorVoz"), nullptr);
    EXPECT_FALSE(LectorVoz::Hablando());
}

TEST_F(ControlVozTest, ReadAtOnceShowsStopAtOnceAndIdleAgainWhenSpeechEnds) {
    // With the engine already started, the reading reaches it inside Mostrar, so "speak" can be
    // counted without stepping a frame.
    ASSERT_TRUE(Iniciado());
    ControlVoz::Mostrar("Hola.", true);
    EXPECT_EQ(Etiqueta().GetText(), "Detener la lectura");
    EXPECT_EQ(Fondo(), ControlVoz::rojoOscuro);
    EXPECT_THAT(Llamadas("speak"), SizeIs(1));
    // Showing again without reading leaves the reading alone.
    ControlVoz::Mostrar("Hola.", false);
    EXPECT_TRUE(LectorVoz::Hablando());
    EXPECT_THAT(Llamadas("stop"), IsEmpty());

    // Here the speech ends by itself. The button has no tap to tell it so and picks up the change
    // in the extra frame that follows.
    ASSERT_TRUE(PasoHasta([] { return !LectorVoz::Hablando(); }));
    Paso();
    EXPECT_EQ(Etiqueta().GetText(), "Escuchar la historia");
    EXPECT_EQ(Fondo(), ControlVoz::verdeOscuro);

    // No text is passed this time: the tap reads the one kept from the last Mostrar, which gives
    // the second "speak".
    Tocar();  // reads again
    EXPECT_TRUE(LectorVoz::Hablando());
    EXPECT_EQ(Etiqueta().GetText(), "Detener la lectura");
    EXPECT_THAT(Llamadas("speak"), SizeIs(2));
}

// A speech engine that fails keeps the button's label true: never an empty bar, and "Detener"
// goes within a frame of a failing question.
TEST_F(ControlVozTest, AFailingSpeechEngineLeavesATrueLabel) {
    for (const char* metodo : {"android.speech.tts.TextToSpeech", "isSpeaking"}) {
        SCOPED_TRACE(metodo);
        DesktopSpeechOptions opciones;
        opciones.failing = metodo;
        // Starting over with a failing engine means registering and loading the scene again, as
        // the constructor did; this also renews `foto`.
        Reiniciar(opciones);
        motor->RegisterScene("Detalle", [this](Engine&) { Construir(); });
        motor->LoadSceneNow("Detalle");
        Paso();
        EXPECT_NO_THROW(ControlVoz::Mostrar(kHistoria, true));
        ASSERT_NE(Boton(), nullptr);
        // Without any voice the request to read starts nothing, so the button must still offer to
        // listen, and the rest of the case, which needs a running reading, does not apply.
        if (LectorVoz::Obtener().EstadoActual() == LectorVoz::Estado::SinVoz) {
            EXPECT_EQ(Etiqueta().GetText(), "Escuchar la historia");
            continue;
        }
        ASSERT_TRUE(Iniciado());
        EXPECT_EQ(Etiqueta().GetText(), "Detener la lectura");
        // Past the grace the question fails: the next frame offers to listen again.
        EXPECT_TRUE(PasoHasta([] { return !LectorVoz::Hablando(); }));
        Paso();
        EXPECT_EQ(Etiqueta().GetText(), "Escuchar la historia");
        EXPECT_EQ(Fondo(), ControlVoz::verdeOscuro);
    }
}

TEST_F(ControlVozTest, ATapWhileTheEngineStartsStopsAndForgetsTheReading) {
    ControlVoz::Mostrar(kHistoria, true);
    // A reading that waits for the engine already counts as speaking, so the button offers to stop
    // before a word is heard.
    EXPECT_EQ(LectorVoz::Obtener().EstadoActual(), LectorVoz::Estado::Iniciando);
    EXPECT_EQ(Etiqueta().GetText(), "Detener la lectura");
    Tocar();
    EXPECT_FALSE(LectorVoz::Hablando());
    EXPECT_EQ(Etiqueta().GetText(), "Escuchar la historia");
    // Lets the start finish, the moment at which a text that had not been forgotten would be
    // spoken.
    ASSERT_TRUE(Iniciado());
    Paso();
    EXPECT_THAT(Llamadas("speak"), IsEmpty());
}

TEST_F(ControlVozTest, CompactBesideAPictureThenBackToTheWideBar) {
    ControlVoz::Mostrar(kHistoria, false, foto.Get());
    Paso();
    Object& tarjeta = *foto->GetObject().Parent();
    EXPECT_EQ(Boton()->Parent(), &tarjeta);
    EXPECT_EQ(Boton()->SiblingIndex(), tarjeta.ChildCount() - 1) << "dibujado encima";
    EXPECT_EQ(Etiqueta().GetText(), "Escuchar\nhistoria");
    EXPECT_EQ(Etiqueta().FontSize(), 36);
    const Rect caja = Caja(), imagen = foto->WorldRect();
    EXPECT_FLOAT_EQ(caja.size.x, 210);
    EXPECT_FLOAT_EQ(caja.size.y, 140);
    EXPECT_FLOAT_EQ(caja.min.x, imagen.min.x + imagen.size.x + 18);
    EXPECT_FLOAT_EQ(caja.min.y + caja.size.y, imagen.min.y + imagen.size.y) << "los bordes de arriba alineados";
    // Rounded as every other button; the wide bar stays a plain rectangle.
    const Image& fondo = *Boton()->GetComponent<Image>();
    ASSERT_TRUE(fondo.Sprite());
    EXPECT_EQ(fondo.GetType(), Image::Type::Sliced);
    EXPECT_EQ(fondo.Sprite()->border.left, 24);

    ControlVoz::Mostrar(kHistoria, true, foto.Get());
    EXPECT_EQ(Etiqueta().GetText(), "Detener");
    // Passing false starts no reading but does not end one either. The layout changes under a
    // running reading, so the label goes from "Detener" to its long form, not back to the offer to
    // listen.
    ControlVoz::Mostrar(kHistoria, false);
    Paso();
    EXPECT_EQ(Boton()->Parent(), Raiz("ControlVoz"));
    EXPECT_EQ(Etiqueta().FontSize(), 46);
    EXPECT_EQ(Etiqueta().GetText(), "Detener la lectura");
    EXPECT_FLOAT_EQ(Caja().min.x, 240);
    EXPECT_FLOAT_EQ(Caja().min.y, 150);
    EXPECT_FALSE(fondo.Sprite());
}

TEST_F(ControlVozTest, ASceneChangeTakesTheMovedButtonAndStopsTheReading) {
    ASSERT_TRUE(Iniciado());
    ControlVoz::Mostrar(kHistoria, true, foto.Get());
    // Held through a Ref, which turns empty when the object is destroyed; a plain pointer could
    // not be tested afterwards. The button sits inside the scene's card at this point, so it goes
    // with the scene.
    const Ref<Object> boton = Boton();
    EXPECT_TRUE(LectorVoz::Hablando());
    motor->LoadScene("Otra");
    Paso();
    EXPECT_FALSE(boton);
    EXPECT_EQ(Raiz("ControlVoz"), nullptr);
    EXPECT_EQ(ControlVoz::TextoActual(), "");
    EXPECT_FALSE(LectorVoz::Hablando());
    EXPECT_THAT(Llamadas("stop"), SizeIs(1));

    // The next scene builds its own; the reader is the same.
    ControlVoz::Mostrar(kHistoria, false);
    EXPECT_NE(Raiz("ControlVoz"), nullptr);
    // Ready at once, without another wait for the start: the reader outlived the scene that its
    // button belonged to.
    EXPECT_EQ(LectorVoz::Obtener().EstadoActual(), LectorVoz::Estado::Listo);
}

// The button's states as a visitor sees them, on a plain phone and on a taller one with a notch.
class CapturasControlVoz : public ControlVozTest, public ::testing::WithParamInterface<DeviceProfile> {
protected:
    // Draws after a frame, so the picture shows the state just set. The name joins state and
    // profile, giving each profile its own reference picture.
    void Comparar(const std::string& estado) {
        Paso();
        EXPECT_TRUE(Referencias::Comparar(renderer, "voz", estado + "-" + GetParam().name));
    }
    Renderer renderer;
};

TEST_P(CapturasControlVoz, IdleSpeakingAndCompact) {
    Screen::Use(GetParam());
    Paso();
    ASSERT_TRUE(Iniciado());
    ControlVoz::Mostrar(kHistoria, false);
    Comparar("ancho-en-reposo");
    // Started on the reader and not through the control, so the picture also shows that the button
    // follows readings it did not begin.
    LectorVoz::Leer(kHistoria);
    Comparar("ancho-leyendo");
    // Must come before the compact layout: showing without reading leaves a running reading alone,
    // and the next picture would show the stop state instead of the idle one.
    LectorVoz::Detener();
    ControlVoz::Mostrar(kHistoria, false, foto.Get());
    Comparar("compacto-en-reposo");
    LectorVoz::Leer(kHistoria);
    Comparar("compacto-leyendo");
}

INSTANTIATE_TEST_SUITE_P(Perfiles, CapturasControlVoz,
                         ::testing::Values(DeviceProfile::Plain1080x1920(), DeviceProfile::Notch1080x2400()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the hyphens of a profile name are replaced.
                             std::string nombre = info.param.name;
                             for (char& c : nombre)
                                 if (c == '-') c = '_';
                             return nombre;
                         });

} // namespace
