// The list screens' shared check before they build rows: a missing template or container is an
// error in the log and builds nothing; with both, the old rows go and the container is handed back.
#include <gtest/gtest.h>

#include "app/catalogue/FilasDeLista.h"
#include "engine/core/LogCapture.h"
#include "tests/support/Escenario.h"

using namespace engine;

namespace {

class FilasDeListaTest : public Escenario {};

TEST_F(FilasDeListaTest, AMissingTemplateOrContainerIsLoggedAndTouchesNothing) {
    Object& plantilla = Object::Create("Plantilla");
    Object& contenedor = Object::Create("Contenedor");
    Object::Create("Fila vieja", &contenedor);
    struct Caso {
        const char* nombre;
        Ref<Object> plantilla;
        Ref<Object> contenedor;
    };
    const Caso casos[] = {
        {"sin plantilla", {}, contenedor},
        {"sin contenedor", plantilla, {}},
        {"sin ninguno", {}, {}},
    };
    for (const Caso& caso : casos) {
        LogCapture registro;
        EXPECT_EQ(FilasDeLista::Preparar(caso.plantilla, caso.contenedor, "Lista de prueba"), nullptr) << caso.nombre;
        EXPECT_TRUE(registro.Contains(LogLevel::Error, "Lista de prueba: falta la plantilla de fila o el contenedor"))
            << caso.nombre;
    }
    Paso();
    EXPECT_EQ(contenedor.ChildCount(), 1u);
}

TEST_F(FilasDeListaTest, WithBothTheOldRowsGoAndTheContainerIsHandedBack) {
    Object& plantilla = Object::Create("Plantilla");
    Object& contenedor = Object::Create("Contenedor");
    for (const char* nombre : {"Fila 1", "Fila 2", "Fila 3"}) Object::Create(nombre, &contenedor);
    LogCapture registro;
    EXPECT_EQ(FilasDeLista::Preparar(plantilla, contenedor, "Lista de prueba"), &contenedor);
    // A row built right after is kept: only the rows there before were asked to go.
    Object::Create("Fila nueva", &contenedor);
    Paso();
    ASSERT_EQ(contenedor.ChildCount(), 1u);
    EXPECT_EQ(contenedor.Child(0).Name(), "Fila nueva");
    EXPECT_TRUE(registro.Entries().empty());
}

} // namespace
