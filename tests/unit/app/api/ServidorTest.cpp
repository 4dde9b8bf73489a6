#include <gtest/gtest.h>

#include <string>

#include "app/api/ApiTelvarion.h"
#include "engine/core/LogCapture.h"

namespace {

class Servidor : public ::testing::Test {
protected:
    ~Servidor() override { ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal); }
};

TEST_F(Servidor, DefaultsToTheLocalReferenceService) {
    EXPECT_EQ(ApiTelvarion::Servidor(), "http://127.0.0.1:8787");
    EXPECT_EQ(ApiTelvarion::Api(), "http://127.0.0.1:8787/api/");
    EXPECT_EQ(ApiTelvarion::UrlImagenes(), "http://127.0.0.1:8787/Images/");
    EXPECT_EQ(ApiTelvarion::TiempoEspera(), 20);
}

TEST_F(Servidor, AcceptsHttpsOriginsAndPlainHttpOnlyOnLoopback) {
    struct Caso {
        const char* origen;
        const char* queda;  // nullptr: refused
    };
    const Caso casos[] = {
        {"https://telvarion.example", "https://telvarion.example"},
        {"https://telvarion.example/", "https://telvarion.example"},
        {"https://telvarion.example:8443//", "https://telvarion.example:8443"},
        {"http://127.0.0.1:8787/", "http://127.0.0.1:8787"},
        {"http://localhost", "http://localhost"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"http://telvarion.example", nullptr},
        {"http://127.0.0.1.telvarion.example", nullptr},
        {"http://localhost:80x", nullptr},
        {"https://", nullptr},
        {"https://telvarion.example/api", nullptr},
        {"https://usuario@telvarion.example", nullptr},
        {"ftp://telvarion.example", nullptr},
        {"", nullptr},
    };
    for (const Caso& caso : casos) {
        ApiTelvarion::ConfigurarServidor("https://anterior.example");
        engine::LogCapture log;
        EXPECT_EQ(ApiTelvarion::ConfigurarServidor(caso.origen), caso.queda != nullptr) << caso.origen;
        EXPECT_EQ(ApiTelvarion::Servidor(), caso.queda ? caso.queda : "https://anterior.example") << caso.origen;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "rechazado"), caso.queda == nullptr) << caso.origen;
    }
    {
        engine::LogCapture log;
        EXPECT_FALSE(ApiTelvarion::ConfigurarServidor("https://yo:secreto@telvarion.example"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "secreto"));
    }
    ApiTelvarion::ConfigurarServidor("https://parque.example/");
    EXPECT_EQ(ApiTelvarion::Api(), "https://parque.example/api/");
    EXPECT_EQ(ApiTelvarion::UrlImagenes(), "https://parque.example/Images/");
}

} // namespace
