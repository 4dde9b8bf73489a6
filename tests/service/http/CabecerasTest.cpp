// What a request's head can say to split one request in two, and the headers of every answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "ClienteCrudo.h"
#include "ServicioDePrueba.h"

using prueba::ClienteCrudo;
using prueba::CodigoDe;
using prueba::CuerpoDe;
using prueba::ServicioDePrueba;
using namespace std::chrono_literals;

namespace {

std::size_t Veces(const std::string& texto, const std::string& parte) {
    std::size_t n = 0;
    for (auto i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
    return n;
}

std::string Login(const std::string& cabeceras, const std::string& cuerpo) {
    return "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           cabeceras + "\r\n" + cuerpo;
}

}  // namespace

TEST(Cabeceras, UnLargoAmbiguoSeRechazaYCierraLaConexion) {
    ServicioDePrueba s;
    // The body carries a second request; read by the first length, it would be answered too.
    const std::string escondida = "GET /api/paises HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string cuerpo = "Email=a%40e.co&Contrasena=x" + escondida;
    struct Caso {
        const char* nombre;
        std::string cabeceras;
    };
    const Caso casos[] = {
        {"dos largos distintos", "Content-Length: 27\r\nContent-Length: " + std::to_string(cuerpo.size()) + "\r\n"},
        {"largo y trozos", "Content-Length: 27\r\nTransfer-Encoding: chunked\r\n"},
    };
    for (const Caso& caso : casos) {
        ClienteCrudo cliente(s.Puerto());
        ASSERT_TRUE(cliente.Enviar(Login(caso.cabeceras, cuerpo)));
        const std::string respuesta = cliente.LeerHastaCierre(3s);
        EXPECT_EQ(CodigoDe(respuesta), 400) << caso.nombre << ": " << respuesta;
        EXPECT_EQ(Veces(respuesta, "HTTP/1.1 "), 1u) << caso.nombre << ": one answer, then the connection closes";
        EXPECT_TRUE(cliente.CerradaEn(100ms)) << caso.nombre;
        const auto json = nlohmann::json::parse(CuerpoDe(respuesta), nullptr, false);
        EXPECT_EQ(json.value("status", ""), "SOLICITUD_INVALIDA") << caso.nombre;
    }
}

TEST(Cabeceras, UnCuerpoPorTrozosDemasiadoGrandeRecibe413) {
    ServicioDePrueba s([](servicio::Configuracion& c) { c.http.tamanoMaximoCuerpo = 4096; });
    std::string trozos;
    for (int i = 0; i < 4; ++i) trozos += "800\r\n" + std::string(0x800, 'a') + "\r\n";
    ClienteCrudo cliente(s.Puerto());
    ASSERT_TRUE(cliente.Enviar(Login("Transfer-Encoding: chunked\r\n", trozos + "0\r\n\r\n")));
    const std::string respuesta = cliente.LeerHastaCierre(3s);
    EXPECT_EQ(CodigoDe(respuesta), 413) << respuesta;
    EXPECT_EQ(Veces(respuesta, "HTTP/1.1 "), 1u) << respuesta;
    const auto json = nlohmann::json::parse(CuerpoDe(respuesta), nullptr, false);
    EXPECT_EQ(json.value("status", ""), "DATOS_INVALIDOS") << respuesta;
}

TEST(Cabeceras, CadaRespuestaLlevaNosniffUnaVez) {
    ServicioDePrueba s;
    const std::string peticiones[] = {
        "GET /api/paises HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
        "GET /Images/Patasola.png HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
        "GET /no-existe HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
        "GET /api/perfil HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
        Login("Content-Length: 999999999\r\n", ""),
        Login("Content-Length: 1\r\nContent-Length: 2\r\n", "ab"),
    };
    for (const std::string& peticion : peticiones) {
        const std::string respuesta = ClienteCrudo::Pedir(s.Puerto(), "127.0.0.1", peticion, 3s);
        ASSERT_NE(CodigoDe(respuesta), 0) << peticion;
        EXPECT_EQ(Veces(respuesta, "\r\nX-Content-Type-Options: nosniff\r\n"), 1u) << respuesta.substr(0, 400);
        EXPECT_EQ(Veces(respuesta, "Strict-Transport-Security"), 0u) << "plain HTTP sends no HSTS";
    }
}
