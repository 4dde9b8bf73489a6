// A school group at the gate: 200 clients, each from its own address, sign in again and again
// at the production hash cost while other clients read the country list. Reads must not wait
// for the hashes, and the logins must keep the hash pool busy: the counters compare them, from
// the same run, with the pool's capacity (cores ÷ the time of one hash on an idle pool) and with
// what a pool of as many workers hashes together when nothing else runs.
// TELVARION_TORMENTA_SEGUNDOS sets the storm's length (default 10).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service/src/Servicio.h"
#include "service/src/accounts/Contrasenas.h"
#include "service/src/accounts/MemoriaHash.h"
#include "service/src/common/Cuadrilla.h"
#include "tests/support/ClienteCrudo.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kClientes = 200;
constexpr int kLectores = 4;
constexpr const char* kContrasena = "Banco#2026";

double Segundos() {
    const char* valor = std::getenv("TELVARION_TORMENTA_SEGUNDOS");
    return valor ? std::atof(valor) : 10.0;
}

// 127.0.2.1, 127.0.2.2, ...: one source address per client.
std::string Origen(int i) { return "127.0." + std::to_string(2 + i / 250) + "." + std::to_string(1 + i % 250); }

std::string Login() {
    const std::string cuerpo = "Email=admin%40telvarion.local&Contrasena=Banco%232026";
    return "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo;
}

// A pool like the service's hash pool: as nice, and each worker keeps its Argon2 memory while it
// has work.
servicio::Cuadrilla PoolDeHashes(unsigned trabajadores) {
    return servicio::Cuadrilla(trabajadores, 4 * trabajadores, servicio::Servicio::kCortesiaHash,
                               [] { return std::make_unique<servicio::MemoriaHash>(); });
}

// One hash check on an idle pool, the median of a few: each finds the worker rested, as a login
// on a quiet service does.
double SegundosPorHash(const servicio::Contrasenas& contrasenas, const std::string& hash) {
    servicio::Cuadrilla pool = PoolDeHashes(1);
    std::vector<double> tiempos;
    for (int i = 0; i < 7; ++i) {
        servicio::Cuadrilla::Tarea tarea([&] { benchmark::DoNotOptimize(contrasenas.Verificar(hash, kContrasena)); });
        std::future<void> hecha = tarea.get_future();
        const auto inicio = Reloj::now();
        pool.Encargar(std::move(tarea));
        hecha.wait();
        tiempos.push_back(std::chrono::duration<double>(Reloj::now() - inicio).count());
        pool.Esperar();
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

// What a pool of `trabajadores` hashes together for 3 s with its queue never empty, no HTTP
// involved: the most its workers can give the logins on this machine.
class PoolLleno {
public:
    PoolLleno(unsigned trabajadores, const servicio::Contrasenas& contrasenas, const std::string& hash)
        : contrasenas_(contrasenas), hash_(hash), pool_(PoolDeHashes(trabajadores)) {
        for (unsigned i = 0; i < 2 * trabajadores; ++i) Encargar();
        pool_.Esperar();
    }
    double PorSegundo() const { return static_cast<double>(hechos_) / Segundos(inicio_, terminado_); }

private:
    static double Segundos(Reloj::time_point desde, Reloj::time_point hasta) {
        return std::chrono::duration<double>(hasta - desde).count();
    }
    void Encargar() {
        pool_.Encargar(servicio::Cuadrilla::Tarea([this] {
            benchmark::DoNotOptimize(contrasenas_.Verificar(hash_, kContrasena));
            const auto ahora = Reloj::now();
            std::lock_guard<std::mutex> bloqueo(mutex_);
            ++hechos_;
            terminado_ = std::max(terminado_, ahora);
            if (ahora < fin_) Encargar();
        }));
    }

    const servicio::Contrasenas& contrasenas_;
    const std::string& hash_;
    const Reloj::time_point inicio_ = Reloj::now();
    const Reloj::time_point fin_ = inicio_ + std::chrono::seconds(3);
    std::mutex mutex_;
    long hechos_ = 0;
    Reloj::time_point terminado_ = inicio_;
    servicio::Cuadrilla pool_;  // last: its workers stop before what their tasks use goes
};

struct Cuentas {
    std::atomic<long> logins{0};
    std::atomic<long> ocupados{0};
    std::atomic<long> rechazadas{0};  // no HTTP answer at all: refused or cut
    std::atomic<long> otras{0};
    std::mutex mutex;
    std::vector<double> lecturas;  // milliseconds
};

// Threads, not an event loop: each stands for a phone waiting on its own answer.
std::vector<std::thread> Iniciar(const int puerto, const Reloj::time_point fin, Cuentas& cuentas) {
    const std::string pedido = Login();
    std::vector<std::thread> clientes;
    for (int i = 0; i < kClientes; ++i) {
        clientes.emplace_back([=, &cuentas] {
            while (Reloj::now() < fin) {
                const std::string respuesta =
                    prueba::ClienteCrudo::Pedir(puerto, Origen(i), pedido, std::chrono::seconds(30));
                const int codigo = prueba::CodigoDe(respuesta);
                if (codigo == 200) ++cuentas.logins;
                else if (codigo == 503) ++cuentas.ocupados;
                else if (codigo == 0) ++cuentas.rechazadas;
                else ++cuentas.otras;
            }
        });
    }
    return clientes;
}

void Leer(const int puerto, const Reloj::time_point fin, Cuentas& cuentas) {
    httplib::Client cliente("127.0.0.1", puerto);
    cliente.set_keep_alive(true);
    std::vector<double> propias;
    while (Reloj::now() < fin) {
        const auto inicio = Reloj::now();
        auto r = cliente.Get("/api/paises");
        if (!r || r->status != 200) {
            ++cuentas.rechazadas;
            continue;
        }
        propias.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::lock_guard<std::mutex> bloqueo(cuentas.mutex);
    cuentas.lecturas.insert(cuentas.lecturas.end(), propias.begin(), propias.end());
}

double Percentil(std::vector<double> valores, double p) {
    if (valores.empty()) return 0;
    std::sort(valores.begin(), valores.end());
    return valores[std::min(valores.size() - 1, static_cast<std::size_t>(p * static_cast<double>(valores.size())))];
}

void BM_TormentaDeLogins(benchmark::State& estado) {
    const auto carpeta = std::filesystem::temp_directory_path() / ("telvarion-tormenta-" + std::to_string(::getpid()));
    servicio::Configuracion c;
    c.http.puerto = 0;
    c.carpetaDatos = carpeta;
    c.contrasenaAdministrador = kContrasena;
    c.registro = [](const std::string&) {};
    // One account stands for the group's 200 accounts: its budget of tries across clients, which
    // would make 200 strangers on one address wait their turns, lets each client in at once.
    c.limites.libresCuenta = kClientes;
    // TELVARION_TORMENTA_COSTE=minimo: the ceiling of everything in a login but the hash.
    if (const char* coste = std::getenv("TELVARION_TORMENTA_COSTE"); coste && std::string(coste) == "minimo") {
        c.costeHash = servicio::CosteHash::Minimo;
    }
    const unsigned trabajadores = c.trabajadoresHash;
    const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
    double porHash = 0;
    double medida = 0;
    {
        if (sodium_init() < 0) return estado.SkipWithError("libsodium no arranca");
        const servicio::Contrasenas contrasenas(servicio::CosteHash::Interactivo);
        const std::string hash = contrasenas.Cifrar(kContrasena);
        porHash = SegundosPorHash(contrasenas, hash);
        medida = PoolLleno(trabajadores, contrasenas, hash).PorSegundo();
    }
    Cuentas cuentas;
    Cuentas sinTormenta;
    double duracion = 0;
    {
        servicio::Servicio servicio(std::move(c));
        const int puerto = servicio.Iniciar();
        // The same reads alone first: what the machine's own load does to them.
        std::vector<std::thread> solos;
        const auto finSolos = Reloj::now() + std::chrono::seconds(3);
        for (int i = 0; i < kLectores; ++i) solos.emplace_back([&] { Leer(puerto, finSolos, sinTormenta); });
        for (auto& lector : solos) lector.join();
        for (auto _ : estado) {
            const auto inicio = Reloj::now();
            const auto fin =
                inicio + std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(Segundos()));
            std::vector<std::thread> hilos = Iniciar(puerto, fin, cuentas);
            for (int i = 0; i < kLectores; ++i) hilos.emplace_back([&] { Leer(puerto, fin, cuentas); });
            // Each login thread ends with the answer to its last request, started before `fin`.
            for (auto& hilo : hilos) hilo.join();
            duracion = std::chrono::duration<double>(Reloj::now() - inicio).count();
        }
    }
    std::filesystem::remove_all(carpeta);
    const double capacidad = nucleos / porHash;
    const double porSegundo = static_cast<double>(cuentas.logins) / duracion;
    estado.counters["hash_ms"] = porHash * 1000;
    estado.counters["nucleos"] = nucleos;
    estado.counters["trabajadores"] = trabajadores;
    estado.counters["capacidad_por_s"] = capacidad;
    estado.counters["logins_por_s"] = porSegundo;
    estado.counters["de_la_capacidad"] = porSegundo / capacidad;
    estado.counters["hashes_en_paralelo_por_s"] = medida;
    estado.counters["de_lo_medido"] = porSegundo / medida;
    estado.counters["lectura_mediana_ms"] = Percentil(cuentas.lecturas, 0.5);
    estado.counters["lectura_p99_ms"] = Percentil(cuentas.lecturas, 0.99);
    estado.counters["lectura_p90_ms"] = Percentil(cuentas.lecturas, 0.9);
    estado.counters["lecturas"] = static_cast<double>(cuentas.lecturas.size());
    estado.counters["sola_mediana_ms"] = Percentil(sinTormenta.lecturas, 0.5);
    estado.counters["sola_p99_ms"] = Percentil(sinTormenta.lecturas, 0.99);
    estado.counters["ocupados"] = static_cast<double>(cuentas.ocupados);
    estado.counters["sin_respuesta"] = static_cast<double>(cuentas.rechazadas);
    estado.counters["otras"] = static_cast<double>(cuentas.otras);
}

BENCHMARK(BM_TormentaDeLogins)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
