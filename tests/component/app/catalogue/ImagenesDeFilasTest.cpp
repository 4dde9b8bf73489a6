// The catalogue's row pictures over many characters: downloaded only for the rows in view, those
// of rows that leave the view before their picture arrives cancelled, never one landing on a row
// that shows another character by then, and each fetched once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatosDemo.h"
#include "tests/support/EscenaTelvarion.h"
#include "engine/cache/PictureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"

namespace {

constexpr int Cuantos = 300;

class ImagenesDeFilasTest : public EscenaTelvarion {
protected:
    ImagenesDeFilasTest() {
        std::vector<demo::Personaje> lista;
        for (int i = 0; i < Cuantos; ++i) lista.push_back({i + 1, "Personaje " + std::to_string(i), Imagen(i)});
        transporte->Answer(200, demo::ListaJson(lista)).ForUrl("api/personajes");
        // Each picture arrives 10 frames after it was asked for, a different one per character.
        for (int i = 0; i < Cuantos; ++i)
            transporte->AnswerPicture(demo::Retrato(i, 8)).ForUrl("/Images/" + Imagen(i)).AfterFrames(10).Always();
    }
    static std::string Imagen(int i) { return "retrato-" + std::to_string(i) + ".png"; }
    size_t PedidasDeImagen() const {
        size_t n = 0;
        for (const auto& t : transporte->Requests()) n += t.url.find("/Images/") != std::string::npos;
        return n;
    }
    engine::ListView& Lista() const { return Componente<engine::ListView>("Catalogo/Cuerpo/Lista/Contenido"); }
};

TEST_F(ImagenesDeFilasTest, OnlyRowsInViewDownloadAndALeavingRowsDownloadIsCancelled) {
    Cargar("Catalogo");
    Paso(3);
    ASSERT_EQ(Lista().ItemCount(), static_cast<size_t>(Cuantos));
    EXPECT_EQ(PedidasDeImagen(), Lista().RowsMade()) << "one download per row, not per character";

    Componente<engine::ScrollRect>("Catalogo/Cuerpo/Lista").SetVerticalNormalizedPosition(0);
    Paso();
    EXPECT_EQ(transporte->CancelledCount(), Lista().RowsMade()) << "the rows at the top left before their pictures";
    Paso(15);
    for (size_t i = 0; i < Lista().RowCount(); ++i) {
        const int item = static_cast<int>(Lista().ItemAt(i));
        const auto* img = Lista().RowAt(i).FindChild("Image")->GetComponent<engine::Image>();
        ASSERT_NE(img->Sprite(), nullptr);
        EXPECT_EQ(img->Sprite()->rgba, demo::Retrato(item, 8).rgba) << "row of item " << item;
    }

    // Back at the top, the pictures downloaded before the scroll were cancelled: asked again,
    // then kept; a second visit of those rows asks nothing.
    Componente<engine::ScrollRect>("Catalogo/Cuerpo/Lista").SetVerticalNormalizedPosition(1);
    Paso(15);
    const size_t pedidas = PedidasDeImagen();
    Componente<engine::ScrollRect>("Catalogo/Cuerpo/Lista").SetVerticalNormalizedPosition(0);
    Paso(2);
    Componente<engine::ScrollRect>("Catalogo/Cuerpo/Lista").SetVerticalNormalizedPosition(1);
    Paso(2);
    EXPECT_EQ(PedidasDeImagen(), pedidas) << "pictures fetched once come from the cache";
    EXPECT_EQ(Lista().RowAt(0).FindChild("Image")->GetComponent<engine::Image>()->Sprite()->rgba,
              demo::Retrato(0, 8).rgba);
}

} // namespace
