// A school group at the gate: 200 clients, each from its own address, sign in again and again
// at the production hash cost while other clients read the country list. Reads must not wait
// for the hashes, and the logins must keep the hash pool busy: the counters compare them with
// the pool's capacity (workers ÷ the time of one hash, measured here on this machine), and with
// what that many threads hashing flat out achieve together.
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
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service/src/Servicio.h"
#include "service/src/accounts/Contrasenas.h"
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

// The time of one hash check alone, the median of a few.
double SegundosPorHash() {
    if (sodium_init() < 0) return 0;
    const servicio::Contrasenas contrasenas(servicio::CosteHash::Interactivo);
    const std::string hash = contrasenas.Cifrar(kContrasena);
    std::vector<double> tiempos;
    for (int i = 0; i < 7; ++i) {
        const auto inicio = Reloj::now();
        benchmark::DoNotOptimize(contrasenas.Verificar(hash, kContrasena));
        tiempos.push_back(std::chrono::duration<double>(Reloj::now() - inicio).count());
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

// What `hilos` threads hashing flat out achieve together, no HTTP involved: a memory-hard hash
// does not scale with the cores once memory bandwidth runs out.
double HashesPorSegundo(unsigned hilos) {
    const servicio::Contrasenas contrasenas(servicio::CosteHash::Interactivo);
    const std::string hash = contrasenas.Cifrar(kContrasena);
    std::atomic<long> hechos{0};
    const auto inicio = Reloj::now();
    const auto fin = inicio + std::chrono::seconds(3);
    std::vector<std::thread> trabajadores;
    for (unsigned i = 0; i < hilos; ++i) {
        trabajadores.emplace_back([&] {
            while (Reloj::now() < fin) {
                benchmark::DoNotOptimize(contrasenas.Verificar(hash, kContrasena));
                ++hechos;
            }
        });
    }
    for (auto& t : trabajadores) t.join();
    return static_cast<double>(hechos) / std::chrono::duration<double>(Reloj::now() - inicio).count();
}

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
    // TELVARION_TORMENTA_COSTE=minimo: the ceiling of everything in a login but the hash.
    if (const char* coste = std::getenv("TELVARION_TORMENTA_COSTE"); coste && std::string(coste) == "minimo") {
        c.costeHash = servicio::CosteHash::Minimo;
    }
    const unsigned trabajadores = c.trabajadoresHash;
    const double porHash = SegundosPorHash();
    const double medida = HashesPorSegundo(trabajadores);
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
    const double capacidad = trabajadores / porHash;
    const double porSegundo = static_cast<double>(cuentas.logins) / duracion;
    estado.counters["hash_ms"] = porHash * 1000;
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
