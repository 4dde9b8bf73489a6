// The list screens' shared check before they show rows: a missing template or container, or a
// container that is not a list view, is an error in the log and touches nothing; with both, what
// the container held besides the list's rows goes and its list view is handed back.
#include <gtest/gtest.h>

#include "app/catalogue/FilasDeLista.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/ListView.h"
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

TEST_F(FilasDeListaTest, AContainerThatIsNotAListViewIsLoggedAndTouchesNothing) {
    Object& plantilla = Object::Create("Plantilla");
    Object& contenedor = Object::Create("Contenedor");
    Object::Create("Fila vieja", &contenedor);
    LogCapture registro;
    EXPECT_EQ(FilasDeLista::Preparar(plantilla, contenedor, "Lista de prueba"), nullptr);
    EXPECT_TRUE(registro.Contains(LogLevel::Error, "Lista de prueba: el contenedor de las filas no es una lista"));
    Paso();
    EXPECT_EQ(contenedor.ChildCount(), 1u);
}

TEST_F(FilasDeListaTest, WithBothWhatTheSceneOrAnEarlierLineLeftGoesAndTheListsRowsStay) {
    LayoutRect& lienzo = Lienzo("Lienzo");
    Object& plantilla = Hijo("Plantilla", lienzo).GetObject();
    plantilla.SetActive(false);
    Object& contenedor = Hijo("Contenedor", lienzo).GetObject();
    auto& vista = contenedor.AddComponent<ListView>();
    vista.Show(vista, plantilla, 2, [](Object&, size_t) {});
    for (const char* nombre : {"Linea 1", "Linea 2"}) Object::Create(nombre, &contenedor);
    LogCapture registro;
    EXPECT_EQ(FilasDeLista::Preparar(plantilla, contenedor, "Lista de prueba"), &vista);
    // A line built right after is kept: only what was there before was asked to go.
    Object::Create("Linea nueva", &contenedor).SetAsFirstSibling();
    Paso();
    ASSERT_EQ(contenedor.ChildCount(), 3u);
    EXPECT_EQ(contenedor.Child(0).Name(), "Linea nueva");
    EXPECT_TRUE(vista.OwnsRow(contenedor.Child(1)));
    EXPECT_TRUE(vista.OwnsRow(contenedor.Child(2)));
    EXPECT_TRUE(registro.Entries().empty());
}

} // namespace
