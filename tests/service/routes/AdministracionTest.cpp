// What an administrator does with the service, and what a visitor cannot do.
#include <gtest/gtest.h>

#include <regex>

#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::ServicioDePrueba;

namespace {

// A form that is valid in full, with a space in the picture name and a line break in the story to
// show that both are kept. `tipo` must stay last, because a test below removes it with `pop_back`.
Campos Personaje(const std::string& nombre, const std::string& tipo = "Mito") {
    return {{"nombre", nombre},
            {"historia", "Una historia contada junto al fogón.\nCon dos líneas."},
            {"imagen", "Nuevo Personaje.png"},
            {"modelo", "modelos/nuevo.glb"},
            {"tipo", tipo}};
}

// Edits and deletions travel as POST, with the intended method in a `_method` field. The form is
// taken by value, so the caller's copy stays as it was.
Campos Con(std::string metodo, Campos campos) {
    campos.insert(campos.begin(), {"_method", std::move(metodo)});
    return campos;
}

// Returns a copy, which stays valid after the list is fetched again. An id that is not in the list
// gives a JSON null.
nlohmann::json Buscar(const nlohmann::json& lista, int id) {
    for (const auto& p : lista) {
        if (p["Id"] == id) return p;
    }
    return nullptr;
}

}  // namespace

TEST(Administracion, CreaEditaYEliminaPersonajes) {
    ServicioDePrueba s;
    const std::string admin = s.SesionAdmin();
    const Contestacion login =
        s.Post("login", {{"Email", "Admin@Telvarion.local"}, {"Contrasena", ServicioDePrueba::kContrasenaAdmin}});
    EXPECT_EQ(login.cuerpo["rol"], 2);

    const std::size_t antes = s.Get("personajes").cuerpo["personajes"].size();
    // The blanks around the name are there to be trimmed; the list must show it without them.
    const Contestacion creado = s.Post("admin/personajes", Personaje("  El Mandingas  "), admin);
    ASSERT_EQ(creado.Status(), "OK") << creado.Mensaje();
    const int id = creado.cuerpo["Id"];
    auto lista = s.Get("personajes").cuerpo["personajes"];
    ASSERT_EQ(lista.size(), antes + 1);
    const auto nuevo = Buscar(lista, id);
    EXPECT_EQ(nuevo["Nombre"], "El Mandingas");
    EXPECT_EQ(nuevo["Historia"], "Una historia contada junto al fogón.\nCon dos líneas.");
    EXPECT_EQ(nuevo["Imagen"], "Nuevo Personaje.png");
    EXPECT_EQ(nuevo["Modelo_3d"], "modelos/nuevo.glb");
    EXPECT_EQ(nuevo["Tipo"], "Mito");

    // A visitor's progress on the character goes with it when it is deleted.
    const std::string visitante = s.NuevoVisitante("Eva", "eva@ejemplo.com");
    // Recorded before the deletion, so that there is progress to remove along with the character.
    ASSERT_EQ(s.Post("progreso", {{"id_personaje", std::to_string(id)}}, visitante).Status(), "OK");

    const Contestacion editado =
        s.Post("admin/personajes/" + std::to_string(id), Con("PUT", Personaje("El Mandinga", "Leyenda")), admin);
    ASSERT_EQ(editado.Status(), "OK") << editado.Mensaje();
    lista = s.Get("personajes").cuerpo["personajes"];
    EXPECT_EQ(Buscar(lista, id)["Nombre"], "El Mandinga");
    EXPECT_EQ(Buscar(lista, id)["Tipo"], "Leyenda");

    const Contestacion borrado = s.Post("admin/personajes/" + std::to_string(id), {{"_method", "DELETE"}}, admin);
    ASSERT_EQ(borrado.Status(), "OK") << borrado.Mensaje();
    EXPECT_EQ(s.Get("personajes").cuerpo["personajes"].size(), antes);
    const Contestacion progreso = s.Get("progreso", visitante);
    EXPECT_TRUE(progreso.cuerpo["personajes"].empty());
    // The total follows the characters that exist now, so it must fall back to the starting count
    // and not stay one higher.
    EXPECT_EQ(progreso.cuerpo["total"], antes);

    // Ids that do not exist, for both methods.
    for (const std::string& ruta : {"admin/personajes/" + std::to_string(id), std::string("admin/personajes/-5"),
                                    std::string("admin/personajes/99999999999")}) {
        // The three ids are the one just deleted, a negative one and 99999999999, which is beyond
        // a 32-bit int (at most 2147483647) and must not wrap round to some other character. The
        // PUT carries a valid form, so only the id can be the reason for the refusal.
        EXPECT_EQ(s.Post(ruta, {{"_method", "DELETE"}}, admin).Status(), "NO_ENCONTRADO") << ruta;
        EXPECT_EQ(s.Post(ruta, Con("PUT", Personaje("X")), admin).Status(), "NO_ENCONTRADO") << ruta;
    }
    // An id that is not a number is answered as not found, while an unsupported method on a
    // numeric id is answered as bad data.
    EXPECT_EQ(s.Post("admin/personajes/abc", {{"_method", "DELETE"}}, admin).Status(), "NO_ENCONTRADO");
    EXPECT_EQ(s.Post("admin/personajes/1", {{"_method", "PATCH"}}, admin).Status(), "DATOS_INVALIDOS");
}

TEST(Administracion, RechazaPersonajesMalFormados) {
    ServicioDePrueba s;
    const std::string admin = s.SesionAdmin();
    const int existente = s.Get("personajes").cuerpo["personajes"].at(0)["Id"];
    // Works on its own copy, so `base` stays valid for the next case. A field name that is not in
    // the form changes nothing, so a misspelt one would send a valid form.
    const auto cambiar = [](Campos campos, const std::string& campo, const std::string& valor) {
        for (auto& [nombre, contenido] : campos) {
            if (nombre == campo) contenido = valor;
        }
        return campos;
    };
    const Campos base = Personaje("Válido");
    Campos sinTipo = base;
    sinTipo.pop_back();
    // Each case spoils a single field, so the refusal can have only one cause. The control
    // character is written as two adjacent literals because in `\x01b` the `b` would be read as
    // another hexadecimal digit.
    const std::vector<std::pair<const char*, Campos>> casos = {
        {"nombre vacío", cambiar(base, "nombre", "   ")},
        {"nombre largo", cambiar(base, "nombre", std::string(101, 'x'))},
        {"historia vacía", cambiar(base, "historia", "")},
        {"historia larga", cambiar(base, "historia", std::string(20001, 'h'))},
        {"imagen con carpeta", cambiar(base, "imagen", "../telvarion.db")},
        {"imagen con barra", cambiar(base, "imagen", "sub/dibujo.png")},
        {"imagen oculta", cambiar(base, "imagen", ".secreta.png")},
        {"imagen con barra invertida", cambiar(base, "imagen", "a\\b.png")},
        {"modelo vacío", cambiar(base, "modelo", "")},
        {"tipo en minúsculas", cambiar(base, "tipo", "mito")},
        {"tipo desconocido", cambiar(base, "tipo", "Cuento")},
        {"nombre con control", cambiar(base, "nombre",
                                       std::string("a\x01"
                                                   "b"))},
        {"sin tipo", sinTipo},
    };
    // Comparing the whole list afterwards catches a character that was added as well as one that
    // was altered.
    const auto antes = s.Get("personajes").cuerpo;
    for (const auto& [porque, campos] : casos) {
        // The same forms go to creation and to editing, so both routes have to apply the same
        // rules.
        EXPECT_EQ(s.Post("admin/personajes", campos, admin).Status(), "DATOS_INVALIDOS") << porque;
        EXPECT_EQ(s.Post("admin/personajes/" + std::to_string(existente), Con("PUT", campos), admin).Status(),
                  "DATOS_INVALIDOS")
            << porque;
    }
    EXPECT_EQ(s.Get("personajes").cuerpo, antes) << "nothing changed";
}

TEST(Administracion, ListaDeVisitantesConUltimoAcceso) {
    ServicioDePrueba s;
    const std::string admin = s.SesionAdmin();
    EXPECT_TRUE(s.Get("admin/usuarios", admin).cuerpo["usuarios"].empty()) << "administrators are not visitors";

    s.NuevoVisitante("Primera", "primera@ejemplo.com");
    // The clock is moved by hand. An hour between the two visitors makes their order certain,
    // although the list shows times only to the minute.
    s.Reloj().Avanzar(3600);
    const std::string segunda = s.NuevoVisitante("Segunda", "segunda@ejemplo.com");
    // A registration that never got its code verified is no visit.
    Campos pendiente{{"Nombre", "Pendiente"}, {"Email", "pendiente@ejemplo.com"}, {"Contrasena", "Clave#2026"}};
    for (auto& l : s.LugarValido()) pendiente.push_back(l);
    ASSERT_EQ(s.Post("registro", pendiente).Status(), "OK");

    Contestacion lista = s.Get("admin/usuarios", admin);
    ASSERT_EQ(lista.Status(), "OK");
    // Four accounts exist by now, but the administrator and the unverified registration do not
    // count as visitors.
    ASSERT_EQ(lista.cuerpo["usuarios"].size(), 2u);
    EXPECT_EQ(lista.cuerpo["usuarios"][0]["nombre"], "Segunda") << "most recent first";
    EXPECT_EQ(lista.cuerpo["usuarios"][1]["nombre"], "Primera");
    const std::regex formato(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2})");
    for (const auto& u : lista.cuerpo["usuarios"]) {
        EXPECT_TRUE(std::regex_match(u["fecha_ultimo_acceso"].get<std::string>(), formato)) << u.dump();
    }

    // Using a session counts as an access.
    s.Reloj().Avanzar(7200);
    EXPECT_EQ(s.Post("login", {{"Email", "primera@ejemplo.com"}, {"Contrasena", "Visita#2026"}}).Status(), "OK");
    // The login has just put Primera on top. Two minutes later Segunda only uses her old session,
    // which must move her back up, and 120 seconds are enough for the two times to differ when
    // shown to the minute.
    s.Reloj().Avanzar(120);
    EXPECT_EQ(s.Get("progreso", segunda).Status(), "OK");
    lista = s.Get("admin/usuarios", admin);
    EXPECT_EQ(lista.cuerpo["usuarios"][0]["nombre"], "Segunda");
    EXPECT_NE(lista.cuerpo["usuarios"][0]["fecha_ultimo_acceso"], lista.cuerpo["usuarios"][1]["fecha_ultimo_acceso"]);
}

TEST(Administracion, UnVisitanteNoEntraALasRutasDeAdministrador) {
    ServicioDePrueba s;
    const std::string visitante = s.NuevoVisitante("Teo", "teo@ejemplo.com");
    const auto antes = s.Get("personajes").cuerpo;
    // A real id and valid forms leave the missing role as the only reason to refuse.
    const int id = antes["personajes"].at(0)["Id"];
    const std::vector<std::pair<std::string, Campos>> intentos = {
        {"admin/personajes", Personaje("Intruso")},
        {"admin/personajes/" + std::to_string(id), Con("PUT", Personaje("Intruso"))},
        {"admin/personajes/" + std::to_string(id), {{"_method", "DELETE"}}},
    };
    for (const auto& [ruta, campos] : intentos) {
        // Each attempt is made twice: with a visitor's session, which is known but not allowed
        // (403), and then with none, which is not authenticated.
        const Contestacion c = s.Post(ruta, campos, visitante);
        EXPECT_EQ(c.codigo, 403) << ruta;
        EXPECT_EQ(c.Status(), "SIN_PERMISO") << ruta;
        EXPECT_EQ(s.Post(ruta, campos).Status(), "NO_AUTENTICADO") << ruta;
    }
    EXPECT_EQ(s.Get("admin/usuarios", visitante).Status(), "SIN_PERMISO");
    EXPECT_EQ(s.Get("admin/usuarios").codigo, 401);
    // Compared after all six attempts, so a change that went through in spite of a refusal would
    // show here.
    EXPECT_EQ(s.Get("personajes").cuerpo, antes);
    EXPECT_EQ(s.Get("perfil", visitante).Status(), "OK") << "a refused attempt does not end the session";
}
