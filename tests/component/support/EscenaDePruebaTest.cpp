// The screen fixture itself, on the sample scene file: what every screen test relies on.
#include "EscenaDePrueba.h"
#include "app/dialogs/Aviso.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Exercises the scene helpers on the ui-sample scene. Every test calls Cargar first, because the
// other helpers look up components by path in the loaded scene or advance the engine that runs it;
// results are then read back from the components or the engine clock.
class EscenaDePruebaTest : public EscenaDePrueba {};

TEST_F(EscenaDePruebaTest, DrivesARealSceneFileThroughInput) {
    Cargar("ui-sample");
    EXPECT_EQ(motor.ActiveSceneName(), "ui-sample");
    Rellenar("Pantalla/Formulario/Correo", "ana@correo.co");
    auto& correo = Componente<InputField>("Pantalla/Formulario/Correo");
    EXPECT_TRUE(correo.IsFocused());
    Borrar(3);
    EXPECT_EQ(correo.GetText(), "ana@correo");
    Intro();
    EXPECT_FALSE(correo.IsFocused());

    // Compared with its earlier state, so the scene may start the toggle on or off.
    const bool antes = Componente<Toggle>("Pantalla/Formulario/Terminos").IsOn();
    Tocar("Pantalla/Formulario/Terminos/Casilla");
    EXPECT_NE(Componente<Toggle>("Pantalla/Formulario/Terminos").IsOn(), antes);
}

TEST_F(EscenaDePruebaTest, ReadsTheNoticeAndClosesItByItsButton) {
    Cargar("ui-sample");
    EXPECT_FALSE(AvisoAbierto());
    EXPECT_EQ(TextoDelAviso(), "");
    Aviso::Mostrar("Escribe tu correo y tu contraseña.");
    Paso();
    EXPECT_EQ(TextoDelAviso(), "Escribe tu correo y tu contraseña.");
    Tocar("Aviso/Caja/Contenido/BotonAceptar");
    EXPECT_FALSE(AvisoAbierto());
}

TEST_F(EscenaDePruebaTest, WaitingRunsFramesUntilTheTimeHasPassed) {
    Cargar("ui-sample");
    const double inicio = motor.Time();
    Esperar(1.5);
    EXPECT_GE(motor.Time() - inicio, 1.5);
    // The overshoot stays under a thirtieth of a second.
    EXPECT_LT(motor.Time() - inicio, 1.5 + 1.0 / 30);
}

} // namespace
