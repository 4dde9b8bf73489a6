/*
 * Checks the client side of the service: which scene a role or a refused session leads to, what a
 * prepared request carries, and how answers, failures and logout change the stored session. A test
 * starts a task on a host component, scripts an answer or a failure on the transport and steps
 * frames until the effect shows in the settings, the active scene or the recorded requests.
 * Requests take their token when they are prepared, not when they are sent, so the order of
 * sign-in, preparation and sending matters throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "app/api/Rutas.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/settings/MemorySettings.h"

using engine::Settings;

namespace {

class Anfitrion : public engine::Component {};

// An engine on a manual clock with the three scenes the client loads, the scripted transport
// under the real Enviar, and an in-memory store.
class ApiTelvarionTest : public ::testing::Test {
protected:
    ApiTelvarionTest() : motor(Reloj()) {
        auto propios = std::make_unique<engine::MemorySettings>();
        // The raw pointer is taken before the move, because Install receives the ownership; it
        // lets the tests read and write keys directly.
        ajustes = propios.get();
        anteriores = Settings::Install(std::move(propios));
        for (const char* escena : {"Prueba", ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu,
                                   ApiTelvarion::EscenaAdministrador})
            motor.RegisterScene(escena, [](engine::Engine&) {});
        // None of the client's own scenes, so a jump made by the code under test shows up as a
        // change of name.
        motor.LoadSceneNow("Prueba");
        anfitrion = &engine::Object::Create("anfitrion").AddComponent<Anfitrion>();
    }
    // Runs before the members are destroyed, so the engine and its objects go down with the
    // earlier store already back in place.
    ~ApiTelvarionTest() override { Settings::Install(std::move(anteriores)); }

    void Paso() {
        reloj->Advance(1.0 / 60);
        motor.Frame();
    }

    // Stores the session without a login request, which keeps the transport's list to what each
    // test sends itself.
    void IniciarSesion(const std::string& token, int rol = 1) {
        RespuestaSesion r;
        r.token = token;
        r.rol = rol;
        r.nombre = "Ana";
        ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    }

    // Must stay declared before `motor`: Reloj() fills it while `motor` is being initialised, and
    // a later declaration would reset it to null afterwards.
    engine::ManualClock* reloj = nullptr;
    engine::Engine motor;
    engine::MemorySettings* ajustes = nullptr;
    std::unique_ptr<Settings> anteriores;
    engine::ScopedTransport<engine::ScriptedTransport> transporte;
    engine::FrameHook sondeo = engine::WebPolling::Attach(motor);
    Anfitrion* anfitrion = nullptr;

private:
    // Keeps a plain pointer to the clock before the engine takes ownership, so Paso() can advance
    // it.
    std::unique_ptr<engine::Clock> Reloj() {
        auto r = std::make_unique<engine::ManualClock>();
        reloj = r.get();
        return r;
    }
};

TEST_F(ApiTelvarionTest, IrSegunRolSendsOnlyRoleTwoToAdministration) {
    // The neighbours 1 and 3 are there to show that the rule is equality with 2, not a threshold.
    const std::pair<int, const char*> casos[] = {
        {2, "Administrador"}, {0, "Menu Inicio"}, {1, "Menu Inicio"}, {3, "Menu Inicio"}, {-2, "Menu Inicio"}};
    for (const auto& [rol, escena] : casos) {
        // Each case starts from a neutral scene. Without this, role 1 would pass on the "Menu
        // Inicio" left behind by role 0 even if nothing had been loaded.
        motor.LoadSceneNow("Prueba");
        ApiTelvarion::IrSegunRol(rol);
        Paso();
        EXPECT_EQ(motor.ActiveSceneName(), escena) << rol;
    }
}

TEST_F(ApiTelvarionTest, SesionVencidaOnlyOnTheExactStatusAndWithoutTouchingTheSession) {
    IniciarSesion("tok");
    // Near misses in case and a trailing space: the comparison neither folds case nor trims.
    for (const char* status : {"no_autenticado", "No_Autenticado", "NO_AUTENTICADO ", "OK", ""}) {
        RespuestaApi r;
        r.status = status;
        EXPECT_FALSE(ApiTelvarion::SesionVencida(r)) << status;
        Paso();
        EXPECT_EQ(motor.ActiveSceneName(), "Prueba") << status;
    }
    RespuestaApi vencida;
    vencida.status = "NO_AUTENTICADO";
    EXPECT_TRUE(ApiTelvarion::SesionVencida(vencida));
    Paso();
    EXPECT_EQ(motor.ActiveSceneName(), "Inicio sesion");
    // Recognising the status only changes the scene; the token is cleared elsewhere, when Enviar
    // handles a 401.
    EXPECT_EQ(ApiTelvarion::Token(), "tok");
}

TEST_F(ApiTelvarionTest, PreparedRequestsCarryTheHeadersTheFormAndTheTimeOut) {
    ApiTelvarion::Get(Rutas::Municipios("050"))->Send();
    const engine::WebTransfer& get = transporte->LastRequest();
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.url, "http://127.0.0.1:8787/api/municipios?id_departamento=050");
    EXPECT_EQ(get.timeoutSeconds, 20);
    // The whole list is compared, so an Authorization header sent while signed out would fail
    // here.
    EXPECT_EQ(get.headers, (decltype(get.headers){{"Accept", "application/json"}}));

    IniciarSesion("tok-9");
    engine::WebForm form;
    // The update travels as a POST whose `_method` field says PUT, as the expected method and form
    // below show.
    form.Add(Rutas::Campos::Metodo, Rutas::Valores::Put).Add(Rutas::Campos::NombrePersonaje, "Mohán");
    auto w = ApiTelvarion::Post(Rutas::AdminPersonaje(7), form);
    // The token is the one stored when the request was prepared.
    ApiTelvarion::BorrarSesion();
    w->Send();
    const engine::WebTransfer& post = transporte->LastRequest();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.url, "http://127.0.0.1:8787/api/admin/personajes/7");
    EXPECT_EQ(post.form, (decltype(post.form){{"_method", "PUT"}, {"nombre", "Mohán"}}));
    bool conToken = false;
    for (const auto& [nombre, valor] : post.headers) conToken |= nombre == "Authorization" && valor == "Bearer tok-9";
    EXPECT_TRUE(conToken);
}

TEST_F(ApiTelvarionTest, AMalformedTransferGivesTheOfflineAnswerOnce) {
    transporte->Fail("respuesta truncada", engine::WebResult::ProtocolError);
    int llamadas = 0;
    std::string recibido;
    anfitrion->StartTask(ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Paises), [&](const std::string& t) {
        ++llamadas;
        recibido = t;
    }));
    // Capturing begins after the task has started, so the warning has to come from one of the
    // frames below.
    engine::LogCapture log;
    // The frames beyond the handling of the failure give a repeated callback the chance to show up
    // in the count.
    for (int i = 0; i < 3; ++i) Paso();
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(recibido, ApiTelvarion::RespuestaSinConexion);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sin respuesta válida del servidor: respuesta truncada"));
}

TEST_F(ApiTelvarionTest, AnUnauthorizedAnswerClearsOnlyTheSessionItsRequestCarried) {
    auto Enviar401 = [&](std::unique_ptr<engine::WebRequest> w) {
        anfitrion->StartTask(ApiTelvarion::Enviar(std::move(w), [](const std::string&) {}));
        transporte->Answer(401, R"({"status":"NO_AUTENTICADO","message":"Inicia sesión."})");
        Paso();
        Paso();
    };
    // Sent signed out, answered after a new sign-in.
    auto sinToken = ApiTelvarion::Get(Rutas::Perfil);
    IniciarSesion("tok-nuevo");
    Enviar401(std::move(sinToken));
    EXPECT_EQ(ApiTelvarion::Token(), "tok-nuevo");
    // Sent with an old token, answered after signing in again.
    auto tokenViejo = ApiTelvarion::Get(Rutas::Perfil);
    IniciarSesion("tok-otro");
    Enviar401(std::move(tokenViejo));
    EXPECT_EQ(ApiTelvarion::Token(), "tok-otro");
    // Sent with the stored token: that session is over.
    Enviar401(ApiTelvarion::Get(Rutas::Perfil));
    // Prepared while "tok-otro" was stored, so the refused token and the stored one match, and
    // only then is the session cleared.
    EXPECT_FALSE(ApiTelvarion::HaySesion());
}

TEST_F(ApiTelvarionTest, DestroyingTheOwnerCancelsTheRequestAndSkipsTheCallback) {
    bool llamado = false;
    anfitrion->StartTask(
        ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Perfil), [&](const std::string&) { llamado = true; }));
    Paso();
    // Proves that a request was in flight; otherwise the zero pending after the destruction would
    // say nothing.
    ASSERT_EQ(transporte->PendingCount(), 1u);
    engine::Object::Destroy(anfitrion->GetObject());
    Paso();
    EXPECT_EQ(transporte->PendingCount(), 0u);
    EXPECT_EQ(transporte->CancelledCount(), 1u);
    transporte->Answer(200, R"({"status":"OK"})");
    Paso();
    EXPECT_FALSE(llamado);
}

TEST_F(ApiTelvarionTest, CerrarSesionSignedOutSendsNothingAndStillClears) {
    // Written key by key to leave the remains of a session without a token, which IniciarSesion
    // cannot produce.
    ajustes->SetInt("rol", 2);
    ajustes->SetString("usuario_nombre", "Ana");
    ajustes->SetString("usuario_email", "ana@correo.co");
    anfitrion->StartTask(ApiTelvarion::CerrarSesion());
    Paso();
    EXPECT_TRUE(transporte->Requests().empty());
    EXPECT_FALSE(ajustes->HasKey("rol"));
    EXPECT_FALSE(ajustes->HasKey("usuario_nombre"));
    EXPECT_EQ(ApiTelvarion::Email(), "ana@correo.co");
    EXPECT_EQ(motor.ActiveSceneName(), "Inicio sesion");
}

TEST_F(ApiTelvarionTest, CerrarSesionOfflineStillClearsAndLoadsTheLogin) {
    // Role 2 differs from the 0 read after logout, so the later check proves that the role was
    // really removed.
    IniciarSesion("tok-5", 2);
    anfitrion->StartTask(ApiTelvarion::CerrarSesion());
    Paso();
    // The service is told first; nothing changes until it has answered.
    ASSERT_EQ(transporte->Requests().size(), 1u);
    const engine::WebTransfer& logout = transporte->LastRequest();
    EXPECT_EQ(logout.method, "POST");
    EXPECT_EQ(logout.url, "http://127.0.0.1:8787/api/logout");
    EXPECT_TRUE(logout.form.empty());
    EXPECT_TRUE(ApiTelvarion::HaySesion());
    EXPECT_EQ(motor.ActiveSceneName(), "Prueba");

    transporte->Fail("Could not connect to server");
    Paso();
    Paso();
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    EXPECT_EQ(ApiTelvarion::Rol(), 0);
    EXPECT_EQ(ApiTelvarion::Email(), "ana@correo.co");
    EXPECT_EQ(motor.ActiveSceneName(), "Inicio sesion");
}

} // namespace
