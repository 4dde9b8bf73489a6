// The administrators' visitor list with 100,000 visitors, on the real scene file: from the
// answer's last byte to the first rows drawn (JSON parsing included), a keystroke in the search
// until the frame that shows its rows, and a frame of scrolling with the wheel. Each beside the
// way the rows were shown before (FilasComoHoy: a copy of the template per visitor, the search
// lower-casing every name on every keystroke), measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FilasComoHoy.h"
#include "PantallaDeBanco.h"
#include "app/admin/VistaUsuarios.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "engine/text/Unicode.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextGraphic.h"

namespace {

constexpr int Cuantos = 100000;
constexpr const char* Pantalla = "Administrador/Cuerpo/Pantallas/Visitantes";

std::string Nombre(int i) {
    static const char* const nombres[] = {"Ana", "Carmen", "José", "Luis", "María", "Andrés", "Lucía", "Jorge",
                                          "Sofía", "Camilo", "Valentina", "Julián", "Isabel", "Mateo", "Paula"};
    static const char* const apellidos[] = {"Pérez", "Gómez", "Rodríguez", "Martínez", "López", "Díaz", "Muñoz",
                                            "Rojas", "Vargas", "Castro", "Ortiz", "Ramírez", "Suárez", "Torres"};
    return std::string(nombres[i % 15]) + " " + apellidos[(i / 15) % 14] + " " + apellidos[(i / 7) % 14] + " " +
           std::to_string(i);
}

std::string UsuariosJson() {
    std::string json = R"({"status":"OK","message":"Estos son los visitantes del parque.","usuarios":[)";
    for (int i = 0; i < Cuantos; ++i)
        json += (i ? "," : "") + std::string(R"({"nombre":")") + Nombre(i) +
                R"(","fecha_ultimo_acceso":"2026-12-)" + std::to_string(10 + i % 18) + R"( 10:3)" +
                std::to_string(i % 10) + R"("})";
    return json + "]}";
}

const std::string& Cuerpo() {
    static const std::string cuerpo = UsuariosJson();
    return cuerpo;
}

double Milisegundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde).count();
}

// The administration scene on the visitor list, signed in as an administrator, the icon
// answered; the visitor list's request waits for its answer.
class Visitantes {
public:
    Visitantes() {
        RespuestaSesion r;
        r.token = "tok-banco";
        r.rol = 2;
        ApiTelvarion::GuardarSesion(r, "admin@telvarion.local");
        pantalla.Transporte().Answer(404, "").ForUrl("/Images/");
        pantalla.Abrir("Administrador");
        pantalla.Ui().Input().Click(Centro("Administrador/Cuerpo/Pestanas/Visitantes"));
        for (int i = 0; i < 4; ++i) pantalla.Cuadro();
        vista = pantalla.Buscar(std::string(Pantalla) + "/Lista/Contenido").GetComponent<engine::ListView>();
        total = pantalla.Buscar(std::string(Pantalla) + "/Total").GetComponent<engine::TextGraphic>();
    }
    // The answer arrives whole in the next frame; frames until the one that draws its rows.
    void Responder() {
        pantalla.Transporte().Answer(200, Cuerpo()).ForUrl("api/admin/usuarios");
        while (vista->RowCount() == 0) pantalla.Cuadro();
    }
    // One keystroke, frames until the label counts its result; the longest frame's time.
    double Teclear(const std::string& texto) {
        const std::string antes = total->GetText();
        pantalla.Buscar(std::string(Pantalla) + "/Buscador").GetComponent<engine::InputField>()->SetText(texto);
        double peor = 0;
        for (int cuadros = 0; cuadros < 10000 && (cuadros == 0 || total->GetText() == antes); ++cuadros) {
            const auto inicio = std::chrono::steady_clock::now();
            pantalla.Cuadro();
            peor = std::max(peor, Milisegundos(inicio));
        }
        return peor;
    }
    // The wheel over the list, `pasos` steps down, and the frame that shows it.
    bool Desplazar(float pasos) {
        pantalla.Ui().Input().Wheel(Centro(std::string(Pantalla) + "/Lista"), {0, pasos});
        return pantalla.Cuadro();
    }
    PantallaDeBanco& Banco() { return pantalla; }

private:
    engine::Vector2 Centro(const std::string& camino) const {
        return pantalla.Buscar(camino).GetComponent<engine::LayoutRect>()->WorldRect().Center();
    }

    PantallaDeBanco pantalla;
    engine::ListView* vista = nullptr;
    engine::TextGraphic* total = nullptr;
};

// The old way on the same scene, its list never answered: the answer read into a document tree,
// one copy of the template per visitor; a keystroke lower-cases every name, copies the visitors kept and
// builds their rows again.
class VisitantesComoHoy {
public:
    explicit VisitantesComoHoy(Visitantes& v)
        : pantalla(v.Banco()),
          filas(pantalla.Buscar(std::string(Pantalla) + "/Lista/Contenido")),
          plantilla(pantalla.Buscar(std::string(Pantalla) + "/FilaUsuario")),
          total(*pantalla.Buscar(std::string(Pantalla) + "/Total").GetComponent<engine::TextGraphic>()) {}

    void Responder() {
        lista = LeerComoHoy(Cuerpo());
        Mostrar(lista);
        total.SetText("Visitas totales: " + std::to_string(lista.size()));
        pantalla.Cuadro();
    }
    void Teclear(const std::string& texto) {
        const std::string buscado = engine::Unicode::ToLowerCulture(texto);
        std::vector<VistaUsuarios::Usuario> encontrados;
        for (const auto& u : lista)
            if (engine::Unicode::ToLowerCulture(u.nombre).find(buscado) != std::string::npos) encontrados.push_back(u);
        Mostrar(encontrados);
        total.SetText("Resultados: " + std::to_string(encontrados.size()));
        pantalla.Cuadro();
    }

private:
    // The answer as it was read before: a document tree of the whole body, then the records.
    static std::vector<VistaUsuarios::Usuario> LeerComoHoy(const std::string& cuerpo) {
        const auto arbol = nlohmann::json::parse(cuerpo);
        std::vector<VistaUsuarios::Usuario> usuarios;
        for (const auto& u : arbol.at("usuarios"))
            usuarios.push_back({u.at("nombre").get<std::string>(), u.at("fecha_ultimo_acceso").get<std::string>()});
        return usuarios;
    }
    void Mostrar(const std::vector<VistaUsuarios::Usuario>& usuarios) {
        filas.Mostrar(plantilla, usuarios.size(), [&](engine::Object& fila, size_t i) {
            for (auto* t : fila.GetComponentsInChildren<engine::TextGraphic>()) {
                if (t->GetObject().Name() == "Nombre") t->SetText(usuarios[i].nombre);
                if (t->GetObject().Name() == "Fecha") t->SetText(usuarios[i].fecha_ultimo_acceso);
            }
        });
    }

    PantallaDeBanco& pantalla;
    FilasComoHoy filas;
    const engine::Object& plantilla;
    engine::TextGraphic& total;
    std::vector<VistaUsuarios::Usuario> lista;
};

void BM_VisitantesPrimerasFilas(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<Visitantes>();
        state.ResumeTiming();
        v->Responder();
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VisitantesPrimerasFilas)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_VisitantesPrimerasFilasComoHoy(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<Visitantes>();
        auto hoy = std::make_unique<VisitantesComoHoy>(*v);
        state.ResumeTiming();
        hoy->Responder();
        state.PauseTiming();
        hoy.reset();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VisitantesPrimerasFilasComoHoy)->Iterations(2)->Unit(benchmark::kMillisecond);

// Keystrokes that alternate between a text kept by about a fifteenth and one kept by fewer.
void BM_VisitantesTecla(benchmark::State& state) {
    Visitantes v;
    v.Responder();
    const std::string textos[] = {"lucía", "lucía r"};
    double peor = 0;
    v.Teclear(textos[1]);  // the first search lower-cases the names, once
    int i = 0;
    for (auto _ : state) peor = std::max(peor, v.Teclear(textos[i++ % 2]));
    state.counters["cuadro_mas_largo_ms"] = peor;
}
BENCHMARK(BM_VisitantesTecla)->Unit(benchmark::kMillisecond);

void BM_VisitantesPrimeraTecla(benchmark::State& state) {
    double peor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<Visitantes>();
        v->Responder();
        state.ResumeTiming();
        peor = std::max(peor, v->Teclear("lucía"));
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
    state.counters["cuadro_mas_largo_ms"] = peor;
}
BENCHMARK(BM_VisitantesPrimeraTecla)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_VisitantesTeclaComoHoy(benchmark::State& state) {
    Visitantes v;
    VisitantesComoHoy hoy(v);
    hoy.Responder();
    const std::string textos[] = {"lucía", "lucía r"};
    int i = 0;
    for (auto _ : state) hoy.Teclear(textos[i++ % 2]);
}
BENCHMARK(BM_VisitantesTeclaComoHoy)->Iterations(3)->Unit(benchmark::kMillisecond);

// Three wheel steps down a frame, drawn, from the top towards the end: drawn as the renderer
// does (the list's pixels moved, what came into view painted), and painted whole.
void Desplazamientos(benchmark::State& state, bool entero, float pasos = -3) {
    Visitantes v;
    v.Responder();
    v.Banco().Pintor().SetPaintWhole(entero);
    int64_t pintados = 0;
    int64_t movidos = 0;
    for (auto _ : state) {
        if (!v.Desplazar(pasos)) throw std::logic_error("un desplazamiento que no dibuja");
        const engine::FrameDamage& dano = v.Banco().Pintor().LastDamage();
        pintados += dano.whole ? int64_t{1080} * 1920 : dano.region.Area();
        movidos += dano.shift.has_value();
    }
    const auto cuadros = static_cast<double>(state.iterations());
    state.counters["px pintados/cuadro"] = static_cast<double>(pintados) / cuadros;
    state.counters["con píxeles movidos"] = static_cast<double>(movidos) / cuadros;
}

void BM_VisitantesDesplazamiento(benchmark::State& state) { Desplazamientos(state, false); }
BENCHMARK(BM_VisitantesDesplazamiento)->Unit(benchmark::kMillisecond);

void BM_VisitantesDesplazamientoDibujoEntero(benchmark::State& state) { Desplazamientos(state, true); }
BENCHMARK(BM_VisitantesDesplazamientoDibujoEntero)->Unit(benchmark::kMillisecond);

// A move by a fraction of a pixel, as a fling's inertia makes: no pixels can be moved exactly,
// so the list's view is painted again.
void BM_VisitantesDesplazamientoFraccion(benchmark::State& state) { Desplazamientos(state, false, -0.37f); }
BENCHMARK(BM_VisitantesDesplazamientoFraccion)->Unit(benchmark::kMillisecond);

void BM_VisitantesDesplazamientoComoHoy(benchmark::State& state) {
    Visitantes v;
    VisitantesComoHoy hoy(v);
    hoy.Responder();
    for (auto _ : state) v.Desplazar(-3);
}
BENCHMARK(BM_VisitantesDesplazamientoComoHoy)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The parts of the first rows and of a scroll frame: reading the answer (the JSON and its
// records, in one pass, and the old way through a document tree), and drawing the whole frame
// with nothing changed.
void BM_VisitantesLeerRespuesta(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ApiTelvarion::Leer<VistaUsuarios::RespuestaUsuarios>(Cuerpo()));
}
BENCHMARK(BM_VisitantesLeerRespuesta)->Unit(benchmark::kMillisecond);

void BM_VisitantesLeerRespuestaComoHoy(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Cuerpo()));
}
BENCHMARK(BM_VisitantesLeerRespuestaComoHoy)->Unit(benchmark::kMillisecond);

void BM_VisitantesSoloDibujo(benchmark::State& state) {
    Visitantes v;
    v.Responder();
    for (auto _ : state) v.Banco().Dibujar();
}
BENCHMARK(BM_VisitantesSoloDibujo)->Unit(benchmark::kMillisecond);

} // namespace
