// "recuperar/enviar" and "recuperar/validar" for an address with an account and for one without:
// the two must take the same time, or the time tells which addresses are registered.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "ConfiguracionDeBanco.h"
#include "service/src/Servicio.h"
#include "service/src/common/RelojManual.h"

namespace {

// One service on a fresh folder for the whole program, with budgets out of the way and a clock
// moved past the resend gap before every request, so each known request issues a code.
struct Banco {
    std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("telvarion-bench-" + std::to_string(::getpid()));
    std::shared_ptr<servicio::RelojManual> reloj = std::make_shared<servicio::RelojManual>(1'800'000'000);
    std::unique_ptr<servicio::Servicio> servicio;
    std::unique_ptr<httplib::Client> cliente;

    Banco() {
        servicio::Configuracion c = banco::ConfiguracionDeBanco(carpeta, reloj);
        c.limites.envioPorCliente = {1'000'000'000, 3600};
        c.limites.envioPorCuenta = {1'000'000'000, 3600};
        c.limites.recuperacionPorCliente = {1'000'000'000, 3600};
        servicio = std::make_unique<servicio::Servicio>(std::move(c));
        cliente = std::make_unique<httplib::Client>("127.0.0.1", servicio->Iniciar());
        cliente->set_keep_alive(true);
        cliente->set_tcp_nodelay(true);
    }
    ~Banco() {
        servicio.reset();
        std::filesystem::remove_all(carpeta);
    }
};

Banco& ElBanco() {
    static Banco banco;
    return banco;
}

// Microseconds of one request, -1 when it was not answered with `esperado`.
double Pedir(Banco& b, const char* ruta, const std::string& cuerpo, int esperado) {
    b.reloj->Avanzar(61);
    const auto inicio = std::chrono::steady_clock::now();
    auto r = b.cliente->Post(ruta, cuerpo, "application/x-www-form-urlencoded");
    const std::chrono::duration<double, std::micro> tiempo = std::chrono::steady_clock::now() - inicio;
    return r && r->status == esperado ? tiempo.count() : -1;
}

// Both kinds alternate in one loop, so the machine's load weighs on them alike; the counters
// are the mean microseconds of each.
void Alternar(benchmark::State& state, const char* ruta, const std::string& resto, int esperado) {
    Banco& b = ElBanco();
    double conocido = 0, desconocido = 0;
    for (auto _ : state) {
        const double a = Pedir(b, ruta, "email=admin%40telvarion.local" + resto, esperado);
        const double d = Pedir(b, ruta, "email=nadie%40telvarion.local" + resto, esperado);
        if (a < 0 || d < 0) state.SkipWithError("la solicitud falló");
        conocido += a;
        desconocido += d;
    }
    state.counters["conocido_us"] = benchmark::Counter(conocido, benchmark::Counter::kAvgIterations);
    state.counters["desconocido_us"] = benchmark::Counter(desconocido, benchmark::Counter::kAvgIterations);
    b.servicio->EsperarCorreos();
}

void BM_RecuperarConocidoYDesconocido(benchmark::State& state) {
    Alternar(state, "/api/recuperar/enviar", "", 200);
}

// A code for an address without a live one (the known address's codes are spent by the guesses
// of the loop before its first minute ends, or were never sent): refused alike.
void BM_ValidarConocidoYDesconocido(benchmark::State& state) {
    Alternar(state, "/api/recuperar/validar", "&codigo=123456", 403);
}

}  // namespace

BENCHMARK(BM_RecuperarConocidoYDesconocido)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValidarConocidoYDesconocido)->Unit(benchmark::kMicrosecond);
