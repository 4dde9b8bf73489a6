// A touch screen: SDL finger events, pushed as SDL's touch driver sends them (positions as
// fractions of the window), reach the UI through the window's scaling as the mouse does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "tests/support/UiFixture.h"
#include "desktop/Ventana.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

using namespace engine;

namespace {

class VentanaTactilTest : public UiFixture {
protected:
    struct Contado {
        Button* boton = nullptr;
        int clics = 0;
    };

    VentanaTactilTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Drawn in memory: the GL driver SDL would load for the window keeps memory it never frees.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ventana_ = Ventana::Abrir(1080, 1920, "Telvarion");
    }

    // A button of `size` at `position` from the centre of `parent`, counting its clicks.
    Contado& Boton(const std::string& nombre, LayoutRect& parent, Vector2 size, Vector2 position = {}) {
        LayoutRect& rt = Child(nombre, parent);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        rt.GetObject().AddComponent<Image>();
        auto& contado = botones_.emplace_back(std::make_unique<Contado>());
        contado->boton = &rt.GetObject().AddComponent<Button>();
        contado->boton->OnClick().AddListener(*contado->boton, [c = contado.get()] { ++c->clics; });
        return *contado;
    }

    // A finger event at a phone point (pixels from the top-left), in the window's fractions.
    static void Dedo(Uint32 tipo, SDL_FingerID dedo, Vector2 telefono) {
        SDL_Event e{};
        e.type = tipo;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = dedo;
        e.tfinger.x = telefono.x / 1080;
        e.tfinger.y = telefono.y / 1920;
        e.tfinger.pressure = 1;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // The window hands its events to the UI, which acts on them in the frame: at once, or one
    // frame of a 60-a-second clock later.
    void Atender(bool unCuadroDespues = false) {
        ASSERT_TRUE(ventana_->Atender(ui.Input(), [](const std::string&) { return false; }));
        if (unCuadroDespues) StepFrame();
        else Step();
    }

    std::unique_ptr<Ventana> ventana_;
    std::vector<std::unique_ptr<Contado>> botones_;
};

TEST_F(VentanaTactilTest, ATapPressesWhereTheFingerIsAndOnlyTheFirstFingerCounts) {
    ASSERT_TRUE(ventana_) << SDL_GetError();
    LayoutRect& lienzo = MakeCanvas("Pantalla", 0);
    Contado& arriba = Boton("Arriba", lienzo, {400, 200}, {0, 600});
    Contado& abajo = Boton("Abajo", lienzo, {400, 200}, {0, -600});
    Step();
    // The canvas's centre is the phone's: 600 above it is y 360 from the top, 600 below is 1560.
    Dedo(SDL_FINGERDOWN, 7, {540, 360});
    Dedo(SDL_FINGERUP, 7, {545, 365});
    Atender();
    EXPECT_EQ(arriba.clics, 1);
    EXPECT_EQ(abajo.clics, 0);

    // A second finger while the first is down neither presses nor lets the first go.
    Dedo(SDL_FINGERDOWN, 1, {540, 1560});
    Dedo(SDL_FINGERDOWN, 2, {540, 360});
    Dedo(SDL_FINGERUP, 2, {540, 360});
    Dedo(SDL_FINGERMOTION, 2, {540, 900});
    Dedo(SDL_FINGERUP, 1, {540, 1560});
    Atender();
    EXPECT_EQ(arriba.clics, 1);
    EXPECT_EQ(abajo.clics, 1);
}

TEST_F(VentanaTactilTest, AFingerDragsTheListWithoutClickingAndASwipeFlingsItOn) {
    ASSERT_TRUE(ventana_) << SDL_GetError();
    std::vector<Contado*> filas;
    const ScrollList lista = MakeScrollList(MakeCanvas("Pantalla", 0), 20, [&](LayoutRect& contenido, int i) {
        Contado& fila = Boton("fila" + std::to_string(i), contenido, {400, 100});
        fila.boton->GetObject().AddComponent<LayoutElement>().SetPreferredHeight(100);
        filas.push_back(&fila);
    });
    Step();

    // The first row is at the top of the view (y 810 from the top); the finger pushes it 150 up.
    Dedo(SDL_FINGERDOWN, 3, {540, 810});
    Dedo(SDL_FINGERMOTION, 3, {540, 750});
    Dedo(SDL_FINGERMOTION, 3, {540, 660});
    Dedo(SDL_FINGERUP, 3, {540, 660});
    Atender();
    EXPECT_EQ(filas[0]->clics, 0);
    EXPECT_NEAR(lista.content->AnchoredPosition().y, 150, 2);

    // A tap on the row now under the finger's start clicks it: the third row (150 further down).
    Dedo(SDL_FINGERDOWN, 4, {540, 860});
    Dedo(SDL_FINGERUP, 4, {540, 860});
    Atender();
    EXPECT_EQ(filas[0]->clics + filas[1]->clics, 0);
    EXPECT_EQ(filas[2]->clics, 1);

    // A swipe, 30 phone pixels a frame, goes on after the finger lifts.
    Dedo(SDL_FINGERDOWN, 5, {540, 900});
    Atender();
    for (int i = 1; i <= 6; ++i) {
        Dedo(SDL_FINGERMOTION, 5, {540, 900 - 30.0f * static_cast<float>(i)});
        Atender(true);
    }
    const float alSoltar = lista.content->AnchoredPosition().y;
    EXPECT_NEAR(alSoltar, 150 + 180, 3);
    Dedo(SDL_FINGERUP, 5, {540, 720});
    Atender(true);
    for (int i = 0; i < 20; ++i) StepFrame();
    EXPECT_GT(lista.content->AnchoredPosition().y, alSoltar + 100);
    EXPECT_EQ(filas[2]->clics, 1);
}

} // namespace
