// What TLS the service accepts, asked by a client that itself offers the old versions and
// suites: only then does a refusal prove that the service would not take them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ServicioDePrueba.h"

using prueba::ServicioDePrueba;

namespace {

constexpr const char* kCliente = "/usr/bin/gnutls-cli";

// The client's whole output for one HTTPS request made with `prioridades`.
std::string Conversar(const ServicioDePrueba& s, const std::string& prioridades) {
    const std::string orden = "(printf 'GET /api/paises HTTP/1.1\\r\\nHost: 127.0.0.1\\r\\nConnection: close\\r\\n\\r\\n';"
                              " sleep 0.5) | timeout 10 " + std::string(kCliente) + " --x509cafile '" +
                              ServicioDePrueba::AutoridadTls().string() + "' --priority '" + prioridades +
                              "' -p " + std::to_string(s.Puerto()) + " 127.0.0.1 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> tubo(::popen(orden.c_str(), "r"), ::pclose);
    std::string salida;
    char bloque[4096];
    while (tubo && std::fgets(bloque, sizeof bloque, tubo.get())) salida += bloque;
    return salida;
}

}  // namespace

TEST(Tls, SoloVersionesYSuitesModernas) {
    if (!std::filesystem::exists(kCliente)) GTEST_SKIP() << "falta gnutls-cli (scripts/install-deps.sh lo instala)";
    ServicioDePrueba s(ServicioDePrueba::ConTls);
    struct Caso {
        const char* prioridades;
        bool aceptada;
    };
    const Caso casos[] = {
        {"NORMAL", true},
        {"NORMAL:-VERS-ALL:+VERS-TLS1.2", true},
        {"NORMAL:-VERS-ALL:+VERS-TLS1.0", false},
        {"NORMAL:-VERS-ALL:+VERS-TLS1.1", false},
        {"NORMAL:-VERS-TLS1.3:-CIPHER-ALL:+AES-128-CBC:+AES-256-CBC", false},  // CBC only
    };
    // RSA key exchange is left out of the cases: the test certificate's key is ECDSA, which no
    // client can pair with it.
    for (const Caso& caso : casos) {
        const std::string salida = Conversar(s, caso.prioridades);
        const bool completada = salida.find("Handshake was completed") != std::string::npos;
        EXPECT_EQ(completada, caso.aceptada) << caso.prioridades << "\n" << salida;
        if (!completada) continue;
        EXPECT_NE(salida.find("HTTP/1.1 200"), std::string::npos) << salida;
        EXPECT_NE(salida.find("Strict-Transport-Security: max-age="), std::string::npos) << salida;
    }
}
