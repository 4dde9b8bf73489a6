// The local cluster from outside: two instances behind nginx act as one service for each
// visitor, and no acknowledged write is lost when instances or the database die under load.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "ClusterDePrueba.h"
#include "service/src/storage/postgres/BasePostgres.h"

using prueba::ClusterDePrueba;
using Campos = std::vector<std::pair<std::string, std::string>>;

namespace {

constexpr const char* kContrasena = "Visita#2026";

Campos Registro(const std::string& email) {
    // The first municipality of the demo's first department of its first country.
    return {{"Nombre", "Visitante"}, {"Email", email}, {"Contrasena", kContrasena},
            {"id_pais", "1"},        {"id_departamento", "1"}, {"id_municipio", "1"}};
}

#define SALTAR_SI_FALTA()                                                           \
    if (const auto falta = ClusterDePrueba::Falta()) GTEST_SKIP() << "se omite: " << *falta

}  // namespace

TEST(Cluster, DosInstanciasDetrasDeNginxSonUnServicio) {
    SALTAR_SI_FALTA();
    ClusterDePrueba cluster(2);
    const int a = cluster.PuertoInstancia(1);
    const int b = cluster.PuertoInstancia(2);
    // A code mailed by A is verified on B; B's token is accepted by A.
    ASSERT_EQ(cluster.Pedir(a, "127.0.0.1", "POST", "registro", Registro("ana@ejemplo.com")).Status(), "OK");
    const Campos verificacion{{"Email", "ana@ejemplo.com"}, {"codigo", cluster.UltimoCodigo("ana@ejemplo.com")}};
    const auto verificada = cluster.Pedir(b, "127.0.0.1", "POST", "registro/verificar", verificacion);
    ASSERT_EQ(verificada.Status(), "OK") << verificada.cuerpo.dump();
    const std::string token = verificada.cuerpo["token"];
    EXPECT_EQ(cluster.Pedir(a, "127.0.0.1", "GET", "perfil", {}, token).Status(), "OK");

    // Through nginx each visitor is itself: the lockout earned by 127.0.0.2 holds on every
    // instance for it, and for no one else.
    const int n = cluster.Puerto();
    for (int i = 0; i < 5; ++i) {
        cluster.Pedir(n, "127.0.0.2", "POST", "login", {{"Email", "ana@ejemplo.com"}, {"Contrasena", "Mala#2026"}});
    }
    const Campos correcta{{"Email", "ana@ejemplo.com"}, {"Contrasena", kContrasena}};
    // nginx takes turns between the instances, so two tries reach both.
    for (int intento = 0; intento < 2; ++intento) {
        EXPECT_EQ(cluster.Pedir(n, "127.0.0.2", "POST", "login", correcta).Status(), "BLOQUEADO") << intento;
    }
    EXPECT_EQ(cluster.Pedir(n, "127.0.0.3", "POST", "login", correcta).Status(), "OK");
}

TEST(Cluster, NadaReconocidoSePierdeCuandoCaenInstanciasOLaBase) {
    SALTAR_SI_FALTA();
    ClusterDePrueba cluster(2);
    const int n = cluster.Puerto();
    using Reloj = std::chrono::steady_clock;
    const auto inicio = Reloj::now();
    std::atomic<bool> fin{false};
    std::mutex mutex;
    std::set<std::string> registrados;             // acknowledged registrations
    std::map<int, int> aciertosPorSegundo;          // acknowledged writes per second of the run
    std::map<int, std::map<int, int>> codigosPorSegundo;
    auto SegundoDe = [&](Reloj::time_point t) {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(t - inicio).count());
    };
    auto Anotar = [&](int codigo) {
        const int segundo = SegundoDe(Reloj::now());
        std::lock_guard<std::mutex> bloqueo(mutex);
        ++codigosPorSegundo[segundo][codigo];
        if (codigo == 200) ++aciertosPorSegundo[segundo];
    };
    // Every write is distinct: a new address each time, from one of many client addresses (so
    // no per-client budget is what refuses it).
    std::vector<std::thread> carga;
    for (int hilo = 0; hilo < 4; ++hilo) {
        carga.emplace_back([&, hilo] {
            for (int i = 0; !fin; ++i) {
                const std::string email = "carga" + std::to_string(hilo) + "-" + std::to_string(i) + "@ejemplo.com";
                const std::string origen = "127." + std::to_string(hilo + 1) + "." + std::to_string(i / 200) + "." +
                                           std::to_string(i % 200 + 1);
                const auto r = cluster.Pedir(n, origen, "POST", "registro", Registro(email));
                Anotar(r.codigo);
                if (r.codigo == 200) {
                    std::lock_guard<std::mutex> bloqueo(mutex);
                    registrados.insert(email);
                }
            }
        });
    }
    // Instances die one after the other, and come back.
    std::mt19937 azar(7);
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        ::kill(cluster.PidInstancia(1 + static_cast<int>(azar() % 2)), SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // Then the database server dies; the cluster starts it again a moment later.
    const auto caida = Reloj::now();
    ::kill(cluster.PidPostgres(), SIGKILL);
    const int segundoCaida = SegundoDe(caida);
    std::this_thread::sleep_for(std::chrono::seconds(12));
    fin = true;
    for (auto& h : carga) h.join();

    // The others answered throughout: before the database went, never two whole seconds in a row
    // without an acknowledged write (a registration hashes, and a loaded machine is slow).
    for (int segundo = 1; segundo + 1 < segundoCaida; ++segundo) {
        EXPECT_GT(aciertosPorSegundo[segundo] + aciertosPorSegundo[segundo + 1], 0)
            << "nothing was acknowledged in seconds " << segundo << " and " << segundo + 1;
    }
    int noDisponibles = 0;
    int errores = 0;
    for (const auto& [segundo, codigos] : codigosPorSegundo) {
        for (const auto& [codigo, cuantos] : codigos) {
            if (codigo == 503) noDisponibles += cuantos;
            if (codigo == 500) errores += cuantos;
        }
    }
    EXPECT_GT(noDisponibles, 0) << "with the database gone, no instance answered 503";
    EXPECT_EQ(errores, 0) << cluster.LineasDelRegistro("Error interno");
    const int ultimo = codigosPorSegundo.rbegin()->first;
    EXPECT_GT(aciertosPorSegundo[ultimo] + aciertosPorSegundo[ultimo - 1], 0)
        << "the instances did not reconnect by themselves";

    // Every acknowledged registration is in the database.
    servicio::BasePostgres base(cluster.Database());
    const auto guardados = base.Leer([](servicio::Conexion& c) {
        std::set<std::string> emails;
        auto fila = c.Preparar("SELECT email FROM usuarios");
        while (fila.Fila()) emails.insert(fila.Texto(0));
        return emails;
    });
    std::vector<std::string> perdidos;
    std::set_difference(registrados.begin(), registrados.end(), guardados.begin(), guardados.end(),
                        std::back_inserter(perdidos));
    EXPECT_TRUE(perdidos.empty()) << perdidos.size() << " acknowledged registrations lost, e.g. " << perdidos.front();
    EXPECT_GT(registrados.size(), 20u);
}
