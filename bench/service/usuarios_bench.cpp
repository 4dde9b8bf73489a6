// "admin/usuarios" over a park's year of visitors: 100,000 verified visitors, asked for by the
// administrator through the HTTP server, answer read whole by the client.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConfiguracionDeBanco.h"
#include "service/src/Servicio.h"
#include "service/src/common/RelojManual.h"
#include "service/src/storage/sqlite/BaseSqlite.h"

namespace {

constexpr int kVisitantes = 100'000;
constexpr std::int64_t kAhora = 1'800'000'000;

struct Parque {
    // The process id keeps two runs at the same time from sharing, and then deleting, one folder.
    std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("telvarion-bench-usuarios-" + std::to_string(::getpid()));
    std::unique_ptr<servicio::Servicio> servicio;
    std::unique_ptr<httplib::Client> cliente;
    std::string token;

    Parque() {
        servicio = std::make_unique<servicio::Servicio>(
            banco::ConfiguracionDeBanco(carpeta, std::make_shared<servicio::RelojManual>(kAhora)));
        // Sembrar only inserts rows and creates no table, so it comes after the service has been
        // built over the same folder. It comes before Iniciar so that the rows are there when the
        // first request arrives.
        Sembrar();
        cliente = std::make_unique<httplib::Client>("127.0.0.1", servicio->Iniciar());
        cliente->set_keep_alive(true);
        auto r = cliente->Post("/api/login", "Email=admin%40telvarion.local&Contrasena=Banco%232026",
                               "application/x-www-form-urlencoded");
        token = nlohmann::json::parse(r->body)["token"];
    }
    ~Parque() {
        // Client and service go before the folder, since the service works over the files in it
        // for as long as it lives.
        cliente.reset();
        servicio.reset();
        std::filesystem::remove_all(carpeta);
    }

    // A year of visits, one every five minutes or so, names of park visitors' length.
    void Sembrar() {
        servicio::BaseSqlite base(carpeta / "telvarion.db");
        base.Escribir([](servicio::Conexion& c) {
            // Accounts are created 400 days back, earlier than any last access, which is under 365
            // days back. Last accesses step back 317 s per visitor and wrap after a year of
            // 31,536,000 s: visitor 1 came 317 s ago, while visitor 99,483 reaches 31,536,111 s
            // and so lands 111 s ago.
            for (int i = 0; i < kVisitantes; ++i) {
                c.Preparar(
                     "INSERT INTO usuarios(nombre, email, hash, rol, verificado, creado, ultimo_acceso) "
                     "VALUES(?, ?, 'x', 1, 1, ?, ?)")
                    .Con("Visitante Ñandú " + std::to_string(i), "v" + std::to_string(i) + "@ejemplo.com",
                         kAhora - 400 * 24 * 3600, kAhora - (static_cast<std::int64_t>(i) * 317) % (365 * 24 * 3600))
                    .Ejecutar();
            }
        });
    }
};

void BM_ListaDeVisitantes(benchmark::State& state) {
    Parque parque;
    const httplib::Headers cabeceras{{"Authorization", "Bearer " + parque.token}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto r = parque.cliente->Get("/api/admin/usuarios", cabeceras);
        // A null result means that no response came at all, so it is tested before the status is
        // read.
        if (!r || r->status != 200) {
            state.SkipWithError("la solicitud falló");
            break;
        }
        bytes = r->body.size();
    }
    state.counters["visitantes"] = kVisitantes;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_ListaDeVisitantes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
