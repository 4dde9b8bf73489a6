/*
 * Gives the dialog tests a running engine with a hand-driven clock and a few registered scenes to
 * open dialogs over. The constructor loads "Registro" and runs a frame, so a test starts with a
 * laid-out screen. From then on time moves only through Paso, which Cargar and Tocar call after
 * queuing a scene change or a click. Construir builds the screen in code, and tests reach its
 * parts by object path, so its object names are part of the contract. Two counters record what the
 * toggle and the button reported.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

// A registration-like screen for the dialogs to open over: a canvas with a title, a terms
// toggle whose label is of the kind a test asks for, and a button whose label has a font of
// its own (DejaVu Serif, so the dialogs' choice of font shows).
class PantallaDePrueba : public ::testing::Test {
protected:
    // Chooses what Construir puts beside the box: no label object, a Text or a Label.
    enum class Etiqueta { Ninguna, Texto, Label };

    // The screen profile is set before any scene is built so that the first layout already uses
    // 1080x1920. The scene builders run again on each load and capture this, which works because
    // the engine is a member of the fixture.
    PantallaDePrueba() : motor(Reloj()) {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        motor.RegisterScene("Registro", [this](engine::Engine&) { Construir(Etiqueta::Label); });
        motor.RegisterScene("Registro con texto basico", [this](engine::Engine&) { Construir(Etiqueta::Texto); });
        motor.RegisterScene("Registro sin etiqueta", [this](engine::Engine&) { Construir(Etiqueta::Ninguna); });
        motor.RegisterScene("Sin botones", [](engine::Engine&) {});
        motor.LoadSceneNow("Registro");
        Paso();
    }

    // The clock moves first so that the frame sees 1/60 s elapsed; without the advance, anything
    // timed would stand still.
    void Paso() {
        reloj->Advance(1.0 / 60);
        motor.Frame();
    }
    // LoadScene only requests the change and the frame carries it out. Objects of the previous
    // scene are gone on return, so references to them must not be used afterwards.
    void Cargar(const std::string& escena) {
        motor.LoadScene(escena);
        Paso();
    }
    // A tap at the centre of `objeto`'s rectangle, handed out on the next frame.
    void Tocar(const engine::Object& objeto) {
        ui.Input().Click(objeto.GetComponent<engine::LayoutRect>()->WorldRect().Center());
        Paso();
    }
    // Throws with the path instead of returning null, so a misspelt or unbuilt object ends the
    // test with a clear message. To check that something is absent, use motor.FindRoot.
    engine::Object& Buscar(const std::string& ruta) const {
        engine::Object* o = motor.Find(ruta);
        if (!o) throw std::runtime_error("no existe " + ruta);
        return *o;
    }

    static engine::LayoutRect& Hijo(const std::string& nombre, engine::Object& padre) {
        return engine::Object::Create(nombre, &padre).AddComponent<engine::LayoutRect>();
    }
    // Anchors are fractions of the parent, and zero offsets put the edges exactly on them. On the
    // 1080x1920 canvas, {0.1, 0.05} to {0.9, 0.12} gives a rectangle 864 wide and 134.4 high.
    static void Colocar(engine::LayoutRect& rt, engine::Vector2 anclaMin, engine::Vector2 anclaMax) {
        rt.SetAnchorMin(anclaMin);
        rt.SetAnchorMax(anclaMax);
        rt.SetOffsetMin({0, 0});
        rt.SetOffsetMax({0, 0});
    }

    void Construir(Etiqueta etiqueta) {
        using namespace engine;
        Object& lienzo = Object::Create("Lienzo");
        lienzo.AddComponent<LayoutRect>();
        lienzo.AddComponent<Canvas>();
        auto& escala = lienzo.AddComponent<ScreenScaler>();
        // At the reference resolution the scale is 1, so tests on the plain profile can compare
        // canvas units with pixels directly.
        escala.SetUiScaleMode(ScreenScaler::ScaleMode::ScaleWithScreenSize);
        escala.SetReferenceResolution({1080, 1920});
        escala.SetMatchWidthOrHeight(0.5f);
        lienzo.AddComponent<Raycaster>();

        LayoutRect& fondo = Hijo("Fondo", lienzo);
        Colocar(fondo, {0, 0}, {1, 1});
        fondo.GetObject().AddComponent<Image>().SetColor({0.93f, 0.96f, 0.9f, 1});

        LayoutRect& titulo = Hijo("Titulo", lienzo);
        Colocar(titulo, {0.05f, 0.85f}, {0.95f, 0.95f});
        Label& textoTitulo = titulo.GetObject().AddComponent<Label>();
        textoTitulo.SetText("Crea tu cuenta");
        textoTitulo.SetFontSize(64);
        textoTitulo.SetAlignment(Alignment::MiddleCenter);

        LayoutRect& fila = Hijo("ToggleTerminos", lienzo);
        Colocar(fila, {0.1f, 0.45f}, {0.9f, 0.5f});
        toggle = fila.GetObject().AddComponent<Toggle>();
        LayoutRect& casilla = Hijo("Casilla", fila.GetObject());
        // The box takes the first 10% of the row and the label starts at 15%, so taps at their
        // centres hit different objects.
        Colocar(casilla, {0, 0}, {0.1f, 1});
        casilla.GetObject().AddComponent<Image>().SetColor({0.8f, 0.8f, 0.8f, 1});
        LayoutRect& marca = Hijo("Marca", casilla.GetObject());
        Colocar(marca, {0.2f, 0.2f}, {0.8f, 0.8f});
        toggle->SetGraphic(&marca.GetObject().AddComponent<Image>());
        toggle->SetTargetGraphic(casilla.GetObject().GetComponent<Image>());
        // Counts notifications, not taps: a state set with SetIsOnWithoutNotify does not show up
        // here.
        toggle->OnValueChanged().AddListener(*toggle, [this](bool) { ++cambiosToggle; });
        if (etiqueta != Etiqueta::Ninguna) {
            LayoutRect& rotulo = Hijo("Etiqueta", fila.GetObject());
            Colocar(rotulo, {0.15f, 0}, {1, 1});
            // Both branches are cast to the shared base because the conditional operator needs a
            // single type.
            TextGraphic& t = etiqueta == Etiqueta::Texto
                                 ? static_cast<TextGraphic&>(rotulo.GetObject().AddComponent<Text>())
                                 : static_cast<TextGraphic&>(rotulo.GetObject().AddComponent<Label>());
            t.SetText("Acepto");
            t.SetFontSize(40);
            t.SetAlignment(Alignment::MiddleLeft);
        }

        LayoutRect& boton = Hijo("BotonEnviar", lienzo);
        Colocar(boton, {0.1f, 0.05f}, {0.9f, 0.12f});
        boton.GetObject().AddComponent<Image>().SetColor({0.2f, 0.4f, 0.7f, 1});
        Button& enviar = boton.GetObject().AddComponent<Button>();
        enviar.OnClick().AddListener(enviar, [this] { ++toquesBoton; });
        LayoutRect& rotuloBoton = Hijo("Texto", boton.GetObject());
        Colocar(rotuloBoton, {0, 0}, {1, 1});
        Label& textoBoton = rotuloBoton.GetObject().AddComponent<Label>();
        textoBoton.SetText("Registrarme");
        textoBoton.SetFont(fuenteBotones);
        textoBoton.SetFontSize(48);
        textoBoton.SetColor(Color::White());
        textoBoton.SetAlignment(Alignment::MiddleCenter);
    }

    // Must stay declared before motor: members are initialised in this order, and Reloj() fills
    // this pointer while motor is being built. Declared later, its nullptr initialiser would wipe
    // the value.
    engine::ManualClock* reloj = nullptr;
    engine::Engine motor;
    engine::UiSystem& ui = engine::UiSystem::Of(motor);
    // A system font named by family: loading it from its file would add it to fontconfig's
    // application set, which the leak checker reports at exit.
    std::shared_ptr<const engine::Font> fuenteBotones = std::make_shared<const engine::Font>("DejaVu Serif");
    // The current scene's; a Ref, since every scene load destroys it and some build none.
    engine::Ref<engine::Toggle> toggle;
    // Neither counter is reset by a scene load; they add up over the whole test.
    int cambiosToggle = 0;
    int toquesBoton = 0;

private:
    // Ownership goes to the engine while the fixture keeps a raw pointer to advance the clock,
    // valid for as long as motor lives.
    std::unique_ptr<engine::Clock> Reloj() {
        auto r = std::make_unique<engine::ManualClock>();
        reloj = r.get();
        return r;
    }
};
