/*
 * Loads deployment files through Despliegue::Cargar and checks what Despliegue::Actual then
 * returns and what was logged. The loaded data is static and outlives a test, so each test loads
 * its own file before reading it. A value left unfilled is a warning and the load still succeeds,
 * whereas a file that cannot be read is an error and the load fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/api/ApiTelvarion.h"
#include "app/deployment/Despliegue.h"
#include "engine/core/LogCapture.h"

using engine::LogLevel;

namespace {

TEST(Despliegue, APlaceholderLeftInAFileIsKeptAndNamed) {
    const std::string ruta = TELVARION_TEST_OUTPUT_DIR "/despliegue-a-medias.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Cargar opens it.
    std::ofstream(ruta) << R"({"servidor":"https://parque.example","parque":"[[NOMBRE DEL PARQUE]]","region":"la Región",
        "institucion":"la Institución","responsable_1":"Uno","responsable_2":"","sitio_web":"https://sitio.example"})";
    engine::LogCapture log;
    ASSERT_TRUE(Despliegue::Cargar(ruta));
    EXPECT_EQ(Despliegue::Actual().parque, "[[NOMBRE DEL PARQUE]]");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sin rellenar: parque"));
    // An empty value counts as unfilled too, not just one in double brackets.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sin rellenar: responsable_2"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "sin rellenar: region"));
}

// The shipped template and the demo deployment of the desktop runs: the demo fills every value
// the template leaves to a deployer, so no "[[...]]" ever reaches a user.
TEST(Despliegue, TheDemoDeploymentFillsEveryPlaceholderOfTheTemplate) {
    std::ifstream archivo(TELVARION_ASSETS_DIR "/deployment/despliegue.json");
    const nlohmann::json plantilla = nlohmann::json::parse(archivo);
    engine::LogCapture log;
    ASSERT_TRUE(Despliegue::Cargar(TELVARION_ASSETS_DIR "/deployment/demo.json"));
    EXPECT_TRUE(log.Entries().empty());
    std::ifstream demoArchivo(TELVARION_ASSETS_DIR "/deployment/demo.json");
    const nlohmann::json demo = nlohmann::json::parse(demoArchivo);
    for (const auto& [clave, valor] : plantilla.items()) {
        // Keys starting with an underscore are exempt: the demo need not have them.
        if (clave.starts_with('_')) continue;
        SCOPED_TRACE(clave);
        // Must be an ASSERT: demo is const, and operator[] on a const json has no defined result
        // for a missing key.
        ASSERT_TRUE(demo.contains(clave));
        const std::string texto = demo[clave].get<std::string>();
        EXPECT_FALSE(texto.empty());
        EXPECT_EQ(texto.find("[["), std::string::npos);
        EXPECT_EQ(texto.find("]]"), std::string::npos);
    }
    // Both origins are ones the client accepts.
    EXPECT_TRUE(ApiTelvarion::ConfigurarServidor(plantilla["servidor"].get<std::string>()));
    EXPECT_TRUE(ApiTelvarion::ConfigurarServidor(Despliegue::Actual().servidor));
    // The server address is static as well, so it is put back to the local one for whatever runs
    // next in this process.
    ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal);
}

TEST(Despliegue, AFilledFileIsTakenWholeAndAMissingOneChangesNothing) {
    const std::string ruta = TELVARION_TEST_OUTPUT_DIR "/despliegue-relleno.json";
    std::ofstream(ruta) << R"({"servidor":"https://parque.example","parque":"Parque de Prueba","region":"la Región",
        "institucion":"la Institución","responsable_1":"Uno","responsable_2":"Dos","sitio_web":"https://sitio.example"})";
    {
        // The inner block ends this capture before the second one starts, so the failed load below
        // is logged to a capture of its own.
        engine::LogCapture log;
        ASSERT_TRUE(Despliegue::Cargar(ruta));
        EXPECT_TRUE(log.Entries().empty());
    }
    EXPECT_EQ(Despliegue::Actual().responsable2, "Dos");
    EXPECT_EQ(Despliegue::Actual().sitioWeb, "https://sitio.example");

    engine::LogCapture log;
    EXPECT_FALSE(Despliegue::Cargar(TELVARION_TEST_OUTPUT_DIR "/no-existe.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "datos de despliegue"));
    // The value comes from the file loaded above: a failed load leaves the earlier data in place.
    EXPECT_EQ(Despliegue::Actual().parque, "Parque de Prueba");
}

} // namespace
