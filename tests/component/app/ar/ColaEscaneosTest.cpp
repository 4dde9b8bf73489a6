// The queue of scans made without a connection: kept per account, sent by itself oldest first and
// one at a time, with a growing pause, woken by any answer of the service; what each answer does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EscenaTelvarion.h"
#include "app/ar/ColaEscaneos.h"
#include "app/ar/EscaneoRegistro.h"
#include "engine/ar/ImageTarget.h"
#include "engine/settings/FileSettings.h"

using engine::LogLevel;

namespace {

constexpr const char* kOk = R"({"status":"OK","message":"Escaneo registrado."})";
constexpr const char* kEmail = "ana@correo.co";

class ColaEscaneosTest : public EscenaTelvarion {
protected:
    ColaEscaneosTest() {
        Cargar("Vacia");
        IniciarSesion(1);
    }

    ColaEscaneos& Cola() { return ColaEscaneos::Obtener(); }

    void Encolar(std::initializer_list<int> ids) {
        for (int id : ids) Cola().Encolar(kEmail, id);
    }

    // The ids of the "progreso" POSTs sent so far, in order.
    std::vector<std::string> Enviados() const {
        std::vector<std::string> ids;
        for (const auto& t : transporte->Requests())
            if (t.method == "POST" && t.url.ends_with("/api/progreso")) ids.push_back(t.body.substr(t.body.find('=') + 1));
        return ids;
    }

    bool Marca(int id) const { return ajustes->GetInt(EscaneoRegistro::ClaveMarca(kEmail, id)) == 1; }
};

TEST_F(ColaEscaneosTest, WithoutConnectionThePauseGrowsFromFiveSecondsToFiveMinutesThenAllGoOldestFirst) {
    Encolar({7, 3, 7, 5});
    EXPECT_EQ(ColaEscaneos::Pendientes(kEmail), (std::vector<int>{7, 3, 5})) << "nothing queued twice";
    transporte->Fail("sin red").Always().ForUrl("/api/progreso");

    // Each try sends only the oldest; the pauses double up to five minutes (the failed scan that
    // queued them was the first try).
    for (double pausa : {5.0, 10.0, 20.0, 40.0, 80.0, 160.0, 300.0, 300.0}) {
        const size_t enviados = Enviados().size();
        Esperar(pausa - 0.2);
        EXPECT_EQ(Enviados().size(), enviados) << "antes de la pausa de " << pausa << " s";
        for (int cuadro = 0; cuadro < 30 && Enviados().size() == enviados; ++cuadro) Paso();
        ASSERT_EQ(Enviados().size(), enviados + 1) << "pausa de " << pausa << " s";
        EXPECT_EQ(Enviados().back(), "7");
        Paso();  // the failure is handled
    }
    EXPECT_TRUE(registro.Contains(LogLevel::Warning, "No se pudo enviar el escaneo pendiente del personaje 7"));
    EXPECT_EQ(ColaEscaneos::Pendientes(kEmail), (std::vector<int>{7, 3, 5}));
}

TEST_F(ColaEscaneosTest, AnAnswerToAnyLaterRequestSendsTheQueueAtOnceOneRequestAtATime) {
    transporte->Fail("sin red").ForUrl("/api/progreso");
    Encolar({7, 3, 5});
    Esperar(5.5);
    ASSERT_EQ(Enviados(), std::vector<std::string>{"7"});
    Paso(2);
    ASSERT_GT(Cola().ProximoIntento(), reloj->Now() + 5) << "the next pause is ten seconds";

    // The visitor scans another sculpture, and the service answers it.
    transporte->Answer(200, kOk).ForUrl("/api/progreso").AfterFrames(3).Always();
    engine::Object& objetivo = engine::Object::Create("Mohan");
    objetivo.AddComponent<engine::ImageTarget>().SetTargetName("Mohan");
    objetivo.AddComponent<EscaneoRegistro>().idPersonaje = 9;
    objetivo.GetComponent<engine::ImageTarget>()->SetStatus(engine::TargetStatus::Tracked);
    for (int i = 0; i < 40; ++i) {
        Paso();
        EXPECT_LE(transporte->PendingCount(), 2u) << "the scan and at most one of the queue";
    }
    EXPECT_EQ(Enviados(), (std::vector<std::string>{"7", "9", "7", "3", "5"}));
    for (int id : {7, 3, 5, 9}) EXPECT_TRUE(Marca(id)) << id;
    EXPECT_FALSE(ajustes->HasKey(ColaEscaneos::Clave(kEmail)));
    for (const char* linea : {"Escaneo del personaje 7 registrado.", "Escaneo del personaje 3 registrado.",
                              "Escaneo del personaje 5 registrado."})
        EXPECT_TRUE(registro.Contains(LogLevel::Log, linea)) << linea;
}

struct Respuesta {
    const char* nombre;
    long estado;
    const char* cuerpo;
    // What the queue holds once the answer to its oldest entry, 7 of {7, 3}, has been handled.
    std::vector<int> quedan;
    bool sesion;
    const char* aviso;
};

class ColaRespuestaTest : public ColaEscaneosTest, public ::testing::WithParamInterface<Respuesta> {};

TEST_P(ColaRespuestaTest, WhatTheAnswerToTheOldestEntryDoesAndHowTheRestGoes) {
    const Respuesta& c = GetParam();
    Encolar({7, 3});
    transporte->Answer(c.estado, c.cuerpo).ForUrl("/api/progreso");
    Esperar(5.5);
    ASSERT_FALSE(Enviados().empty());
    EXPECT_EQ(Enviados().front(), "7");
    EXPECT_EQ(Marca(7), c.estado == 200);
    EXPECT_EQ(ApiTelvarion::HaySesion(), c.sesion);
    EXPECT_EQ(ColaEscaneos::Pendientes(kEmail), c.quedan);
    if (c.aviso) {
        EXPECT_TRUE(registro.Contains(LogLevel::Warning, c.aviso));
    }

    // The service records the rest; a refused session waits for the same account's next sign-in.
    transporte->Answer(200, kOk).ForUrl("/api/progreso").Always();
    Esperar(2 * ColaEscaneos::PausaInicial + 1);  // the pause after a failure: the second one
    if (!c.sesion) {
        EXPECT_EQ(Enviados(), std::vector<std::string>{"7"});
        EXPECT_EQ(ColaEscaneos::Pendientes(kEmail), c.quedan) << "kept without a session";
        IniciarSesion(1);
        Esperar(1);
    }
    EXPECT_FALSE(ajustes->HasKey(ColaEscaneos::Clave(kEmail)));
    EXPECT_TRUE(Marca(3));
    EXPECT_EQ(Marca(7), c.estado != 404);
}

INSTANTIATE_TEST_SUITE_P(
    Respuestas, ColaRespuestaTest,
    ::testing::Values(
        Respuesta{"registrado", 200, kOk, {3}, true, nullptr},
        Respuesta{"no_existe", 404, R"({"status":"NO_EXISTE","message":"El personaje no existe."})", {3}, true,
                  "El servidor rechazó el escaneo pendiente del personaje 7; se descarta: El personaje no existe."},
        Respuesta{"sesion_vencida", 401, R"({"status":"NO_AUTENTICADO","message":"Sesión vencida."})", {7, 3}, false,
                  "Sesión rechazada al enviar el escaneo pendiente del personaje 7"},
        Respuesta{"error_del_servicio", 500, R"({"status":"ERROR","message":"Fallo interno."})", {3, 7}, true,
                  "No se pudo enviar el escaneo pendiente del personaje 7: Fallo interno."}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ColaEscaneosTest, AFirstEntryTheServiceKeepsFailingGoesBehindTheOthers) {
    Encolar({7, 3, 5});
    transporte->Answer(500, R"({"status":"ERROR","message":"Fallo interno."})").ForUrl("/api/progreso");
    transporte->Answer(200, kOk).ForUrl("/api/progreso");
    transporte->Answer(200, kOk).ForUrl("/api/progreso");
    transporte->Answer(500, R"({"status":"ERROR","message":"Fallo interno."})").ForUrl("/api/progreso");
    Esperar(5.5);
    EXPECT_EQ(Enviados(), std::vector<std::string>{"7"});
    Esperar(10);  // the pause, then the next entry; the failing one comes round again last
    EXPECT_EQ(Enviados(), (std::vector<std::string>{"7", "3", "5", "7"}));
    EXPECT_TRUE(Marca(3));
    EXPECT_TRUE(Marca(5));
    EXPECT_EQ(ColaEscaneos::Pendientes(kEmail), std::vector<int>{7});
}

TEST_F(ColaEscaneosTest, AMarkerThatAppearsDropsTheEntryAndOtherAccountsKeepTheirs) {
    Encolar({7, 3});
    Cola().Encolar("beto@correo.co", 4);
    ajustes->SetInt(EscaneoRegistro::ClaveMarca(kEmail, 7), 1);  // tracked again online meanwhile
    transporte->Answer(200, kOk).ForUrl("/api/progreso").Always();
    Esperar(5.5);
    EXPECT_EQ(Enviados(), std::vector<std::string>{"3"});
    EXPECT_FALSE(ajustes->HasKey(ColaEscaneos::Clave(kEmail)));
    EXPECT_EQ(ColaEscaneos::Pendientes("beto@correo.co"), std::vector<int>{4});

    // Logging out keeps a queue; with no session nothing is sent.
    Cola().Encolar(kEmail, 8);
    ApiTelvarion::BorrarSesion();
    Esperar(ColaEscaneos::PausaMaxima + 1);
    EXPECT_EQ(Enviados(), std::vector<std::string>{"3"});
    EXPECT_EQ(ColaEscaneos::Pendientes(kEmail), std::vector<int>{8});
}

// The queue lives in the stored settings' file, replaced whole by each save.
class ColaEnArchivoTest : public ::testing::Test {
protected:
    ColaEnArchivoTest() { std::filesystem::create_directories(carpeta); }
    ~ColaEnArchivoTest() override { std::filesystem::remove_all(carpeta); }

    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("cola-escaneos-" + std::to_string(::getpid()));
    const std::filesystem::path archivo = carpeta / "ajustes.json";
    engine::LogCapture registro;
};

TEST_F(ColaEnArchivoTest, ASaveCutByAKillLeavesTheQueueWholeOrSetAside) {
    {
        engine::ScopedInstall<engine::Settings, engine::FileSettings> ajustes(archivo);
        ajustes->SetString(ColaEscaneos::Clave(kEmail), "7,3,5");
        ASSERT_TRUE(ajustes->Save());
    }
    std::string entero;
    {
        std::ifstream leido(archivo);
        entero.assign(std::istreambuf_iterator<char>(leido), {});
    }
    // Killed while writing the next save: its temporary file is cut, the file itself whole.
    std::ofstream(archivo.string() + ".tmp-XYZ123") << entero.substr(0, entero.size() / 2);
    {
        engine::ScopedInstall<engine::Settings, engine::FileSettings> ajustes(archivo);
        EXPECT_EQ(ColaEscaneos::Pendientes(kEmail), (std::vector<int>{7, 3, 5}));
    }
    EXPECT_FALSE(std::filesystem::exists(archivo.string() + ".tmp-XYZ123"));

    // A file cut in the middle (written in place by something else) is set aside, never half read.
    std::ofstream(archivo, std::ios::trunc) << entero.substr(0, entero.size() / 2);
    {
        engine::ScopedInstall<engine::Settings, engine::FileSettings> ajustes(archivo);
        EXPECT_TRUE(ColaEscaneos::Pendientes(kEmail).empty());
        EXPECT_TRUE(registro.Contains(LogLevel::Error, "Ajustes ilegibles"));
    }
    size_t apartados = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta))
        apartados += entrada.path().filename().string().starts_with("ajustes.json.corrupt-");
    EXPECT_EQ(apartados, 1u);
}

} // namespace
