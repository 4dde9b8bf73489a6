// One keystroke in the catalogue's search, on the real scene file: the filter, the rebuilt rows,
// the layout and the drawing of a 1080 x 1920 frame. The list answer and the pictures come from
// the scripted transport.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/api/ApiTelvarion.h"
#include "app/api/PersonajeApi.h"
#include "app/catalogue/ListaPersonajes.h"
#include "app/ComponentesApp.h"
#include "app/font/Tipografia.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneAsset.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/settings/MemorySettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"

namespace {

// `total` characters; every `cada`-th one is a "Mohán", the rest match no search for it.
std::vector<PersonajeApi> Personajes(int total, int cada) {
    std::vector<PersonajeApi> lista;
    for (int i = 0; i < total; ++i) {
        PersonajeApi p;
        p.Id = i + 1;
        p.Nombre = (i % cada == 0 ? "El Mohán del río " : "La Madremonte del páramo ") + std::to_string(i);
        p.Historia = "Cuentan los abuelos que aparece en las noches de luna, cerca del río.";
        p.Imagen = "personaje " + std::to_string(i % 12) + ".png";
        p.Tipo = "Mito";
        lista.push_back(std::move(p));
    }
    return lista;
}

std::string ListaJson(const std::vector<PersonajeApi>& lista) {
    std::string json = R"({"status":"OK","message":"","personajes":[)";
    for (size_t i = 0; i < lista.size(); ++i) {
        const PersonajeApi& p = lista[i];
        json += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(p.Id) + R"(,"Nombre":")" + p.Nombre +
                R"(","Historia":")" + p.Historia + R"(","Imagen":")" + p.Imagen + R"(","Modelo_3d":"","Tipo":"Mito"})";
    }
    return json + "]}";
}

// The catalogue scene on an engine with the UI, a renderer and the scripted transport, its list
// loaded.
class Catalogo {
public:
    explicit Catalogo(const std::vector<PersonajeApi>& lista) : motor(std::make_unique<engine::ManualClock>()) {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        anteriores = engine::Settings::Install(std::make_unique<engine::MemorySettings>());
        ComponentesApp::Registrar();
        engine::UiAssets::SetFolder(TELVARION_ASSETS_DIR);
        Tipografia::Instalar();
        motor.SetSceneSource(engine::SceneAsset::Source(TELVARION_ASSETS_DIR "/scenes"));
        engine::Texture retrato{64, 64, std::vector<uint8_t>(64 * 64 * 4, 180), {}};
        transporte->AnswerPicture(retrato).ForUrl("/Images/").Always();
        transporte->Answer(200, ListaJson(lista)).ForUrl("api/personajes");
        motor.LoadSceneNow("Catalogo");
        for (int i = 0; i < 4; ++i) Cuadro();
        busqueda = motor.Find("Catalogo/Cuerpo/Buscador")->GetComponent<engine::InputField>();
    }
    ~Catalogo() { engine::Settings::Install(std::move(anteriores)); }

    void Cuadro() {
        motor.Frame();
        pintor.DrawIfChanged();
    }
    // One keystroke: the field's new text filters the list, then one frame lays out and draws.
    void Teclear(const std::string& texto) {
        busqueda->SetText(texto);
        Cuadro();
    }
    size_t Filas() const { return motor.Find("Catalogo/Cuerpo/Lista/Contenido")->ChildCount(); }

private:
    std::unique_ptr<engine::Settings> anteriores;
    engine::ScopedTransport<engine::ScriptedTransport> transporte;
    engine::Engine motor;
    engine::FrameHook sondeo = engine::WebPolling::Attach(motor);
    engine::UiSystem& ui = engine::UiSystem::Of(motor);
    engine::Renderer pintor;
    engine::InputField* busqueda = nullptr;
};

// 10,000 characters, 50 of them kept: the two texts alternate, so every iteration rebuilds the 50.
// The first keystroke also takes down the 10,000 rows of the full list, once; it is typed before
// the measured loop, which would otherwise carry that one-off cost in its average.
void BM_TeclaSobreDiezMilQueQuedanEnCincuenta(benchmark::State& state) {
    Catalogo catalogo(Personajes(10000, 200));
    const std::string textos[] = {"moha", "mohan"};
    catalogo.Teclear(textos[1]);
    int i = 0;
    for (auto _ : state) catalogo.Teclear(textos[i++ % 2]);
    state.counters["filas"] = static_cast<double>(catalogo.Filas());
}
BENCHMARK(BM_TeclaSobreDiezMilQueQuedanEnCincuenta)->Unit(benchmark::kMillisecond);

// The filter alone over the same 10,000.
void BM_FiltroSobreDiezMil(benchmark::State& state) {
    ListaPersonajes lista;
    lista.Asignar(Personajes(10000, 200));
    for (auto _ : state) benchmark::DoNotOptimize(lista.Filtrar("mohan"));
}
BENCHMARK(BM_FiltroSobreDiezMil)->Unit(benchmark::kMicrosecond);

// Every character kept: each keystroke rebuilds the whole list. Measured at several sizes, so
// the growth with the number of rows shows.
void BM_TeclaQueReconstruyeTodo(benchmark::State& state) {
    Catalogo catalogo(Personajes(static_cast<int>(state.range(0)), 1));
    const std::string textos[] = {"mo", "moh"};
    int i = 0;
    for (auto _ : state) catalogo.Teclear(textos[i++ % 2]);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TeclaQueReconstruyeTodo)->Arg(250)->Arg(500)->Arg(1000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
