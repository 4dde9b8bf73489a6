/*
 * Checks what sighting an image target sets off. Two things happen independently: the scan is sent
 * to the service, at most once per account and character once a marker has been stored, and the
 * target's long texts go to the listen button and are read aloud unless that same target was read
 * within the last minute. Tests change the target's status, script the service's answers and move
 * the clock, then look at the requests, the markers, the queue of unsent scans and the reader. The
 * memory of readings is shared by all targets, so the fixture clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PuenteEnEspera.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "app/ar/ColaEscaneos.h"
#include "app/ar/ControlVoz.h"
#include "app/ar/EscaneoRegistro.h"
#include "app/ar/LectorVoz.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/platform/Screen.h"
#include "engine/settings/MemorySettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using engine::ImageTarget;
using engine::LogLevel;
using engine::TargetStatus;

namespace {

// Both are longer than the 80 units a text must exceed to count as a story, and the different
// letters tell which target was read.
const std::string kHistoriaA(90, 'a');
const std::string kHistoriaB(120, 'b');
constexpr const char* kOk = R"({"status":"OK","message":"Escaneo registrado."})";

// Image targets built in code beside the real scan component, the listen button and the speech
// reader over the desktop bridge, the scripted transport under the real client, an in-memory
// store and a manual clock.
class EscaneoRegistroTest : public ::testing::Test {
protected:
    EscaneoRegistroTest() : motor(Reloj()) {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        auto propios = std::make_unique<engine::MemorySettings>();
        ajustes = propios.get();
        anteriores = engine::Settings::Install(std::move(propios));
        // The memory is static and outlives a test, while each test has a new clock; a reading
        // remembered from an earlier one could silence the first sighting here.
        EscaneoRegistro::OlvidarNarraciones();
        motor.RegisterScene("RA", [](engine::Engine&) {});
        motor.LoadSceneNow("RA");
    }
    ~EscaneoRegistroTest() override { engine::Settings::Install(std::move(anteriores)); }

    // Steps a frame without moving the clock, so any number of these costs no time against the
    // minute between readings or the pause of the queue.
    void Paso() { motor.Frame(); }
    // Takes an absolute time, not an interval.
    void A(double segundos) {
        reloj->Set(segundos);
        Paso();
    }

    static void IniciarSesion(const std::string& email) {
        RespuestaSesion r;
        r.token = "token-" + email;
        r.rol = 1;
        r.nombre = "Visitante";
        ApiTelvarion::GuardarSesion(r, email);
    }

    // A target with one text child per entry; `false` makes that child inactive.
    EscaneoRegistro& Objetivo(const std::string& nombre, int id, std::vector<std::pair<std::string, bool>> textos) {
        engine::Object& o = engine::Object::Create(nombre);
        // Added before the scan component, which warns and stays inert if its object has no image
        // target when it is added. The texts can follow later, because they are collected at the
        // sighting.
        o.AddComponent<ImageTarget>().SetTargetName(nombre);
        auto& escaneo = o.AddComponent<EscaneoRegistro>();
        escaneo.idPersonaje = id;
        for (size_t i = 0; i < textos.size(); ++i) {
            engine::Object& hijo = engine::Object::Create("Texto" + std::to_string(i), &o);
            hijo.AddComponent<engine::Label>().SetText(textos[i].first);
            hijo.SetActive(textos[i].second);
        }
        return escaneo;
    }
    EscaneoRegistro& Objetivo(const std::string& nombre, int id) { return Objetivo(nombre, id, {{kHistoriaA, true}}); }

    // Found again (lost first when it was tracked), as a visitor pointing the camera back.
    static void Rastrear(EscaneoRegistro& e) {
        // The component reacts inside SetStatus, so a request or a reading can be checked straight
        // after this call, without a frame.
        auto& target = *e.GetComponent<ImageTarget>();
        target.SetStatus(TargetStatus::NoPose);
        target.SetStatus(TargetStatus::Tracked);
    }

    // Counts everything sent since the test began, answered requests included, so tests with
    // several cases compare against an earlier count.
    size_t Peticiones() const { return transporte->Requests().size(); }

    // Declared before the engine: what its objects use while it destroys them outlives it.
    engine::LogCapture bitacora;
    PuenteEnEspera puente;
    engine::ScopedTransport<engine::ScriptedTransport> transporte;
    // Declared before `motor`, whose initialiser fills it through Reloj(); the other way round,
    // the null here would overwrite the pointer.
    engine::ManualClock* reloj = nullptr;
    engine::Engine motor;
    engine::UiSystem& ui = engine::UiSystem::Of(motor);
    engine::MemorySettings* ajustes = nullptr;
    std::unique_ptr<engine::Settings> anteriores;
    engine::FrameHook sondeo = engine::WebPolling::Attach(motor);

private:
    std::unique_ptr<engine::Clock> Reloj() {
        auto r = std::make_unique<engine::ManualClock>();
        reloj = r.get();
        return r;
    }
};

TEST_F(EscaneoRegistroTest, ATrackedTargetIsRecordedOncePerAccountAndCharacter) {
    IniciarSesion("ana@correo.co");
    auto& patasola = Objetivo("Patasola", 7);
    transporte->Answer(200, kOk).Always();

    Rastrear(patasola);
    ASSERT_EQ(Peticiones(), 1u);
    EXPECT_EQ(transporte->LastRequest().method, "POST");
    EXPECT_NE(transporte->LastRequest().url.find("/api/progreso"), std::string::npos);
    EXPECT_EQ(transporte->LastRequest().body, "id_personaje=7");
    EXPECT_TRUE(patasola.Enviando());
    // Taken before the answer is handled, so the one extra save checked below is the one that
    // stores the marker.
    const int guardados = ajustes->SaveCount();
    Paso();
    EXPECT_FALSE(patasola.Enviando());
    // The key joins account and character, which is why the marker of one account does not hold
    // back the scan of another.
    EXPECT_EQ(ajustes->GetInt("personaje_ana@correo.co_7"), 1);
    EXPECT_EQ(ajustes->SaveCount(), guardados + 1);
    EXPECT_TRUE(bitacora.Contains(LogLevel::Log, "Escaneo del personaje 7 registrado."));

    Rastrear(patasola);
    EXPECT_EQ(Peticiones(), 1u) << "the marker stops later registrations";

    IniciarSesion("beto@correo.co");
    Rastrear(patasola);
    EXPECT_EQ(Peticiones(), 2u) << "another account on the same device is recorded again";
    Paso();
    EXPECT_EQ(ajustes->GetInt("personaje_beto@correo.co_7"), 1);

    // A marker written before (an earlier run) is honoured as well.
    ajustes->SetInt("personaje_beto@correo.co_8", 1);
    Rastrear(Objetivo("Mohan", 8));
    EXPECT_EQ(Peticiones(), 2u);
}

TEST_F(EscaneoRegistroTest, WithoutSessionOrIdNothingIsSentYetTheStoryIsReadAtOnce) {
    struct Caso {
        const char* nombre;
        bool sesion;
        int id;
        bool aviso;
    };
    // Each case has a single obstacle: the first a valid id without a session, the others a
    // session with an unusable id. Only the missing session is worth a warning.
    for (const Caso& c : {Caso{"sin sesion", false, 7, true}, Caso{"id 0", true, 0, false},
                          Caso{"id negativo", true, -3, false}}) {
        ApiTelvarion::BorrarSesion();
        if (c.sesion) IniciarSesion("ana@correo.co");
        // The previous case leaves the reader speaking. Without this stop, and without clearing
        // the memory and the log, a case could pass or fail on what the one before it did.
        LectorVoz::Detener();
        EscaneoRegistro::OlvidarNarraciones();
        bitacora.Clear();
        Rastrear(Objetivo(c.nombre, c.id));
        EXPECT_EQ(Peticiones(), 0u) << c.nombre;
        EXPECT_EQ(bitacora.Contains(LogLevel::Warning, EscaneoRegistro::AvisoSinSesion), c.aviso) << c.nombre;
        EXPECT_EQ(ControlVoz::TextoActual(), kHistoriaA) << c.nombre;
        EXPECT_TRUE(LectorVoz::Hablando()) << c.nombre;
    }
}

TEST_F(EscaneoRegistroTest, ARefusalOrNoConnectionWritesNoMarkerAndTheNextSightingTriesAgain) {
    struct Caso {
        const char* nombre;
        // Scripts one answer, so it is called again before the second sighting.
        std::function<void(engine::ScriptedTransport&)> responder;
        std::string aviso;
        // Kept to be sent again by itself: no connection or a service error, not a refusal.
        bool encolado;
    };
    // A readable 404 is a final refusal and is not queued, while a readable 503 is. The 502
    // carries HTML, which cannot be read as an answer, so it gets the same message and the same
    // place in the queue as a lost connection.
    const std::vector<Caso> casos = {
        {"sin conexion", [](auto& t) { t.Fail("sin red"); },
         std::string("No se pudo registrar el escaneo: ") + ApiTelvarion::MensajeSinConexion, true},
        {"rechazo", [](auto& t) { t.Answer(404, R"({"status":"NO_EXISTE","message":"El personaje no existe."})"); },
         "No se pudo registrar el escaneo: El personaje no existe.", false},
        {"error del servicio", [](auto& t) { t.Answer(503, R"({"status":"OCUPADO","message":"Servicio ocupado."})"); },
         "No se pudo registrar el escaneo: Servicio ocupado.", true},
        {"cuerpo no JSON", [](auto& t) { t.Answer(502, "<html>Bad Gateway</html>"); },
         std::string("No se pudo registrar el escaneo: ") + ApiTelvarion::MensajeSinConexion, true},
    };
    for (const Caso& c : casos) {
        // An account per case: a scan queued by one case is not sent while another account is in.
        const std::string correo = std::to_string(&c - casos.data()) + "@correo.co";
        IniciarSesion(correo);
        auto& objetivo = Objetivo(c.nombre, 9);
        // The clock stands still during a case, so the pause of the queue cannot run out, and the
        // two requests counted from here are the two sightings.
        const size_t antes = Peticiones();
        bitacora.Clear();
        c.responder(*transporte);
        Rastrear(objetivo);
        Paso();
        EXPECT_TRUE(bitacora.Contains(LogLevel::Warning, c.aviso)) << c.nombre;
        EXPECT_FALSE(ajustes->HasKey("personaje_" + correo + "_9")) << c.nombre;
        EXPECT_FALSE(objetivo.Enviando()) << c.nombre;
        EXPECT_EQ(ColaEscaneos::Pendientes(correo), c.encolado ? std::vector<int>{9} : std::vector<int>{}) << c.nombre;
        c.responder(*transporte);
        Rastrear(objetivo);
        EXPECT_EQ(Peticiones(), antes + 2) << c.nombre;
        Paso();
        EXPECT_EQ(ColaEscaneos::Pendientes(correo).size(), c.encolado ? 1u : 0u) << "never twice: " << c.nombre;
    }
}

TEST_F(EscaneoRegistroTest, SightingsDuringARequestInFlightNarrateButSendNothingMore) {
    IniciarSesion("ana@correo.co");
    auto& objetivo = Objetivo("Tunda", 4);
    // Holding the answer back for five frames keeps the first request in flight during the second
    // sighting.
    transporte->Answer(200, kOk).AfterFrames(5);
    Rastrear(objetivo);
    // Silences the reader and empties the button, so that the text and the speech found below can
    // only come from the second sighting. The jump to 61 s then puts it past the minute in which
    // the same target stays silent.
    LectorVoz::Detener();
    ControlVoz::Mostrar("", false);
    A(61);
    Rastrear(objetivo);
    EXPECT_EQ(Peticiones(), 1u);
    EXPECT_TRUE(objetivo.Enviando());
    EXPECT_EQ(ControlVoz::TextoActual(), kHistoriaA);
    EXPECT_TRUE(LectorVoz::Hablando());
    // One frame has passed with the jump to 61 s, and six more make seven, beyond the five the
    // answer waits for.
    for (int i = 0; i < 6; ++i) Paso();
    EXPECT_FALSE(objetivo.Enviando());
    EXPECT_EQ(ajustes->GetInt("personaje_ana@correo.co_4"), 1);
}

TEST_F(EscaneoRegistroTest, OnlyTheTrackedStatusRegistersAndNarrates) {
    IniciarSesion("ana@correo.co");
    auto& objetivo = Objetivo("Poira", 5);
    auto& target = *objetivo.GetComponent<ImageTarget>();
    // The loop ends on NoPose, so the Tracked that follows is a real change of status.
    for (TargetStatus s : {TargetStatus::Limited, TargetStatus::Extended, TargetStatus::NoPose}) target.SetStatus(s);
    EXPECT_EQ(Peticiones(), 0u);
    EXPECT_EQ(ControlVoz::TextoActual(), "");
    EXPECT_FALSE(LectorVoz::Hablando());
    target.SetStatus(TargetStatus::Tracked);
    EXPECT_EQ(Peticiones(), 1u);
    EXPECT_TRUE(LectorVoz::Hablando());
}

// Each step: the unscaled time, the target tracked, whether the reading is stopped first, and
// whether the reader is speaking afterwards (after a stop, that is whether the sighting read).
TEST_F(EscaneoRegistroTest, TheNarrationMemoryHoldsTheLastTargetAndItsMinute) {
    // Hides the fixture's Paso() inside this test, so the frames are stepped through A().
    struct Paso {
        double t;
        char objetivo;
        bool detenerAntes;
        bool hablando;
        const char* porque;
    };
    // The later rows depend on the earlier ones. At 170 the reader speaks either way; the row at
    // 170.5 shows it was not restarted, since a reading begun at 170 would be only half a second
    // old and keep it silent. From 170.5, the sighting at 230.4 is 59.9 s away and stays silent,
    // and it must not renew the minute: 230.5 - 170.5 = 60 reads again.
    const std::vector<Paso> pasos = {
        {0, 'A', false, true, "first sighting"},
        {10, 'A', true, false, "same target within 60 s, nothing being read: only the button"},
        {20, 'B', true, true, "another target reads at once"},
        {30, 'A', true, true, "back to A within 60 s of its reading: the memory holds only B"},
        {95, 'A', true, true, "65 s after A's reading started"},
        {170, 'A', false, true, "still being read after 75 s: not restarted, so the memory keeps 95"},
        {170.5, 'A', true, true, "75 s after 95"},
        {230.4, 'A', true, false, "59.9 s"},
        {230.5, 'A', true, true, "exactly 60 s"},
    };
    IniciarSesion("ana@correo.co");
    transporte->Answer(200, kOk).Always();
    EscaneoRegistro& a = Objetivo("A", 1);
    EscaneoRegistro& b = Objetivo("B", 2, {{kHistoriaB, true}});
    for (const Paso& p : pasos) {
        A(p.t);
        if (p.detenerAntes) LectorVoz::Detener();
        Rastrear(p.objetivo == 'A' ? a : b);
        EXPECT_EQ(LectorVoz::Hablando(), p.hablando) << p.t << ": " << p.porque;
        EXPECT_EQ(ControlVoz::TextoActual(), p.objetivo == 'A' ? kHistoriaA : kHistoriaB) << p.t;
    }
}

TEST_F(EscaneoRegistroTest, LongTextsAreCollectedInHierarchyOrderHiddenOnesIncluded) {
    // Exactly 80 is still too short: this text is missing from the expected result, while the 81
    // 'ñ' are in it.
    const std::string ochenta(80, 'x');
    // 41 characters outside the basic plane are 82 UTF-16 code units; 81 'ñ' are 81.
    std::string emojis;
    for (int i = 0; i < 41; ++i) emojis += "\xF0\x9F\x97\xBF";
    std::string enies;
    for (int i = 0; i < 81; ++i) enies += "\xC3\xB1";
    auto& objetivo = Objetivo("Candileja", 0,
                              {{"La Candileja", true}, {ochenta, true}, {"  \n" + kHistoriaA + " \t", false}, {emojis, true}});
    // Hangs a long text under the child whose own text is too short, to show that the search goes
    // on below a rejected one.
    engine::Object& hijo = objetivo.GetObject().Child(1);
    engine::Object::Create("Nieto", &hijo).AddComponent<engine::Text>().SetText(enies);
    objetivo.GetObject().AddComponent<engine::Label>().SetText(kHistoriaB);

    Rastrear(objetivo);
    // The target's own label comes first although it was added last, then the grandchild under the
    // second child, then the third and fourth children. The hidden text is included with its outer
    // whitespace trimmed, and a blank line separates the parts.
    EXPECT_EQ(ControlVoz::TextoActual(), kHistoriaB + "\n\n" + enies + "\n\n" + kHistoriaA + "\n\n" + emojis);
}

TEST_F(EscaneoRegistroTest, ATargetWithOnlyShortTextsShowsNoButtonAndReadsNothing) {
    Rastrear(Objetivo("Sombreron", 0, {{"El Sombrerón", true}, {std::string(80, 'y'), true}}));
    EXPECT_EQ(ControlVoz::TextoActual(), "");
    EXPECT_FALSE(LectorVoz::Hablando());
}

TEST_F(EscaneoRegistroTest, WithoutAnImageTargetTheComponentWarnsAndStaysInert) {
    engine::Object& suelto = engine::Object::Create("Suelto");
    suelto.AddComponent<EscaneoRegistro>().idPersonaje = 3;
    EXPECT_TRUE(bitacora.Contains(LogLevel::Warning, "\"Suelto\""));
    EXPECT_TRUE(bitacora.Contains(LogLevel::Warning, "no es un objetivo de imagen"));
    // An image target added afterwards is not picked up, so even a tracked status leaves the
    // button empty.
    suelto.AddComponent<ImageTarget>().SetStatus(TargetStatus::Tracked);
    EXPECT_EQ(ControlVoz::TextoActual(), "");
}

TEST_F(EscaneoRegistroTest, ADestroyedComponentHearsNoMoreAndItsRequestEndsWithIt) {
    IniciarSesion("ana@correo.co");
    auto& objetivo = Objetivo("Silbon", 10);
    // Only the scan component is destroyed below. Its object and this image target live on and
    // keep changing status, which is what makes a forgotten subscription show.
    ImageTarget& target = *objetivo.GetComponent<ImageTarget>();
    Rastrear(objetivo);
    ASSERT_EQ(transporte->PendingCount(), 1u);
    engine::Object::Destroy(objetivo);
    motor.FlushDestroys();
    EXPECT_EQ(transporte->CancelledCount(), 1u);

    transporte->Answer(200, kOk).Always();
    LectorVoz::Detener();
    ControlVoz::Mostrar("", false);
    // Well past the minute, so the silence that follows cannot be put down to the memory of the
    // first reading.
    A(100);
    target.SetStatus(TargetStatus::NoPose);
    target.SetStatus(TargetStatus::Tracked);
    EXPECT_EQ(Peticiones(), 1u);
    EXPECT_EQ(ControlVoz::TextoActual(), "");
    EXPECT_FALSE(LectorVoz::Hablando());
    // The cancelled request must not count as a recorded scan; a marker here would stop this
    // character from being sent for the account later.
    EXPECT_FALSE(ajustes->HasKey("personaje_ana@correo.co_10"));
}

} // namespace
