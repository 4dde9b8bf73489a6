// The edit and delete lists over many characters: rows exist only for what is in view, and a row
// reused as the list scrolls acts on the character it shows now, not the one it was made for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/component/app/admin/EscenaAdministrador.h"
#include "app/admin/Modificar.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"

namespace {

class FilasReusadasTest : public EscenaAdministrador {
protected:
    static constexpr int Cuantos = 300;

    void AbrirCon(const std::string& pestana) {
        std::vector<demo::Personaje> lista;
        for (int i = 1; i <= Cuantos; ++i) lista.push_back({1000 + i, "Personaje " + std::to_string(i), "p.png"});
        SinImagenes();
        transporte->Answer(200, demo::ListaJson(lista)).ForUrl("api/personajes");
        Abrir(pestana);
    }
    engine::ListView& Lista(const std::string& pestana) const {
        return Componente<engine::ListView>(Pantalla(pestana, "Lista/Contenido"));
    }
    // The row that shows item `indice`, the list scrolled with the mouse wheel (five steps a
    // frame) until that row is whole in view: far enough for rows to have been reused.
    engine::Object& FilaReusadaPara(const std::string& pestana, size_t indice) {
        engine::ListView& lista = Lista(pestana);
        const size_t hechas = lista.RowsMade();
        const auto vista = Componente<engine::LayoutRect>(Pantalla(pestana, "Lista")).WorldRect();
        const auto enVista = [&] {
            const engine::Object* fila = lista.RowFor(indice);
            if (!fila) return false;
            const auto rect = fila->GetComponent<engine::LayoutRect>()->WorldRect();
            return rect.min.y >= vista.min.y && rect.Max().y <= vista.Max().y;
        };
        for (int i = 0; i < 1000 && !enVista(); ++i) {
            ui.Input().Wheel(vista.Center(), {0, -5});
            Paso();
        }
        EXPECT_TRUE(enVista());
        EXPECT_EQ(lista.ItemCount(), static_cast<size_t>(Cuantos));
        EXPECT_LE(lista.RowsMade(), hechas + 2 * engine::ListView::MarginRows) << "rows are reused";
        return *lista.RowFor(indice);
    }
};

TEST_F(FilasReusadasTest, AReusedRowDeletesTheCharacterItShowsNow) {
    AbrirCon("Eliminar");
    engine::Object& fila = FilaReusadaPara("Eliminar", 199);
    ASSERT_EQ(fila.FindChild("Texto")->GetComponent<engine::TextGraphic>()->GetText(), "Personaje 200");
    transporte->Answer(200, R"({"status":"OK","message":"Eliminado."})");
    transporte->Answer(200, demo::ListaJson({})).ForUrl("api/personajes");
    Tocar(*fila.FindChild("Boton"));
    EXPECT_EQ(Rutas().back(), "POST admin/personajes/1200");
    EXPECT_EQ(Enviadas("POST admin/personajes/1200"), 1u) << "one action per row, however often it was bound";
    EXPECT_EQ(Rutas().size(), 2u);
}

TEST_F(FilasReusadasTest, AReusedRowEditsTheCharacterItShowsNow) {
    AbrirCon("Editar");
    engine::Object& fila = FilaReusadaPara("Editar", 199);
    Tocar(*fila.FindChild("Boton"));
    EXPECT_EQ(Componente<Modificar>(Pantalla("Editar")).IdSeleccionado(), 1200);
    EXPECT_EQ(Componente<engine::InputField>(Pantalla("Editar", "PanelEditar/Tarjeta/Formulario/Nombre")).GetText(),
              "Personaje 200");
    transporte->Answer(200, R"({"status":"OK","message":"Actualizado."})");
    transporte->Answer(200, demo::ListaJson({})).ForUrl("api/personajes");
    Tocar(Pantalla("Editar", "PanelEditar/Tarjeta/Formulario/Acciones/Guardar"));
    EXPECT_EQ(Rutas().back(), "POST admin/personajes/1200");
}

} // namespace
