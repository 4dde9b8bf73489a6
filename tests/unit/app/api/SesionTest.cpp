#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/api/ApiTelvarion.h"
#include "engine/settings/Settings.h"

using engine::Settings;

namespace {

// Keeps what was in the store each time it was saved, so a test sees what reached storage.
class AjustesEspia : public Settings {
public:
    bool Save() override {
        guardados.push_back(values_);
        return true;
    }
    std::string Texto(const std::map<std::string, Value>& v, const std::string& clave) const {
        auto it = v.find(clave);
        return it == v.end() ? "<ausente>" : std::get<std::string>(it->second);
    }
    std::vector<std::map<std::string, Value>> guardados;
};

class Sesion : public ::testing::Test {
protected:
    Sesion() {
        auto propio = std::make_unique<AjustesEspia>();
        ajustes = propio.get();
        anterior = Settings::Install(std::move(propio));
    }
    ~Sesion() override { Settings::Install(std::move(anterior)); }

    static RespuestaSesion Respuesta(std::string token, int rol, std::string nombre) {
        RespuestaSesion r;
        r.status = "OK";
        r.token = std::move(token);
        r.rol = rol;
        r.nombre = std::move(nombre);
        r.id_usuario = 41;
        return r;
    }

    AjustesEspia* ajustes = nullptr;
    std::unique_ptr<Settings> anterior;
};

TEST_F(Sesion, GuardarSesionWritesEverythingThenSavesOnce) {
    ajustes->SetInt("id_usuario", 12);
    ApiTelvarion::GuardarSesion(Respuesta("abc123", 2, "Ana"), "  Ana.PEREZ@Correo.COM \n");

    ASSERT_EQ(ajustes->guardados.size(), 1u);
    const auto& guardado = ajustes->guardados.back();
    EXPECT_EQ(ajustes->Texto(guardado, "token_sesion"), "abc123");
    EXPECT_EQ(std::get<int>(guardado.at("rol")), 2);
    EXPECT_EQ(ajustes->Texto(guardado, "usuario_email"), "ana.perez@correo.com");
    EXPECT_EQ(ajustes->Texto(guardado, "usuario_nombre"), "Ana");
    EXPECT_EQ(guardado.count("id_usuario"), 0u);  // neither kept nor replaced by the answer's

    EXPECT_TRUE(ApiTelvarion::HaySesion());
    EXPECT_EQ(ApiTelvarion::Token(), "abc123");
    EXPECT_EQ(ApiTelvarion::Rol(), 2);
    EXPECT_EQ(ApiTelvarion::Email(), "ana.perez@correo.com");
}

TEST_F(Sesion, AnAnswerWithoutNameStoresAnEmptyName) {
    ajustes->SetString("usuario_nombre", "Anterior");
    ApiTelvarion::GuardarSesion(Respuesta("t", 1, ""), "ÑANDÚ@correo.co");
    EXPECT_EQ(ajustes->Texto(ajustes->guardados.back(), "usuario_nombre"), "");
    EXPECT_EQ(ApiTelvarion::Email(), "ñandú@correo.co");
}

TEST_F(Sesion, BorrarSesionKeepsOnlyTheEmail) {
    ApiTelvarion::GuardarSesion(Respuesta("abc123", 2, "Ana"), "ana@correo.com");
    ApiTelvarion::BorrarSesion();

    ASSERT_EQ(ajustes->guardados.size(), 2u);
    const auto& guardado = ajustes->guardados.back();
    EXPECT_EQ(guardado.count("token_sesion"), 0u);
    EXPECT_EQ(guardado.count("rol"), 0u);
    EXPECT_EQ(guardado.count("usuario_nombre"), 0u);
    EXPECT_EQ(ajustes->Texto(guardado, "usuario_email"), "ana@correo.com");

    EXPECT_FALSE(ApiTelvarion::HaySesion());
    EXPECT_EQ(ApiTelvarion::Token(), "");
    EXPECT_EQ(ApiTelvarion::Rol(), 0);
    EXPECT_EQ(ApiTelvarion::Email(), "ana@correo.com");
}

TEST_F(Sesion, AnEmptyOrWronglyKindedTokenIsNoSession) {
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    ajustes->SetString("token_sesion", "");
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    ajustes->SetInt("token_sesion", 5);
    ajustes->SetString("rol", "2");
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    EXPECT_EQ(ApiTelvarion::Rol(), 0);
}

} // namespace
