// The activity wheel: shown only while a request to the service has been on its way for more
// than 300 ms, never for pictures, never in the way of a touch.
#include <gmock/gmock.h>

#include <memory>

#include "app/api/ApiTelvarion.h"
#include "app/api/PeticionesEnCurso.h"
#include "app/activity/IndicadorActividad.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/net/WebRequest.h"
#include "engine/settings/MemorySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/Escenario.h"

using namespace engine;

namespace {

// Owns the requests and the button's listener. It lives in the scene, so loading another scene
// takes it away along with its running tasks.
class Anfitrion : public Component {};

class IndicadorActividadTest : public Escenario {
protected:
    IndicadorActividadTest() {
        // Install hands back the settings that were in place; they are kept and put back by the
        // destructor, so nothing stored here reaches other tests.
        anteriores = Settings::Install(std::make_unique<MemorySettings>());
        // Both scenes are built alike, so a change of scene replaces the objects and nothing else.
        motor.RegisterScene("Pantalla", [this](Engine&) { Construir(); });
        motor.RegisterScene("Otra", [this](Engine&) { Construir(); });
        motor.LoadSceneNow("Pantalla");
        indicador = IndicadorActividad::Crear();
        Paso();
    }
    ~IndicadorActividadTest() override { Settings::Install(std::move(anteriores)); }

    // A screen whose one button covers all of it, so a touch that the wheel took would show.
    void Construir() {
        LayoutRect& lienzo = Lienzo("Lienzo");
        LayoutRect& boton = Hijo("Boton", lienzo);
        boton.Stretch();
        boton.GetObject().AddComponent<Image>();
        // Added before the button's listener, which is bound to it. Each scene load points
        // `anfitrion` at the new object.
        anfitrion = lienzo.GetObject().AddComponent<Anfitrion>();
        boton.GetObject().AddComponent<Button>().OnClick().AddListener(*anfitrion, [this] { ++clics; });
    }
    // The request goes through ApiTelvarion::Enviar, the way that PeticionesEnCurso counts, and
    // its answer comes after `segundos` of stepped time.
    void Enviar(double segundos) {
        transporte->Answer(200, R"({"status":"OK","message":""})").AfterSeconds(segundos);
        anfitrion->StartTask(ApiTelvarion::Enviar(ApiTelvarion::Get("personajes"), [](const std::string&) {}));
    }
    // Steps of a tenth of a second until `segundos` have passed.
    void Esperar(double segundos) {
        // The margin absorbs the rounding of repeated sums: eight additions of 0.1 give slightly
        // less than 0.8, which would otherwise cost a ninth step.
        for (double t = 0; t < segundos - 1e-9; t += 0.1) Paso(0.1);
    }
    Vector2 CentroDeLaRueda() const {
        return motor.Find("IndicadorActividad/Franja/Rueda")->GetComponent<LayoutRect>()->WorldRect().Center();
    }

    std::unique_ptr<Settings> anteriores;
    ScopedTransport<ScriptedTransport> transporte;
    FrameHook sondeo = WebPolling::Attach(motor);
    Ref<IndicadorActividad> indicador;
    Ref<Anfitrion> anfitrion;
    int clics = 0;
};

// The request lasts 1 s. It is looked at after 0.2 s, below the threshold, after 0.4 s, above it,
// and once more after at least 1.3 s, when the answer has come.
TEST_F(IndicadorActividadTest, TurnsOnlyAfterThreeHundredMillisecondsInFlightAndStopsWithTheAnswer) {
    EXPECT_FALSE(indicador->Visible());
    Enviar(1.0);
    Esperar(0.2);
    EXPECT_EQ(PeticionesEnCurso::Cuantas(), 1u);
    EXPECT_FALSE(indicador->Visible());
    Esperar(0.2);
    EXPECT_TRUE(indicador->Visible());
    // It turns: the lit dot moves on.
    const auto brillo = [this](int i) {
        return motor.Find("IndicadorActividad/Franja/Rueda/Punto" + std::to_string(i))->GetComponent<Image>()->GetColor().a;
    };
    // All eight dots are compared together, so the test does not depend on which one is lit.
    float antes[8], despues[8];
    for (int i = 0; i < 8; ++i) antes[i] = brillo(i);
    Paso(0.1);
    for (int i = 0; i < 8; ++i) despues[i] = brillo(i);
    EXPECT_FALSE(std::equal(antes, antes + 8, despues));

    // A tap where the wheel is reaches the screen below.
    ui.Input().Click(CentroDeLaRueda());
    Paso();
    EXPECT_EQ(clics, 1);

    Esperar(0.8);
    EXPECT_EQ(PeticionesEnCurso::Cuantas(), 0u);
    EXPECT_FALSE(indicador->Visible());
}

TEST_F(IndicadorActividadTest, APictureDownloadNeverCounts) {
    Texture negro;
    negro.width = negro.height = 1;
    negro.rgba = {0, 0, 0, 255};
    // Two seconds is far beyond the 300 ms at which a counted request would show the wheel.
    transporte->AnswerPicture(negro).AfterSeconds(2);
    // Sends its WebRequest directly instead of through ApiTelvarion::Enviar, as a picture download
    // does.
    struct Descarga : Component {
        Task Bajar() {
            auto w = WebRequest::GetPicture(ApiTelvarion::UrlImagenes() + "Madremonte.png");
            co_await w->Send();
            hecha = true;
        }
        bool hecha = false;
    };
    auto& descarga = motor.FindRoot("Lienzo")->AddComponent<Descarga>();
    descarga.StartTask(descarga.Bajar());
    // At most 25 steps of 0.1 s, or 2.5 s, leave room for the 2 s download; the wheel is checked
    // after each one.
    for (int i = 0; i < 25 && !descarga.hecha; ++i) {
        Paso(0.1);
        EXPECT_FALSE(indicador->Visible());
    }
    // Without this, a download that never ended would pass the checks above.
    EXPECT_TRUE(descarga.hecha);
}

TEST_F(IndicadorActividadTest, AnOwnerGoneMidRequestStopsItAndTheWheelOutlivesSceneLoads) {
    Enviar(5.0);
    Esperar(0.5);
    ASSERT_TRUE(indicador->Visible());
    motor.LoadScene("Otra");
    Paso();
    // Only about half of the 5 s have to pass for nobody: the count falls because the owner is
    // gone, not because an answer came.
    EXPECT_EQ(PeticionesEnCurso::Cuantas(), 0u);
    // The reference still holds, so the wheel itself was not destroyed with the old scene.
    ASSERT_TRUE(indicador);
    Paso();
    EXPECT_FALSE(indicador->Visible());
    // Asking for the wheel again returns the living one instead of making a second.
    EXPECT_EQ(&IndicadorActividad::Crear(), indicador.Get());
    EXPECT_EQ(indicador->GetObject().GetComponent<Canvas>()->SortingOrder(), 800);
}

} // namespace
