// Many clients at once: nothing is lost, and limits hold under racing requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "ServicioDePrueba.h"

using prueba::Contestacion;
using prueba::ServicioDePrueba;

TEST(Concurrencia, CincuentaVisitantesRegistranYEscaneanSinPerderNada) {
    constexpr int kVisitantes = 50;
    // Every client here shares one address; the per-address limit is not what this is about.
    ServicioDePrueba s([](servicio::Configuracion& c) { c.http.conexionesPorCliente = 0; });
    std::vector<int> ids;
    const auto personajes = s.Get("personajes").cuerpo["personajes"];
    for (const auto& p : personajes) ids.push_back(p["Id"]);
    std::vector<std::string> tokens(kVisitantes);
    std::atomic<int> fallos{0};
    std::vector<std::thread> hilos;
    for (int i = 0; i < kVisitantes; ++i) {
        hilos.emplace_back([&, i] {
            const std::string email = "visitante" + std::to_string(i) + "@ejemplo.com";
            tokens[i] = s.NuevoVisitante("Visitante " + std::to_string(i), email);
            std::vector<int> orden = ids;
            std::shuffle(orden.begin(), orden.end(), std::mt19937(static_cast<unsigned>(i)));
            for (int id : orden) {
                if (s.Post("progreso", {{"id_personaje", std::to_string(id)}}, tokens[i]).Status() != "OK") ++fallos;
            }
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(fallos, 0);
    for (int i = 0; i < kVisitantes; ++i) {
        const Contestacion progreso = s.Get("progreso", tokens[i]);
        ASSERT_EQ(progreso.Status(), "OK") << i;
        EXPECT_EQ(progreso.cuerpo["personajes"].size(), ids.size()) << i;
    }
    EXPECT_EQ(s.Get("admin/usuarios", s.SesionAdmin()).cuerpo["usuarios"].size(),
              static_cast<std::size_t>(kVisitantes));
}

TEST(Concurrencia, ElMismoCorreoRegistradoALaVezQuedaUnaSolaCuenta) {
    // Room for every attempt: what counts here is the race, not the budget of one address.
    ServicioDePrueba s([](servicio::Configuracion& c) { c.limites.envioPorCuenta = {100, 3600}; });
    const auto lugar = s.LugarValido();
    std::vector<std::string> estados(20);
    std::vector<std::thread> hilos;
    for (std::size_t i = 0; i < estados.size(); ++i) {
        hilos.emplace_back([&, i] {
            prueba::Campos campos{{"Nombre", "Gemela"}, {"Email", "gemela@ejemplo.com"}, {"Contrasena", "Gemela#2026"}};
            for (auto& l : lugar) campos.push_back(l);
            estados[i] = s.Post("registro", campos).Status();
        });
    }
    for (auto& h : hilos) h.join();
    // Each is answered as a new registration, with a code of its own, on one account.
    EXPECT_EQ(std::count(estados.begin(), estados.end(), "OK"), 20);
    EXPECT_EQ(s.CorreosPara("gemela@ejemplo.com"), 20u);
    const std::string token = s.SesionAdmin();
    s.Post("registro/verificar", {{"Email", "gemela@ejemplo.com"}, {"codigo", s.UltimoCodigo("gemela@ejemplo.com")}});
    EXPECT_EQ(s.Get("admin/usuarios", token).cuerpo["usuarios"].size(), 1u);
}

TEST(Concurrencia, IntentosDeLoginSimultaneosNoPasanDelLimite) {
    ServicioDePrueba s;
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    std::vector<std::string> estados(30);
    std::vector<std::thread> hilos;
    for (std::size_t i = 0; i < estados.size(); ++i) {
        hilos.emplace_back([&, i] {
            const auto c = s.Post("login", {{"Email", "rita@ejemplo.com"}, {"Contrasena", "Mala#0000"}});
            estados[i] = c.Status().empty() ? c.Mensaje() : c.Status();
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(std::count(estados.begin(), estados.end(), "ERROR"), 5);
    EXPECT_EQ(std::count(estados.begin(), estados.end(), "BLOQUEADO"), 25);
}
