#include <gtest/gtest.h>

#include <string>

#include "app/accounts/EditarUsuario.h"
#include "app/admin/VistaUsuarios.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/OpcionArrayWrapper.h"
#include "app/api/RespuestaPermiso.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/RespuestaProgreso.h"
#include "app/api/RespuestaSesion.h"
#include "engine/core/LogCapture.h"
#include "engine/json/JsonReader.h"

using engine::JsonReader;

namespace {

TEST(Registros, DerivedRecordReadsBaseAndOwnMembersFromOneFlatObject) {
    auto r = JsonReader::Read<RespuestaSesion>(
        R"({"status":"OK","message":"Bienvenido","segundos":30,"intentos_restantes":2,"email":"a@b.co",
            "token":"t0k","id_usuario":17,"nombre":"Ana","rol":2})");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.message, "Bienvenido");
    EXPECT_EQ(r.segundos, 30);
    EXPECT_EQ(r.intentos_restantes, 2);
    EXPECT_EQ(r.email, "a@b.co");
    EXPECT_EQ(r.token, "t0k");
    EXPECT_EQ(r.id_usuario, 17);
    EXPECT_EQ(r.nombre, "Ana");
    EXPECT_EQ(r.rol, 2);
}

TEST(Registros, MembersFillOnlyFieldsOfExactlyTheSameCase) {
    auto p = JsonReader::Read<PersonajeApi>(
        R"({"id":9,"nombre":"minúscula","Historia":"h","Imagen":"a b.png","Modelo_3d":"m","modelo_3d":"x","Tipo":"Mito"})");
    EXPECT_EQ(p.Id, 0);
    EXPECT_EQ(p.Nombre, "");
    EXPECT_EQ(p.Historia, "h");
    EXPECT_EQ(p.Imagen, "a b.png");
    EXPECT_EQ(p.Modelo_3d, "m");
    EXPECT_EQ(p.Tipo, "Mito");

    auto d = JsonReader::Read<EditarUsuario::DatosUsuario>(R"({"status":"OK","nombre":"ana","email":"a@b.co","Email":"A@b.co"})");
    EXPECT_EQ(d.Nombre, "");
    EXPECT_EQ(d.Email, "A@b.co");
    EXPECT_EQ(d.email, "a@b.co");  // the base record's own member
}

TEST(Registros, ExtraMembersAreIgnoredAndAbsentOnesKeepInitialValues) {
    auto r = JsonReader::Read<RespuestaSesion>(R"({"status":"ERROR","extra":{"a":[1,2]},"otro":true})");
    EXPECT_EQ(r.status, "ERROR");
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.intentos_restantes, 0);  // so the login screen adds no attempts suffix
    EXPECT_EQ(r.token, "");
    EXPECT_EQ(r.rol, 0);
}

TEST(Registros, AnAbsentListDiffersFromAnEmptyOne) {
    EXPECT_FALSE(JsonReader::Read<RespuestaPersonajes>(R"({"status":"OK"})").personajes.has_value());
    auto vacia = JsonReader::Read<RespuestaPersonajes>(R"({"status":"OK","personajes":[]})");
    ASSERT_TRUE(vacia.personajes.has_value());
    EXPECT_TRUE(vacia.personajes->empty());

    EXPECT_FALSE(JsonReader::Read<RespuestaProgreso>(R"({"status":"OK","total":4})").personajes.has_value());
    EXPECT_FALSE(JsonReader::Read<OpcionArrayWrapper>(R"({"status":"OK"})").opciones.has_value());
    EXPECT_FALSE(JsonReader::Read<VistaUsuarios::RespuestaUsuarios>(R"({"status":"OK"})").usuarios.has_value());
}

TEST(Registros, ListElementsAreFilledTheSameWay) {
    auto personajes = JsonReader::Read<RespuestaPersonajes>(
        R"({"status":"OK","personajes":[{"Id":1,"Nombre":"La Llorona"},{"Id":2,"nombre":"x","Tipo":"Leyenda"}]})");
    ASSERT_EQ(personajes.personajes->size(), 2u);
    EXPECT_EQ((*personajes.personajes)[0].Nombre, "La Llorona");
    EXPECT_EQ((*personajes.personajes)[1].Id, 2);
    EXPECT_EQ((*personajes.personajes)[1].Nombre, "");

    auto progreso = JsonReader::Read<RespuestaProgreso>(R"({"status":"OK","personajes":[3,1,4],"total":12})");
    EXPECT_EQ(*progreso.personajes, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(progreso.total, 12);

    // Option ids are JSON strings and go back exactly as received.
    auto opciones = JsonReader::Read<OpcionArrayWrapper>(R"({"opciones":[{"id":"05","nombre":"Antioquia"}]})");
    EXPECT_EQ((*opciones.opciones)[0].id, "05");
    EXPECT_EQ((*opciones.opciones)[0].nombre, "Antioquia");

    auto usuarios = JsonReader::Read<VistaUsuarios::RespuestaUsuarios>(
        R"({"status":"OK","usuarios":[{"nombre":"Ana","fecha_ultimo_acceso":"2024-03-01 10:00"}]})");
    EXPECT_EQ((*usuarios.usuarios)[0].fecha_ultimo_acceso, "2024-03-01 10:00");

    EXPECT_EQ(JsonReader::Read<RespuestaPermiso>(R"({"status":"OK","permiso":"p-1"})").permiso, "p-1");
}

TEST(Registros, OnlyExactlyOkIsSuccess) {
    for (const char* status : {"ok", "Ok", "OK ", " OK", "", "SIN_CONEXION"}) {
        RespuestaApi r;
        r.status = status;
        EXPECT_FALSE(r.Ok()) << status;
    }
    RespuestaApi ok;
    ok.status = "OK";
    EXPECT_TRUE(ok.Ok());
}

TEST(Leer, AnObjectThatCannotBeReadBecomesTheOfflineAnswer) {
    for (const char* cuerpo : {"{", "{\"status\":\"OK\"", "{status:OK}", "{\"status\":\"OK\"} basura"}) {
        engine::LogCapture log;
        auto r = ApiTelvarion::Leer<RespuestaSesion>(cuerpo);
        EXPECT_EQ(r.status, "SIN_CONEXION") << cuerpo;
        EXPECT_EQ(r.message, "No hay conexión con el servidor. Revisa tu internet.");
        EXPECT_EQ(r.token, "");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ilegible")) << cuerpo;
    }
}

TEST(Leer, ReadableAnswersAreReadAsSent) {
    engine::LogCapture log;
    EXPECT_EQ(ApiTelvarion::Leer<RespuestaApi>("{}").status, "");  // readable: no message to show
    auto r = ApiTelvarion::Leer<RespuestaApi>("  \n{\"status\":\"ERROR\",\"message\":\"Clave incorrecta.\"}");
    EXPECT_EQ(r.status, "ERROR");
    EXPECT_EQ(r.message, "Clave incorrecta.");
    auto sinConexion = ApiTelvarion::Leer<RespuestaApi>(ApiTelvarion::RespuestaSinConexion);
    EXPECT_EQ(sinConexion.status, "SIN_CONEXION");
    EXPECT_EQ(sinConexion.message, "No hay conexión con el servidor. Revisa tu internet.");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "ilegible"));
}

} // namespace
