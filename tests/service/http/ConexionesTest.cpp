// How many connections one client may hold, for how long its head may take, and which address
// a request is counted under behind a proxy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClienteCrudo.h"
#include "ServicioDePrueba.h"

using prueba::ClienteCrudo;
using prueba::CodigoDe;
using prueba::ServicioDePrueba;
using namespace std::chrono_literals;

namespace {

const std::string kCabeceraAMedias = "GET /api/paises HTTP/1.1\r\nHost: 127.0.0.1\r\n";

void SeAtiendeAOtroCliente(const ServicioDePrueba& s) {
    const std::string respuesta = ClienteCrudo::Pedir(
        s.Puerto(), "127.0.0.9", "GET /api/paises HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", 3s);
    EXPECT_EQ(CodigoDe(respuesta), 200) << respuesta;
}

// A forwarded login whose body is still on its way: the request stays under way.
std::unique_ptr<ClienteCrudo> LoginAMedias(const ServicioDePrueba& s, const std::string& reenviada) {
    auto cliente = std::make_unique<ClienteCrudo>(s.Puerto(), "127.0.0.1");
    cliente->Enviar("POST /api/login HTTP/1.1\r\nHost: x\r\nX-Forwarded-For: " + reenviada +
                    "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 30\r\n\r\nEmail=");
    return cliente;
}

}  // namespace

TEST(Conexiones, CincoDireccionesNoTomanTodasLasConexiones) {
    ServicioDePrueba s;  // the default limits
    constexpr int kPorDireccion = 40;
    std::vector<std::unique_ptr<ClienteCrudo>> atacantes;
    for (int d = 0; d < 5; ++d) {
        for (int i = 0; i < kPorDireccion; ++i) {
            atacantes.push_back(std::make_unique<ClienteCrudo>(s.Puerto(), "127.0.0." + std::to_string(20 + d)));
            atacantes.back()->Enviar(kCabeceraAMedias);
        }
    }
    std::this_thread::sleep_for(1s);  // every connection accepted, and those past the limit closed
    for (int d = 0; d < 5; ++d) {
        int abiertas = 0;
        for (int i = 0; i < kPorDireccion; ++i) abiertas += atacantes[d * kPorDireccion + i]->CerradaEn(5ms) ? 0 : 1;
        EXPECT_LE(abiertas, 32) << "address " << d;
    }
    SeAtiendeAOtroCliente(s);
}

TEST(Conexiones, UnaCabeceraLentaSeCortaAntesQueUnCuerpoLento) {
    ServicioDePrueba s([](servicio::Configuracion& c) {
        c.http.plazoCabeceraMs = 300;
        c.http.plazoSolicitudMs = 8000;
    });
    ClienteCrudo cabecera(s.Puerto(), "127.0.0.2");
    ASSERT_TRUE(cabecera.Enviar(kCabeceraAMedias));
    ClienteCrudo cuerpo(s.Puerto(), "127.0.0.3");
    ASSERT_TRUE(cuerpo.Enviar("POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 27\r\n\r\nEmail="));
    EXPECT_TRUE(cabecera.CerradaEn(2500ms)) << "the head's own deadline";
    EXPECT_FALSE(cuerpo.CerradaEn(5ms)) << "a request whose head is in has the whole request's deadline";
    ASSERT_TRUE(cuerpo.Enviar("a%40e.co&Contrasena=x"));
    EXPECT_EQ(CodigoDe(cuerpo.LeerHastaCierre(3s)), 403);
}

TEST(Conexiones, DetrasDelProxyLosLimitesSonDeLaDireccionReenviada) {
    ServicioDePrueba s([](servicio::Configuracion& c) {
        c.http.confiarEnProxy = true;
        c.http.conexionesPorCliente = 3;
        c.limites.loginPorCliente = {1, 60};
    });
    // Every connection comes from the proxy's one address; the limit is each visitor's.
    std::vector<std::unique_ptr<ClienteCrudo>> enCurso;
    for (int i = 0; i < 3; ++i) enCurso.push_back(LoginAMedias(s, "203.0.113.7"));
    std::this_thread::sleep_for(200ms);
    auto cuarta = LoginAMedias(s, "198.51.100.1, 203.0.113.7");
    const std::string rechazo = cuarta->LeerHastaCierre(3s);
    EXPECT_EQ(CodigoDe(rechazo), 429) << rechazo;
    EXPECT_NE(rechazo.find("\"status\":\"BLOQUEADO\""), std::string::npos) << rechazo;
    auto otro = LoginAMedias(s, "203.0.113.8");
    EXPECT_FALSE(otro->CerradaEn(200ms)) << "another visitor behind the same proxy";
    enCurso.clear();

    // A last entry that is no IP address does not choose the key: both count as the proxy.
    int admitidos = 0;
    for (const char* reenviada : {"no-es-ip", "203.0.113.9, tampoco"}) {
        const std::string cuerpo = "Email=a%40e.co&Contrasena=x";
        const std::string respuesta = ClienteCrudo::Pedir(
            s.Puerto(), "127.0.0.1",
            "POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Forwarded-For: " + std::string(reenviada) +
                "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo);
        admitidos += CodigoDe(respuesta) != 429;
    }
    EXPECT_EQ(admitidos, 1);
}
