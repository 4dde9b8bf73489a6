// Slow work (password hashes, mail) runs on bounded pools: it never holds the threads that
// serve connections, and a full queue is answered at once instead of piling up.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClienteCrudo.h"
#include "ServicioDePrueba.h"

using prueba::ClienteCrudo;
using prueba::CodigoDe;
using prueba::CuerpoDe;
using prueba::ServicioDePrueba;
using namespace std::chrono_literals;

namespace {

// No more than the tries one account has judged at once, so every one of them is hashed.
constexpr int kLogins = 10;

std::string Origen(int i) { return "127.0.1." + std::to_string(10 + i); }

std::string Login(const std::string& contrasena) {
    const std::string cuerpo = "Email=admin%40telvarion.local&Contrasena=" + contrasena;
    return "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo;
}

// One connection thread, one hash worker and the production hash cost: each login holds the
// pool for tens of milliseconds.
void UnSoloHilo(servicio::Configuracion& c) {
    c.http.hilos = 1;
    c.trabajadoresHash = 1;
    c.costeHash = servicio::CosteHash::Interactivo;
}

// Logins from as many client addresses, each sent whole before this returns.
std::vector<std::unique_ptr<ClienteCrudo>> Logins(const ServicioDePrueba& s) {
    std::vector<std::unique_ptr<ClienteCrudo>> clientes;
    for (int i = 0; i < kLogins; ++i) {
        clientes.push_back(std::make_unique<ClienteCrudo>(s.Puerto(), Origen(i)));
        EXPECT_TRUE(clientes.back()->Enviar(Login("Errada%232026")));
    }
    return clientes;
}

// A silent mail server: connections wait in its backlog, never greeted, until it closes and
// resets them all.
class SmtpMudo {
public:
    SmtpMudo() {
        escucha_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in d = prueba::detalle::Direccion("127.0.0.1", 0);
        socklen_t largo = sizeof d;
        ::bind(escucha_, reinterpret_cast<sockaddr*>(&d), sizeof d);
        ::listen(escucha_, 64);
        ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&d), &largo);
        puerto_ = ntohs(d.sin_port);
    }
    ~SmtpMudo() { Cerrar(); }
    void Cerrar() {
        if (escucha_ >= 0) ::close(escucha_);
        escucha_ = -1;
    }
    std::string Url() const { return "smtp://127.0.0.1:" + std::to_string(puerto_); }

private:
    int escucha_ = -1;
    int puerto_ = 0;
};

}  // namespace

TEST(Carriles, LasLecturasNoEsperanALosHashes) {
    ServicioDePrueba s(UnSoloHilo);
    auto logins = Logins(s);
    const std::string lectura = ClienteCrudo::Pedir(
        s.Puerto(), "127.0.0.9", "GET /api/paises HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    int contestados = 0;
    for (auto& login : logins) contestados += login->CerradaEn(5ms) ? 1 : 0;
    EXPECT_EQ(CodigoDe(lectura), 200) << lectura;
    // The read overtook the hashes queued before it on the service's only connection thread.
    EXPECT_LT(contestados, kLogins / 2);
    for (auto& login : logins) {
        const std::string respuesta = login->LeerHastaCierre(30s);
        EXPECT_EQ(CodigoDe(respuesta), 403) << respuesta;
    }
}

TEST(Carriles, ConLaColaDeHashesLlenaSeRespondeOcupadoEnSeguida) {
    ServicioDePrueba s([](servicio::Configuracion& c) {
        UnSoloHilo(c);
        c.colaHash = 1;
    });
    auto logins = Logins(s);
    int ocupados = 0;
    int juzgados = 0;
    for (auto& login : logins) {
        const std::string respuesta = login->LeerHastaCierre(30s);
        const auto cuerpo = nlohmann::json::parse(CuerpoDe(respuesta), nullptr, false);
        ASSERT_TRUE(cuerpo.is_object()) << "every request gets the protocol's answer: " << respuesta;
        if (CodigoDe(respuesta) == 503) {
            ++ocupados;
            EXPECT_EQ(cuerpo.value("status", ""), "OCUPADO");
            EXPECT_NE(cuerpo.value("message", "").find("Inténtalo de nuevo"), std::string::npos);
            EXPECT_NE(respuesta.find("\r\nRetry-After: "), std::string::npos) << respuesta;
        } else {
            EXPECT_EQ(cuerpo.value("status", ""), "ERROR") << respuesta;
            ++juzgados;
        }
    }
    EXPECT_GT(ocupados, 0);
    EXPECT_GE(juzgados, 1) << "the one running and the one queued are judged";
}

TEST(Carriles, LaColaDeCorreoTieneTope) {
    SmtpMudo smtp;
    ServicioDePrueba s([&](servicio::Configuracion& c) {
        c.smtp.url = smtp.Url();
        c.trabajadoresCorreo = 1;
        c.colaCorreo = 2;
    });
    // Registrations whose codes must leave before the answer: one stuck delivering, two queued.
    const auto lugar = s.LugarValido();
    std::vector<prueba::Contestacion> respuestas(6);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 6; ++i) {
        hilos.emplace_back([&, i] {
            prueba::Campos campos{{"Nombre", "Visita"},
                                  {"Email", "visita" + std::to_string(i) + "@ejemplo.com"},
                                  {"Contrasena", "Visita#2026"}};
            campos.insert(campos.end(), lugar.begin(), lugar.end());
            respuestas[i] = s.PostDesde(Origen(i), "registro", campos);
        });
        std::this_thread::sleep_for(100ms);  // in order, so the queue fills before the last ones
    }
    smtp.Cerrar();
    for (auto& hilo : hilos) hilo.join();
    int admitidos = 0;
    for (const auto& r : respuestas) {
        if (r.Status() == "OCUPADO") {
            EXPECT_EQ(r.codigo, 503);
        } else {
            ++admitidos;
            EXPECT_EQ(r.Status(), "ERROR_CORREO") << r.Mensaje();
        }
    }
    // One delivering and two waiting at most; the rest refused at once.
    EXPECT_LE(admitidos, 3);
    EXPECT_GE(admitidos, 2);
}
