#include <functional>
#include <string>

#include "PantallaDePrueba.h"
#include "PerfilesDeCaptura.h"
#include "Referencias.h"
#include "app/deployment/Despliegue.h"
#include "app/dialogs/Aviso.h"
#include "app/dialogs/TerminosCondiciones.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Pictures of both dialogs over the sample screen, kept for review, on a plain phone and on
// one with a notch and a taller screen (the dialogs scale, the box stays centred).
class Capturas : public PantallaDePrueba, public ::testing::WithParamInterface<DeviceProfile> {
protected:

    // The screen as drawn now, against its reference picture.
    void Guardar(const std::string& nombre) {
        Paso();
        EXPECT_TRUE(Referencias::Comparar(renderer, "dialogs", nombre + "-" + GetParam().name));
    }
    Vector2 CentroDe(const std::string& ruta) const {
        return Buscar(ruta).GetComponent<LayoutRect>()->WorldRect().Center();
    }

    Renderer renderer;
};

void EsperarColor(Color visto, Color esperado) {
    EXPECT_NEAR(visto.r, esperado.r, 0.02);
    EXPECT_NEAR(visto.g, esperado.g, 0.02);
    EXPECT_NEAR(visto.b, esperado.b, 0.02);
}

TEST_P(Capturas, BothDialogsOverTheSampleScreen) {
    ASSERT_TRUE(Despliegue::Cargar(TELVARION_ASSETS_DIR "/deployment/despliegue.json"));
    Screen::Use(GetParam());
    Cargar("Registro");
    TerminosCondiciones::Preparar(toggle.Get());
    Guardar("pantalla");

    Aviso::Mostrar("Tu cuenta fue creada. Te enviamos un código de seis dígitos a tu correo para verificarla.");
    Guardar("aviso");
    EsperarColor(renderer.PixelAt(CentroDe("Aviso/Caja/Encabezado") + Vector2{300, 0}), {0, 0.3019608f, 0, 1});
    Aviso::Cerrar();

    Tocar(Buscar("Lienzo/ToggleTerminos/Etiqueta"));
    Guardar("terminos");
    EsperarColor(renderer.PixelAt(CentroDe("TerminosCondiciones/Caja/Botones/BotonAcepto") + Vector2{100, 30}),
                 {0, 0.3019608f, 0, 1});
    // The backdrop darkens what lies outside the box: 0.65 black over the screen's pale green.
    EsperarColor(renderer.PixelAt({10, 10}), {0.93f * 0.35f, 0.96f * 0.35f, 0.9f * 0.35f, 1});

    Aviso::Mostrar("Un aviso se dibuja encima de los términos.");
    Guardar("aviso-sobre-terminos");
}

// The comparison itself: the notice as drawn matches its reference, and each small change of
// its look fails against it. A colour channel moved by one step past the tolerance, the box
// moved by two pixels, the message one unit larger.
TEST_P(Capturas, TheReferenceComparisonCatchesSmallChangesOfADialog) {
    if (Referencias::Actualizando()) GTEST_SKIP() << "las referencias se están escribiendo";
    ASSERT_TRUE(Despliegue::Cargar(TELVARION_ASSETS_DIR "/deployment/despliegue.json"));
    Screen::Use(GetParam());
    Cargar("Registro");
    const std::string referencia = "aviso-" + std::string(GetParam().name);
    const float paso = (77.0f + Referencias::diferenciaCanal + 1) / 255;
    struct Cambio {
        const char* nombre;
        std::function<void()> aplicar;
    };
    const Cambio cambios[] = {
        {"encabezado-verde-un-paso", [this, paso] {
             Buscar("Aviso/Caja/Encabezado").GetComponent<Image>()->SetColor({0, paso, 0, 1});
         }},
        {"caja-dos-pixeles", [this] {
             Buscar("Aviso/Caja").GetComponent<LayoutRect>()->SetAnchoredPosition({2, 2});
         }},
        {"mensaje-una-unidad-mayor", [this] {
             Buscar("Aviso/Caja/Contenido/Mensaje").GetComponent<Label>()->SetFontSize(45);
         }},
    };
    for (const Cambio& cambio : cambios) {
        SCOPED_TRACE(cambio.nombre);
        Aviso::Mostrar("Tu cuenta fue creada. Te enviamos un código de seis dígitos a tu correo para verificarla.");
        Paso();
        EXPECT_TRUE(Referencias::Comparar(renderer, "dialogs", referencia, "autoprueba-" + referencia));
        cambio.aplicar();
        Paso();
        EXPECT_FALSE(Referencias::Comparar(renderer, "dialogs", referencia,
                                           "autoprueba-" + std::string(cambio.nombre) + "-" + GetParam().name));
        Cargar("Registro");
    }
}

INSTANTIATE_TEST_SUITE_P(Perfiles, Capturas, PerfilesDeCaptura(), NombreDePerfil);

} // namespace
