// The administration lists on two phones, drawn frame by frame as the renderer does (only what
// changed, a scrolled list's pixels moved along), equal to the whole drawing of the same state
// within the rounding of scaled pictures: the visitors scrolled with the wheel and by dragging,
// a search typed and emptied, the character list scrolled and its edit panel opened, typed into
// and closed. The screens after scrolling go to test-output/dibujo-parcial/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EscenaAdministrador.h"
#include "PixelDifference.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutRect.h"

namespace {

constexpr int Cuantos = 1000;

class DibujoParcialTest : public EscenaAdministrador, public ::testing::WithParamInterface<engine::DeviceProfile> {
protected:
    DibujoParcialTest() {
        UsarPerfil(GetParam());
        ResponderListas(Cuantos);
    }

    engine::Vector2 Centro(const std::string& ruta) const {
        return Componente<engine::LayoutRect>(ruta).WorldRect().Center();
    }
    void Rueda(const std::string& lista, float pasos) { ui.Input().Wheel(Centro(lista), {0, pasos}); }

    // One frame, then the same state drawn whole by another renderer, compared.
    void IgualAlEntero(const std::string& paso) {
        Paso();
        entero.DrawNow();
        ASSERT_EQ(renderer->Stride(), entero.Stride());
        const PixelDifference diferencia = PixelDifference::Between(*renderer, entero);
        if (diferencia.count == 0) return;
        ADD_FAILURE() << paso << ": " << diferencia.Describe();
        Guardar("distinto-" + paso);
        entero.SavePng(RutaDeCaptura("distinto-" + paso + "-entero"));
    }
    std::string RutaDeCaptura(const std::string& estado) const {
        const auto carpeta = std::filesystem::path(TELVARION_TEST_OUTPUT_DIR) / "dibujo-parcial";
        std::filesystem::create_directories(carpeta);
        return (carpeta / (estado + "-" + GetParam().name + ".png")).string();
    }
    void Guardar(const std::string& estado) { ASSERT_TRUE(renderer->SavePng(RutaDeCaptura(estado))); }

    engine::Renderer entero;
};

TEST_P(DibujoParcialTest, LosVisitantesAlDesplazarYBuscar) {
    Abrir("Visitantes");
    Paso(3);
    const std::string lista = Pantalla("Visitantes", "Lista");
    IgualAlEntero("abierta");
    for (int i = 0; i < 6; ++i) {
        Rueda(lista, -3);
        IgualAlEntero("rueda " + std::to_string(i));
    }
    EXPECT_TRUE(renderer->LastDamage().shift) << "un desplazamiento de la rueda mueve los píxeles de la lista";
    Guardar("visitantes-rueda");
    // A drag and its fling: moves of a fraction of a pixel, painted whole within the list.
    const engine::Vector2 centro = Centro(lista);
    ui.Input().Press(centro);
    IgualAlEntero("pulsar");
    ui.Input().Move(centro + engine::Vector2{0, 130});
    IgualAlEntero("arrastrar");
    ui.Input().Release(centro + engine::Vector2{0, 260});
    for (int i = 0; i < 8; ++i) IgualAlEntero("inercia " + std::to_string(i));
    Guardar("visitantes-arrastre");
    Rellenar(Pantalla("Visitantes", "Buscador"), "Visitante 12");
    for (int i = 0; i < 6; ++i) IgualAlEntero("buscar " + std::to_string(i));
    Borrar(12);
    for (int i = 0; i < 14; ++i) IgualAlEntero("borrar " + std::to_string(i));
    Rueda(lista, 2);
    IgualAlEntero("rueda arriba");
}

TEST_P(DibujoParcialTest, LosPersonajesConSuPanel) {
    Abrir("Editar");
    Paso(6);
    const std::string lista = Pantalla("Editar", "Lista");
    IgualAlEntero("abierta");
    for (int i = 0; i < 4; ++i) {
        Rueda(lista, -2);
        IgualAlEntero("rueda " + std::to_string(i));
    }
    Paso(3);  // the pictures of the rows that came in
    IgualAlEntero("imagenes");
    Guardar("editar-rueda");
    // The first row in view: the rows kept above the view lie under the tabs.
    const engine::Rect vista = Componente<engine::LayoutRect>(lista).WorldRect();
    engine::Object& contenido = Buscar(Pantalla("Editar", "Lista/Contenido"));
    for (size_t i = 0; i < contenido.ChildCount(); ++i)
        if (const engine::Object& fila = contenido.Child(i);
            fila.ActiveSelf() && vista.Contains(fila.GetComponent<engine::LayoutRect>()->WorldRect().Center())) {
            Tocar(*fila.FindChild("Boton"));
            break;
        }
    IgualAlEntero("panel");
    ASSERT_TRUE(Visible(Pantalla("Editar", "PanelEditar")));
    Rellenar(Pantalla("Editar", "PanelEditar/Tarjeta/Formulario/Nombre"), " nuevo");
    for (int i = 0; i < 8; ++i) IgualAlEntero("escribir " + std::to_string(i));
    Guardar("editar-panel");
    Tocar(Pantalla("Editar", "PanelEditar/Tarjeta/Formulario/Acciones/Cerrar"));
    IgualAlEntero("cerrar");
    Rueda(lista, 1);
    IgualAlEntero("rueda tras el panel");
}

INSTANTIATE_TEST_SUITE_P(Perfiles, DibujoParcialTest,
                         ::testing::Values(engine::DeviceProfile::Plain1080x1920(),
                                           engine::DeviceProfile::Notch720x1600()));

} // namespace
