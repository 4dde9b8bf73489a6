/*
 * Checks what a caller of ApiTelvarion::Enviar receives, what gets logged and what happens to the
 * stored session, with requests that really cross a socket to a server in the same process. A test
 * scripts the answer with Responder, sends through Enviar, which steps engine frames until the
 * callback runs, and then reads the delivered text, the settings or the request the server kept.
 * Guion holds the script and that request, shared by the test thread and the server's threads.
 * Server address, time-out and settings are static state, so the fixture's destructor puts them
 * back for later tests.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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
using engine::LogLevel;
using engine::Settings;

namespace {

// Adds nothing of its own: StartTask is called on a component, so Enviar needs one to run its
// task.
class Anfitrion : public engine::Component {};

// What the loopback server answers and what it last received; the handlers run on its threads.
struct Guion {
    // Guards all the fields below, since the test thread sets the script while a server thread may
    // be reading it.
    std::mutex mutex;
    int estado = 200;
    std::string tipo = "application/json";
    std::string cuerpo;
    // Held back inside the handler; the response goes out once the handler returns, so this delays
    // the whole answer.
    std::chrono::milliseconds demora{0};
    httplib::Request ultima;
};

// The real web client against a loopback HTTP server started by each test.
class Transporte : public ::testing::Test {
protected:
    Transporte() {
        auto propios = std::make_unique<engine::MemorySettings>();
        // Install takes ownership, so this plain pointer is kept to inspect keys and the save
        // count later.
        ajustes = propios.get();
        anteriores = Settings::Install(std::move(propios));
        auto responder = [this](const httplib::Request& req, httplib::Response& res) {
            std::chrono::milliseconds demora;
            {
                // Held just for the copies. Sleeping under it would block Responder and Ultima for
                // the length of the delay.
                std::lock_guard lock(guion.mutex);
                guion.ultima = req;
                res.status = guion.estado;
                res.set_content(guion.cuerpo, guion.tipo.c_str());
                demora = guion.demora;
            }
            std::this_thread::sleep_for(demora);
        };
        // One request per connection, so stopping the server does not wait out a kept-alive one.
        servidor.set_keep_alive_max_count(1);
        // GET and POST share the handler, so the answer depends on the script and not on the route
        // asked for.
        servidor.Get(R"(/api/.*)", responder);
        servidor.Post(R"(/api/.*)", responder);
        // The system picks a free port, and binding before the thread starts makes the number
        // known here.
        const int puerto = servidor.bind_to_any_port("127.0.0.1");
        EXPECT_GT(puerto, 0);
        hilo = std::thread([this] { servidor.listen_after_bind(); });
        // Waits up to about two seconds (2000 steps of 1 ms) for the server loop, so that neither
        // the first request nor a quick teardown gets ahead of it.
        for (int i = 0; i < 2000 && !servidor.is_running(); ++i) std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(ApiTelvarion::ConfigurarServidor("http://127.0.0.1:" + std::to_string(puerto)));
    }
    ~Transporte() override {
        // Must come before the join, because listen_after_bind returns only once the server is
        // stopped. The join also waits for a handler that is still sleeping, which uses guion.
        servidor.stop();
        hilo.join();
        ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal);
        ApiTelvarion::ConfigurarTiempoEspera(ApiTelvarion::TiempoEsperaPredeterminado);
        // Install hands back the memory settings and the dropped result destroys them, so ajustes
        // is not valid past this point.
        Settings::Install(std::move(anteriores));
    }

    // Holds for every request until the next call; the delay is left as it was.
    void Responder(int estado, std::string cuerpo, std::string tipo = "application/json") {
        std::lock_guard lock(guion.mutex);
        guion.estado = estado;
        guion.cuerpo = std::move(cuerpo);
        guion.tipo = std::move(tipo);
    }

    httplib::Request Ultima() {
        std::lock_guard lock(guion.mutex);
        return guion.ultima;
    }

    static void IniciarSesion(const std::string& token) {
        RespuestaSesion r;
        r.token = token;
        r.rol = 1;
        r.nombre = "Ana";
        ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    }

    // Runs Enviar on a component and steps frames until its callback has run (nullopt when it
    // did not within `limite`). `durante` runs inside the callback.
    std::optional<std::string> Enviar(std::unique_ptr<engine::WebRequest> w,
                                      std::function<void()> durante = {},
                                      std::chrono::milliseconds limite = 5000ms) {
        std::optional<std::string> recibido;
        engine::Object& anfitrion = engine::Object::Create("anfitrion");
        anfitrion.AddComponent<Anfitrion>().StartTask(ApiTelvarion::Enviar(std::move(w), [&](const std::string& t) {
            EXPECT_FALSE(recibido.has_value()) << "el callback corrió dos veces";
            recibido = t;
            if (durante) durante();
        }));
        // A steady clock, so a change of the system time cannot shorten or stretch the wait.
        const auto fin = std::chrono::steady_clock::now() + limite;
        while (!recibido && std::chrono::steady_clock::now() < fin) {
            motor.Frame();
            // Gives the network and the server threads real time between frames instead of
            // spinning.
            std::this_thread::sleep_for(1ms);
        }
        // The callback refers to recibido and durante, so its host is destroyed, and the destroys
        // flushed, before those go out of scope.
        engine::Object::Destroy(anfitrion);
        motor.FlushDestroys();
        return recibido;
    }

    engine::MemorySettings* ajustes = nullptr;
    std::unique_ptr<Settings> anteriores;
    engine::Engine motor;
    engine::ScopedTransport<engine::CurlTransport> transporte;
    // Attached to motor, so it is declared after it and destroyed before it.
    engine::FrameHook sondeo = engine::WebPolling::Attach(motor);
    Guion guion;
    httplib::Server servidor;
    std::thread hilo;
};

// The body decides, not the status: a 500 holding a JSON object is delivered, while a 200 holding
// a list or null is replaced.
TEST_F(Transporte, BodiesThatAreNoJsonObjectGiveTheOfflineAnswer) {
    struct Caso {
        const char* nombre;
        int estado;
        const char* tipo;
        std::string cuerpo;
        bool entregado;  // false: the offline answer
    };
    const Caso casos[] = {
        {"blancos delante", 200, "application/json", " \r\n\t{\"status\":\"OK\",\"message\":\"Hola\"}", true},
        {"500 con JSON", 500, "application/json", R"({"status":"ERROR","message":"Fallo interno."})", true},
        {"503 ocupado", 503, "application/json", R"({"status":"OCUPADO","message":"Inténtalo de nuevo."})", true},
        {"lista", 200, "application/json", "[]", false},
        {"null", 200, "application/json", "null", false},
        {"texto plano", 200, "text/plain", "Servicio en mantenimiento", false},
        {"vacio", 200, "application/json", "", false},
        {"pagina de error", 502, "text/html", "<html><body>Bad Gateway</body></html>", false},
    };
    IniciarSesion("tok-1");
    for (const Caso& caso : casos) {
        Responder(caso.estado, caso.cuerpo, caso.tipo);
        // New for each case, so a warning from an earlier one cannot satisfy this one.
        engine::LogCapture log;
        auto recibido = Enviar(ApiTelvarion::Get(Rutas::Perfil));
        ASSERT_TRUE(recibido) << caso.nombre;
        // Compares the whole body, so the blanks in front of the first case's object have to
        // arrive too.
        EXPECT_EQ(*recibido, caso.entregado ? caso.cuerpo : ApiTelvarion::RespuestaSinConexion) << caso.nombre;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Sin respuesta válida del servidor: "), !caso.entregado)
            << caso.nombre;
        EXPECT_EQ(ApiTelvarion::Token(), "tok-1") << caso.nombre;  // only a 401 touches the session
    }
}

// Spells the text out instead of using RespuestaSinConexion, so changing the constant fails here
// even though the other tests would follow it.
TEST_F(Transporte, TheOfflineAnswerIsExactlyTheFixedText) {
    Responder(200, "null");
    EXPECT_EQ(Enviar(ApiTelvarion::Get(Rutas::Paises)),
              R"({"status":"SIN_CONEXION","message":"No hay conexión con el servidor. Revisa tu internet."})");
}

TEST_F(Transporte, JsonUnauthorizedClearsAStoredSessionBeforeTheCallback) {
    const std::string cuerpo = R"({"status":"NO_AUTENTICADO","message":"Tu sesión venció."})";
    Responder(401, cuerpo);
    IniciarSesion("tok-viejo");
    // Starts as true, so the check below fails if the callback never runs or runs before the
    // session is cleared.
    bool sesionDuranteCallback = true;
    EXPECT_EQ(Enviar(ApiTelvarion::Get(Rutas::Perfil), [&] { sesionDuranteCallback = ApiTelvarion::HaySesion(); }),
              cuerpo);
    EXPECT_FALSE(sesionDuranteCallback);
    EXPECT_FALSE(ajustes->HasKey("token_sesion"));
    EXPECT_FALSE(ajustes->HasKey("rol"));
    // The address outlives the session; token and role are what go.
    EXPECT_EQ(ApiTelvarion::Email(), "ana@correo.co");
}

TEST_F(Transporte, JsonUnauthorizedWithoutTokenLeavesTheSettingsAlone) {
    Responder(401, R"({"status":"NO_AUTENTICADO","message":"Inicia sesión."})");
    // Written key by key, because IniciarSesion would also store a token and this case needs a
    // role and a name without one.
    ajustes->SetInt("rol", 2);
    ajustes->SetString("usuario_nombre", "Ana");
    ASSERT_TRUE(Enviar(ApiTelvarion::Get(Rutas::Perfil)));
    EXPECT_EQ(ajustes->GetInt("rol"), 2);
    EXPECT_EQ(ajustes->GetString("usuario_nombre"), "Ana");
    // The two Set calls above do not count as saves, so zero means the 401 caused none.
    EXPECT_EQ(ajustes->SaveCount(), 0);
}

// Same status as the JSON case, but a body that is no JSON object does not end the session.
TEST_F(Transporte, HtmlUnauthorizedGivesTheOfflineAnswerAndKeepsTheSession) {
    Responder(401, "<html><body>401 Authorization Required</body></html>", "text/html");
    IniciarSesion("tok-1");
    EXPECT_EQ(Enviar(ApiTelvarion::Get(Rutas::Perfil)), ApiTelvarion::RespuestaSinConexion);
    EXPECT_EQ(ApiTelvarion::Token(), "tok-1");
    EXPECT_EQ(ApiTelvarion::Rol(), 1);
}

TEST_F(Transporte, SignedOutRequestsCarryNoAuthorization) {
    Responder(200, R"({"status":"OK","message":""})");
    ASSERT_TRUE(Enviar(ApiTelvarion::Get(Rutas::Departamentos("05"))));
    const httplib::Request pedida = Ultima();
    EXPECT_EQ(pedida.method, "GET");
    // The server splits the query off the path, so id_pais is checked apart; its leading zero must
    // survive.
    EXPECT_EQ(pedida.path, "/api/departamentos");
    EXPECT_EQ(pedida.get_param_value("id_pais"), "05");
    EXPECT_EQ(pedida.get_header_value("Accept"), "application/json");
    EXPECT_FALSE(pedida.has_header("Authorization"));
}

TEST_F(Transporte, SignedInRequestsCarryTheBearerTokenAndTheFormInOrder) {
    Responder(200, R"({"status":"OK","message":""})");
    IniciarSesion("tok-123");
    engine::WebForm form;
    // Characters that break an unescaped form: sent raw, a&b=c+d would be read as Contrasena "a"
    // plus a field b with "c d".
    form.Add(Rutas::Campos::Email, " Ana Pérez@correo.co").Add(Rutas::Campos::Contrasena, "a&b=c+d");
    engine::LogCapture log;
    ASSERT_TRUE(Enviar(ApiTelvarion::Post(Rutas::Login, form)));
    // The token must not leak into any log line, whatever its level.
    for (const auto& linea : log.Entries()) EXPECT_EQ(linea.message.find("tok-123"), std::string::npos);
    const httplib::Request pedida = Ultima();
    EXPECT_EQ(pedida.method, "POST");
    EXPECT_EQ(pedida.path, "/api/login");
    EXPECT_EQ(pedida.get_header_value("Authorization"), "Bearer tok-123");
    EXPECT_EQ(pedida.get_header_value("Accept"), "application/json");
    EXPECT_EQ(pedida.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(pedida.get_param_value("Email"), " Ana Pérez@correo.co");
    EXPECT_EQ(pedida.get_param_value("Contrasena"), "a&b=c+d");
    // Order is checked on the raw body because the parsed parameters do not keep it.
    EXPECT_LT(pedida.body.find("Email="), pedida.body.find("Contrasena="));
}

TEST_F(Transporte, ASlowServiceTimesOutIntoTheOfflineAnswer) {
    ApiTelvarion::ConfigurarTiempoEspera(0.3);
    Responder(200, R"({"status":"OK","message":"tarde"})");
    {
        std::lock_guard lock(guion.mutex);
        // Five times the 0.3 s time-out. Waiting for the answer would take at least 1.5 s, so the
        // 1.2 s bound below tells the two apart with room for a slow machine.
        guion.demora = 1500ms;
    }
    engine::LogCapture log;
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(Enviar(ApiTelvarion::Get(Rutas::Personajes)), ApiTelvarion::RespuestaSinConexion);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 1200ms);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sin respuesta válida del servidor: "));
}

TEST_F(Transporte, NoServerListeningGivesTheOfflineAnswerWithTheClientsReason) {
    // Replaces the fixture's address with a port where nothing is expected to listen; the
    // fixture's own server keeps running unused.
    ASSERT_TRUE(ApiTelvarion::ConfigurarServidor("http://127.0.0.1:1"));
    engine::LogCapture log;
    EXPECT_EQ(Enviar(ApiTelvarion::Get(Rutas::Paises)), ApiTelvarion::RespuestaSinConexion);
    ASSERT_EQ(log.Entries().size(), 1u);
    // Only asks that some reason follows the prefix, since the wording is the client's.
    EXPECT_GT(log.Entries()[0].message.size(), std::string("Sin respuesta válida del servidor: ").size());
}

} // namespace
