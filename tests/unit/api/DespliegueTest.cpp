#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/api/ApiTelvarion.h"
#include "app/api/Despliegue.h"
#include "engine/core/LogCapture.h"

using engine::LogLevel;

namespace {

TEST(Despliegue, TheShippedAssetReadsAndNamesEveryGapLeftToFill) {
    engine::LogCapture log;
    ASSERT_TRUE(Despliegue::Cargar(TELVARION_ASSETS_DIR "/deployment/despliegue.json"));
    const Despliegue& d = Despliegue::Actual();
    EXPECT_EQ(d.servidor, "https://telvarion.example");
    EXPECT_NE(d.parque.find("[["), std::string::npos);
    for (const char* clave : {"parque", "region", "institucion", "responsable_1", "responsable_2", "sitio_web"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("sin rellenar: ") + clave)) << clave;
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "sin rellenar: servidor"));
    // The shipped origin is one the client accepts.
    EXPECT_TRUE(ApiTelvarion::ConfigurarServidor(d.servidor));
    ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal);
}

TEST(Despliegue, AFilledFileIsTakenWholeAndAMissingOneChangesNothing) {
    const std::string ruta = TELVARION_TEST_OUTPUT_DIR "/despliegue-relleno.json";
    std::ofstream(ruta) << R"({"servidor":"https://parque.example","parque":"Parque de Prueba","region":"la Región",
        "institucion":"la Institución","responsable_1":"Uno","responsable_2":"Dos","sitio_web":"https://sitio.example"})";
    {
        engine::LogCapture log;
        ASSERT_TRUE(Despliegue::Cargar(ruta));
        EXPECT_TRUE(log.Entries().empty());
    }
    EXPECT_EQ(Despliegue::Actual().responsable2, "Dos");
    EXPECT_EQ(Despliegue::Actual().sitioWeb, "https://sitio.example");

    engine::LogCapture log;
    EXPECT_FALSE(Despliegue::Cargar(TELVARION_TEST_OUTPUT_DIR "/no-existe.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "datos de despliegue"));
    EXPECT_EQ(Despliegue::Actual().parque, "Parque de Prueba");
}

} // namespace
