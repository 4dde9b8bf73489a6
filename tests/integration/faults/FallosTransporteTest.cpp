// The answers a screen gets from ApiTelvarion::Enviar over the real web client when the peer on
// the other end misbehaves in every way the network allows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "SelfSignedCertificate.h"
#include "FaultPeer.h"
#include "RespuestasHostiles.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "app/api/Rutas.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/settings/MemorySettings.h"
#include "engine/settings/Settings.h"

using namespace std::chrono_literals;
using faulttest::FaultPeer;
using hostiles::Http;

namespace {

// Gives the request's task a component to run on; Pedir creates one per request and destroys it
// afterwards.
class Anfitrion : public engine::Component {};

// The reason of the warning when it is the web client's own words, which its version decides.
const std::string kDelCliente = "(la descripción del cliente web)";
// ComprobarAviso requires this prefix and takes what follows it as the reason.
const std::string kAvisoSinRespuesta = "Sin respuesta válida del servidor: ";

// The real web client, a one-second time-out and a signed-in visitor.
class FallosTransporte : public ::testing::Test {
protected:
    FallosTransporte() {
        auto propios = std::make_unique<engine::MemorySettings>();
        anteriores = engine::Settings::Install(std::move(propios));
        // Keeps the silent and dripping peers short, and stays far below the ten seconds Pedir
        // waits, so it is the client's time-out that ends those requests.
        ApiTelvarion::ConfigurarTiempoEspera(1);
    }
    ~FallosTransporte() override {
        // Address and time-out are static state and would otherwise carry over into the next test.
        ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal);
        ApiTelvarion::ConfigurarTiempoEspera(ApiTelvarion::TiempoEsperaPredeterminado);
        engine::Settings::Install(std::move(anteriores));
    }

    // Called before each request rather than once in the constructor, because a JSON 401 removes
    // the session.
    static void IniciarSesion() {
        RespuestaSesion r;
        r.token = "tok-1";
        r.rol = 1;
        r.nombre = "Ana";
        ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    }

    // What the callback of one request to `origen` got (nullopt when it never ran).
    std::optional<std::string> Pedir(const std::string& origen) {
        // The address is switched on every call, since each peer has its own origin.
        EXPECT_TRUE(ApiTelvarion::ConfigurarServidor(origen)) << origen;
        std::optional<std::string> recibido;
        engine::Object& anfitrion = engine::Object::Create("anfitrion");
        anfitrion.AddComponent<Anfitrion>().StartTask(
            ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Perfil), [&](const std::string& t) {
                EXPECT_FALSE(recibido.has_value()) << "el callback corrió dos veces";
                recibido = t;
            }));
        // The ten seconds are only a guard against hanging; running out of them leaves recibido
        // empty, which callers treat as a failure and not as the offline answer.
        for (const auto fin = std::chrono::steady_clock::now() + 10s; !recibido && std::chrono::steady_clock::now() < fin;) {
            motor.Frame();
            std::this_thread::sleep_for(1ms);
        }
        // The callback writes to recibido by reference, so the task's host goes, and the destroys
        // are flushed, before this function returns.
        engine::Object::Destroy(anfitrion);
        motor.FlushDestroys();
        return recibido;
    }

    std::unique_ptr<engine::Settings> anteriores;
    engine::Engine motor;
    engine::ScopedTransport<engine::CurlTransport> transporte;
    // Declared after motor, to which it is attached, so that it is released first.
    engine::FrameHook sondeo = engine::WebPolling::Attach(motor);
};

// The log holds exactly the one warning with `motivo` as its reason, or nothing when nullopt.
void ComprobarAviso(const engine::LogCapture& registro, const std::optional<std::string>& motivo, const char* caso) {
    if (!motivo) {
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // log.
        EXPECT_TRUE(registro.Entries().empty()) << caso << ": " << registro.Entries().front().message;
        return;
    }
    // A failed ASSERT leaves this function but not the calling test, so the remaining cases still
    // run. It also protects the front() below.
    ASSERT_EQ(registro.Entries().size(), 1u) << caso;
    const engine::LogCapture::Entry& aviso = registro.Entries().front();
    EXPECT_EQ(aviso.level, engine::LogLevel::Warning) << caso;
    // Has to hold before the cut below, which assumes the prefix is there.
    ASSERT_TRUE(aviso.message.starts_with(kAvisoSinRespuesta)) << caso << ": " << aviso.message;
    const std::string dado = aviso.message.substr(kAvisoSinRespuesta.size());
    // kDelCliente is a marker and is not compared with the log: for those cases any reason will
    // do, as long as there is one.
    if (*motivo == kDelCliente) {
        EXPECT_FALSE(dado.empty()) << caso << ": a failure with nothing to go on";
    } else {
        EXPECT_EQ(dado, *motivo) << caso;
    }
}

// Two questions run through the table: did a complete body arrive, and is it a JSON object? Only
// when both hold does the callback get the body; otherwise it gets the offline answer and one
// warning is logged.
TEST_F(FallosTransporte, EachFaultGivesTheBodyOrTheOfflineAnswer) {
    struct Caso {
        const char* nombre;
        std::function<FaultPeer::Script()> guion;  // empty: nothing listens
        std::optional<std::string> cuerpo;         // what the callback gets; nullopt: the offline answer
        // True for the JSON 401 alone; the HTML 401 and the broken connections keep the visitor
        // signed in.
        bool sesionBorrada;
        std::optional<std::string> motivo;         // the warning's reason; nullopt: no warning
    };
    // The cut bodies are short in different ways. The reset one announces 100 bytes and sends the
    // 10 of {"status": before breaking off. The chunked one sends its chunk whole, hexadecimal 10
    // being the 16 bytes of {"status":"OK"," but the closing zero-length chunk never comes. The
    // huge one has 50,000,000 bytes against a limit of 16 MiB, which is 16,777,216. In the cases
    // with a fixed reason the text is compared exactly, status code included.
    const Caso casos[] = {
        {"conexión rechazada", {}, std::nullopt, false, kDelCliente},
        {"sin respuesta hasta el tiempo de espera", [] { return FaultPeer::Silent(); }, std::nullopt, false, kDelCliente},
        {"conexión cortada a mitad del cuerpo",
         [] { return FaultPeer::Reset("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"status\":"); },
         std::nullopt, false, kDelCliente},
        {"un byte tras otro más allá del tiempo de espera",
         [] { return FaultPeer::Drip("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n",
                                     R"({"status":"OK","message":"gota a gota"})"); },
         std::nullopt, false, kDelCliente},
        {"401 con JSON", [] { return FaultPeer::Reply(Http("401 Unauthorized", "application/json", hostiles::Json401)); }, hostiles::Json401,
         true, std::nullopt},
        {"401 con HTML", [] { return FaultPeer::Reply(Http("401 Unauthorized", "text/html", "<html>401</html>")); },
         std::nullopt, false, "HTTP 401: la respuesta no es un objeto JSON"},
        {"500 con JSON", [] { return FaultPeer::Reply(Http("500 Internal Server Error", "application/json", hostiles::Json500)); },
         hostiles::Json500, false, std::nullopt},
        {"500 con HTML", [] { return FaultPeer::Reply(Http("500 Internal Server Error", "text/html", "<h1>Error</h1>")); },
         std::nullopt, false, "HTTP 500: la respuesta no es un objeto JSON"},
        {"500 sin cuerpo", [] { return FaultPeer::Reply(Http("500 Internal Server Error", "text/html", "")); },
         std::nullopt, false, "HTTP 500: respuesta vacía"},
        {"cuerpo de 50 MB", [] { return FaultPeer::Huge(50u * 1000 * 1000); }, std::nullopt, false,
         "La respuesta supera el límite de 16 MiB"},
        // Both arrive as they are; reading them into a record is the screen's part (Leer).
        {"UTF-8 inválido en un texto JSON", [] { return FaultPeer::Reply(Http("200 OK", "application/json", hostiles::Utf8Invalido)); },
         hostiles::Utf8Invalido, false, std::nullopt},
        {"byte NUL en el cuerpo JSON", [] { return FaultPeer::Reply(Http("200 OK", "application/json", hostiles::ConNul)); }, hostiles::ConNul,
         false, std::nullopt},
        {"cuerpo por trozos cortado",
         [] { return FaultPeer::Reply("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
                                      "10\r\n{\"status\":\"OK\",\"\r\n"); },
         std::nullopt, false, kDelCliente},
    };
    for (const Caso& caso : casos) {
        // Signs in again because the case before may have ended the session, and most cases check
        // that it is still there.
        IniciarSesion();
        // Lives for one pass of the loop, so the peer is up during the request and its checks and
        // gone before the next case.
        std::optional<FaultPeer> par;
        if (caso.guion) par.emplace(caso.guion());
        // Created after the sign-in and the start of the peer, so that it covers the request and
        // little else; ComprobarAviso counts every entry.
        engine::LogCapture registro;
        const auto recibido = Pedir(par ? par->Origin() : FaultPeer::RefusingOrigin());
        // Separates a callback that never ran from one that got the offline answer, and guards the
        // dereference below.
        ASSERT_TRUE(recibido) << caso.nombre;
        // An empty cuerpo stands for the offline answer, so both kinds of case share this one
        // comparison.
        EXPECT_EQ(*recibido, caso.cuerpo.value_or(ApiTelvarion::RespuestaSinConexion)) << caso.nombre;
        EXPECT_EQ(ApiTelvarion::HaySesion(), !caso.sesionBorrada) << caso.nombre;
        ComprobarAviso(registro, caso.motivo, caso.nombre);
    }
}

TEST_F(FallosTransporte, ACertificateNoAuthorityVouchesForGivesTheOfflineAnswer) {
    nettest::SelfSignedCertificate certificado;
    nettest::LoopbackServer servidor(certificado.Certificate(), certificado.Key());
    // The answer would be delivered if the connection were accepted, so the offline answer can
    // only come from refusing the certificate.
    servidor.Routes().Get(R"(/api/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"OK","message":""})", "application/json");
    });
    servidor.Start();
    IniciarSesion();
    const std::string url = servidor.Url("/");
    engine::LogCapture registro;
    // The address is passed without its final slash, which is cut from the URL of the root path.
    EXPECT_EQ(Pedir(url.substr(0, url.size() - 1)), ApiTelvarion::RespuestaSinConexion);
    // A failed handshake says nothing about the token, so the visitor stays signed in.
    EXPECT_TRUE(ApiTelvarion::HaySesion());
    ComprobarAviso(registro, kDelCliente, "certificado equivocado");
}

} // namespace
