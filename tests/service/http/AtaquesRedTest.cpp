// What one client on the network can try against the server itself, without signing in:
// answers multiplied by ranges, connections held open, heads that never end, too many sockets.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ClienteCrudo.h"
#include "ServicioDePrueba.h"

using prueba::ClienteCrudo;
using prueba::CodigoDe;
using prueba::Contestacion;
using prueba::CuerpoDe;
using prueba::ServicioDePrueba;
using namespace std::chrono_literals;

namespace {

std::string Get(const std::string& camino, const std::string& cabeceras = "") {
    return "GET " + camino + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + cabeceras + "\r\n";
}

// A normal client must still be answered, and quickly.
void SeAtiendeAOtroCliente(const ServicioDePrueba& s) {
    const std::string respuesta = ClienteCrudo::Pedir(s.Puerto(), "127.0.0.9", Get("/api/paises"), 2s);
    EXPECT_EQ(CodigoDe(respuesta), 200) << respuesta;
}

}  // namespace

TEST(AtaquesRed, LosRangosNoMultiplicanLaRespuesta) {
    ServicioDePrueba s;
    std::string rangos = "Range: bytes=0-";
    for (int i = 1; i < 1200; ++i) rangos += ",0-";
    rangos += "\r\n";
    for (const std::string camino : {"/Images/Patasola.png", "/api/personajes"}) {
        const std::string entera = CuerpoDe(ClienteCrudo::Pedir(s.Puerto(), "127.0.0.1", Get(camino)));
        ASSERT_GT(entera.size(), 1000u) << camino;
        const std::string respuesta = ClienteCrudo::Pedir(s.Puerto(), "127.0.0.1", Get(camino, rangos));
        EXPECT_EQ(CodigoDe(respuesta), 200) << camino;
        EXPECT_EQ(CuerpoDe(respuesta), entera) << camino << ": the whole body, once";
        EXPECT_NE(respuesta.find("Accept-Ranges: none"), std::string::npos) << camino;
    }
}

TEST(AtaquesRed, LasConexionesLentasNoAcaparanElServicioYSeCortan) {
    ServicioDePrueba s([](servicio::Configuracion& c) {
        c.http.hilos = 2;
        c.http.plazoSolicitudMs = 400;
    });
    // More slow clients than the service has threads, each sending a header line now and then.
    std::vector<std::unique_ptr<ClienteCrudo>> lentos;
    for (int i = 0; i < 70; ++i) {
        lentos.push_back(std::make_unique<ClienteCrudo>(s.Puerto(), "127.0.0.2"));
        ASSERT_TRUE(lentos.back()->Enviar("GET /api/paises HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    SeAtiendeAOtroCliente(s);
    int cortadas = 0;
    for (int ronda = 0; ronda < 15 && cortadas < 70; ++ronda) {
        std::this_thread::sleep_for(100ms);
        cortadas = 0;
        for (auto& lento : lentos) cortadas += !lento->Enviar("X-Lento: 1\r\n") || lento->CerradaEn(0ms);
    }
    EXPECT_EQ(cortadas, 70) << "a request head that never ends is cut off at the deadline";
    SeAtiendeAOtroCliente(s);
}

TEST(AtaquesRed, UnaCabeceraSinFinSeCortaPronto) {
    ServicioDePrueba s;
    ClienteCrudo cliente(s.Puerto(), "127.0.0.2");
    ASSERT_TRUE(cliente.Enviar("GET /api/paises HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    const std::string linea = "X-Relleno: " + std::string(50, 'r') + "\r\n";
    // The kernel's socket buffers take megabytes of their own before a busy service reads and cuts,
    // so the bound asserted is that the connection is cut at all, long before an unbounded head's.
    constexpr std::size_t limite = 64u * 1024 * 1024;
    std::size_t enviados = 0;
    while (enviados < limite && cliente.Enviar(linea)) enviados += linea.size();
    EXPECT_LT(enviados, limite) << "the head is bounded by the connection's memory";
    const std::string respuesta = cliente.LeerHastaCierre(2s);
    if (!respuesta.empty()) {
        EXPECT_GE(CodigoDe(respuesta), 400) << respuesta;
    }
    SeAtiendeAOtroCliente(s);
}

TEST(AtaquesRed, ConexionesLimitadasPorDireccionDeCliente) {
    ServicioDePrueba s([](servicio::Configuracion& c) { c.http.conexionesPorCliente = 5; });
    std::vector<std::unique_ptr<ClienteCrudo>> abiertas;
    for (int i = 0; i < 5; ++i) abiertas.push_back(std::make_unique<ClienteCrudo>(s.Puerto(), "127.0.0.2"));
    ClienteCrudo sexta(s.Puerto(), "127.0.0.2");
    EXPECT_TRUE(!sexta.Conectado() || !sexta.Enviar(Get("/api/paises")) || sexta.CerradaEn(2s));
    EXPECT_EQ(CodigoDe(sexta.LeerHastaCierre(0ms)), 0) << "the sixth connection of one address is not served";
    SeAtiendeAOtroCliente(s);
    abiertas.clear();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(CodigoDe(ClienteCrudo::Pedir(s.Puerto(), "127.0.0.2", Get("/api/paises"))), 200);
}

TEST(AtaquesRed, UnaHistoriaDe20000CaracteresSeGuarda) {
    ServicioDePrueba s;
    const std::string admin = s.SesionAdmin();
    // Accented letters are two bytes in UTF-8 and six once form-encoded: the body is far past 8 KiB.
    std::string historia;
    for (int i = 0; i < 10000; ++i) historia += "éa";
    const auto crear = [&](const std::string& texto) {
        return s.Post("admin/personajes",
                      {{"nombre", "Largo"}, {"historia", texto}, {"imagen", "x.png"}, {"modelo", "m"}, {"tipo", "Mito"}},
                      admin);
    };
    const Contestacion guardada = crear(historia);
    ASSERT_EQ(guardada.Status(), "OK") << guardada.Mensaje();
    EXPECT_EQ(s.Get("personajes").cuerpo["personajes"].back()["Historia"], historia);
    const Contestacion larga = crear(historia + "ñ");
    EXPECT_EQ(larga.codigo, 400);
    EXPECT_EQ(larga.Status(), "DATOS_INVALIDOS");
    EXPECT_NE(larga.Mensaje().find("20000"), std::string::npos);
}

TEST(AtaquesRed, ServicioPorTls) {
    ServicioDePrueba s(ServicioDePrueba::ConTls);
    EXPECT_EQ(s.Origen().substr(0, 8), "https://");
    httplib::SSLClient cliente("127.0.0.1", s.Puerto());
    cliente.set_ca_cert_path(ServicioDePrueba::AutoridadTls().c_str());
    cliente.enable_server_certificate_verification(true);
    const auto paises = cliente.Get("/api/paises");
    ASSERT_TRUE(paises) << httplib::to_string(paises.error());
    EXPECT_EQ(paises->status, 200);
    EXPECT_EQ(nlohmann::json::parse(paises->body)["status"], "OK");

    httplib::SSLClient sinAutoridad("127.0.0.1", s.Puerto());
    sinAutoridad.set_ca_cert_path("/dev/null");
    sinAutoridad.enable_server_certificate_verification(true);
    EXPECT_FALSE(sinAutoridad.Get("/api/paises")) << "an unknown authority is refused";
    EXPECT_EQ(CodigoDe(ClienteCrudo::Pedir(s.Puerto(), "127.0.0.1", Get("/api/paises"), 1s)), 0)
        << "plain HTTP on the TLS port gets no answer";
}
