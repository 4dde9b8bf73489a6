// Keystrokes in the catalogue's search over 10,000 characters, on the real scene file: the
// filter, the rows, the layout and the drawing of a 1080 x 1920 frame, until the frame that shows
// the new rows. Each beside the way the rows were shown before (FilasComoHoy: a copy of the
// template per character kept, a picture download per row), measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FilasComoHoy.h"
#include "PantallaDeBanco.h"
#include "app/api/PersonajeApi.h"
#include "app/catalogue/Buscar.h"
#include "app/catalogue/ListaPersonajes.h"
#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextGraphic.h"

namespace {

constexpr const char* Contenido = "Catalogo/Cuerpo/Lista/Contenido";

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

// The catalogue scene with its list loaded and every picture answered by the scripted
// transport.
class Catalogo {
public:
    explicit Catalogo(const std::vector<PersonajeApi>& lista) {
        engine::Texture retrato{64, 64, std::vector<uint8_t>(64 * 64 * 4, 180), {}};
        pantalla.Transporte().AnswerPicture(retrato).ForUrl("/Images/").Always();
        pantalla.Transporte().Answer(200, ListaJson(lista)).ForUrl("api/personajes");
        pantalla.Abrir("Catalogo");
        for (int i = 0; i < 4; ++i) pantalla.Cuadro();
        busqueda = pantalla.Buscar("Catalogo/Cuerpo/Buscador").GetComponent<engine::InputField>();
        vista = pantalla.Buscar(Contenido).GetComponent<engine::ListView>();
        componente = pantalla.Buscar("Catalogo").GetComponent<Buscar>();
    }

    // One keystroke, then frames until the one that draws its rows (a search in slices runs as
    // the screen's one task); the longest frame's time.
    double Teclear(const std::string& texto, size_t esperados) {
        double peor = 0;
        busqueda->SetText(texto);
        do {
            const auto inicio = std::chrono::steady_clock::now();
            pantalla.Cuadro();
            peor = std::max(peor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        } while (componente->RunningTaskCount() > 0);
        if (vista->ItemCount() != esperados) throw std::logic_error("la búsqueda no muestra lo esperado");
        return peor;
    }
    PantallaDeBanco& Pantalla() { return pantalla; }

private:
    PantallaDeBanco pantalla;
    engine::InputField* busqueda = nullptr;
    engine::ListView* vista = nullptr;
    Buscar* componente = nullptr;
};

// The old way on the same scene: the filter over the folded names, then every row destroyed and
// a copy made per character kept, each starting its own picture download.
class CatalogoComoHoy : public engine::Component {
public:
    static CatalogoComoHoy& En(Catalogo& catalogo, std::vector<PersonajeApi> lista) {
        PantallaDeBanco& p = catalogo.Pantalla();
        auto& yo = p.Buscar("Catalogo").AddComponent<CatalogoComoHoy>();
        yo.filas = std::make_unique<FilasComoHoy>(p.Buscar(Contenido));
        yo.plantilla = &p.Buscar("Catalogo/FilaPlantilla");
        yo.lista.Asignar(std::move(lista));
        yo.Mostrar(yo.lista.Indices());
        p.Cuadro();
        return yo;
    }
    void Teclear(const std::string& texto, PantallaDeBanco& pantalla) {
        engine::IncrementalFilter filtro = lista.Filtrar(texto);
        filtro.Advance(std::chrono::hours(1));
        Mostrar(filtro.Take());
        pantalla.Cuadro();
    }

private:
    void Mostrar(const std::vector<uint32_t>& mostrados) {
        filas->Mostrar(*plantilla, mostrados.size(), [&](engine::Object& fila, size_t i) {
            const PersonajeApi& p = lista.Todos()[mostrados[i]];
            engine::Object* texto = fila.FindChild("Texto");
            texto->SetActive(true);
            texto->GetComponent<engine::TextGraphic>()->SetText(p.Nombre);
            engine::Object* imagen = fila.FindChild("Image");
            imagen->SetActive(true);
            StartTask(Imagen(p.Imagen, imagen->GetComponent<engine::Image>()));
        });
    }
    engine::Task Imagen(std::string nombre, engine::Ref<engine::Image> img) {
        auto w = engine::WebRequest::GetPicture("http://127.0.0.1:8787/Images/" + nombre);
        co_await w->Send();
        if (engine::Image* i = img.Get(); i && w->Picture()) i->SetSprite(w->Picture());
    }

    std::unique_ptr<FilasComoHoy> filas;
    const engine::Object* plantilla = nullptr;
    ListaPersonajes lista;
};

// The first keystroke after the list arrived: 10,000 characters, 50 kept.
void BM_PrimeraTeclaSobreDiezMil(benchmark::State& state) {
    double peor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto catalogo = std::make_unique<Catalogo>(Personajes(10000, 200));
        state.ResumeTiming();
        peor = std::max(peor, catalogo->Teclear("mohan", 50));
        state.PauseTiming();
        catalogo.reset();
        state.ResumeTiming();
    }
    state.counters["cuadro_mas_largo_ms"] = peor;
}
BENCHMARK(BM_PrimeraTeclaSobreDiezMil)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PrimeraTeclaSobreDiezMilComoHoy(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto catalogo = std::make_unique<Catalogo>(Personajes(10000, 200));
        auto& hoy = CatalogoComoHoy::En(*catalogo, Personajes(10000, 200));
        state.ResumeTiming();
        hoy.Teclear("mohan", catalogo->Pantalla());
        state.PauseTiming();
        catalogo.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrimeraTeclaSobreDiezMilComoHoy)->Iterations(3)->Unit(benchmark::kMillisecond);

// Later keystrokes: the two texts alternate, so every one shows the 50 anew.
void BM_TeclaSobreDiezMilQueQuedanEnCincuenta(benchmark::State& state) {
    Catalogo catalogo(Personajes(10000, 200));
    const std::string textos[] = {"moha", "mohan"};
    catalogo.Teclear(textos[1], 50);
    double peor = 0;
    int i = 0;
    for (auto _ : state) peor = std::max(peor, catalogo.Teclear(textos[i++ % 2], 50));
    state.counters["cuadro_mas_largo_ms"] = peor;
}
BENCHMARK(BM_TeclaSobreDiezMilQueQuedanEnCincuenta)->Unit(benchmark::kMillisecond);

void BM_TeclaSobreDiezMilQueQuedanEnCincuentaComoHoy(benchmark::State& state) {
    Catalogo catalogo(Personajes(10000, 200));
    auto& hoy = CatalogoComoHoy::En(catalogo, Personajes(10000, 200));
    const std::string textos[] = {"moha", "mohan"};
    hoy.Teclear(textos[1], catalogo.Pantalla());
    int i = 0;
    for (auto _ : state) hoy.Teclear(textos[i++ % 2], catalogo.Pantalla());
}
BENCHMARK(BM_TeclaSobreDiezMilQueQuedanEnCincuentaComoHoy)->Unit(benchmark::kMillisecond);

// The filter alone over the same 10,000.
void BM_FiltroSobreDiezMil(benchmark::State& state) {
    ListaPersonajes lista;
    lista.Asignar(Personajes(10000, 200));
    for (auto _ : state) {
        engine::IncrementalFilter filtro = lista.Filtrar("mohan");
        filtro.Advance(std::chrono::hours(1));
        benchmark::DoNotOptimize(filtro.Take());
    }
}
BENCHMARK(BM_FiltroSobreDiezMil)->Unit(benchmark::kMicrosecond);

// Every character kept: a keystroke binds the rows in view, whatever the list holds; only the
// filter's scan grows with it. The old way, at sizes it could bear, beside.
void BM_TeclaQueConservaTodo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Catalogo catalogo(Personajes(n, 1));
    const std::string textos[] = {"mo", "moh"};
    int i = 0;
    for (auto _ : state) catalogo.Teclear(textos[i++ % 2], static_cast<size_t>(n));
    state.SetComplexityN(n);
}
BENCHMARK(BM_TeclaQueConservaTodo)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_TeclaQueConservaTodoComoHoy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Catalogo catalogo(Personajes(n, 1));
    auto& hoy = CatalogoComoHoy::En(catalogo, Personajes(n, 1));
    const std::string textos[] = {"mo", "moh"};
    int i = 0;
    for (auto _ : state) hoy.Teclear(textos[i++ % 2], catalogo.Pantalla());
    state.SetComplexityN(n);
}
BENCHMARK(BM_TeclaQueConservaTodoComoHoy)->Arg(250)->Arg(500)->Arg(1000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
