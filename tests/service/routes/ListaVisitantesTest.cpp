// The administrators' visitor list, written in one pass from the rows: the same records, order,
// text escapes and dates as any JSON answer of the service.
#include <gtest/gtest.h>

#include "ServicioDePrueba.h"
#include "service/src/common/Fechas.h"

using prueba::ServicioDePrueba;

TEST(ListaVisitantes, MismosRegistrosYOrden) {
    ServicioDePrueba s;
    struct Visita {
        const char* nombre;
        const char* email;
        std::int64_t segundos;  // after the start, when the visitor last signed in
    };
    // Two visits inside one minute, one a year later, names that need escapes or are not ASCII.
    const Visita visitas[] = {
        {"Ana \"la\" María", "ana@ejemplo.com", 10},
        {"Barra\\invertida", "barra@ejemplo.com", 20},
        {"Ñandú 🐦 Ólafsdóttir", "nandu@ejemplo.com", 400},
        {"Zoe", "zoe@ejemplo.com", 365 * 24 * 3600},
    };
    const std::int64_t inicio = s.Reloj().Ahora();
    for (const Visita& v : visitas) {
        s.Reloj().Avanzar(inicio + v.segundos - s.Reloj().Ahora());
        s.NuevoVisitante(v.nombre, v.email);
    }
    // Registered but never verified: no visit.
    prueba::Campos alta{{"Nombre", "Nadie"}, {"Email", "nadie@ejemplo.com"}, {"Contrasena", "Nadie#2026"}};
    for (auto& l : s.LugarValido()) alta.push_back(l);
    ASSERT_EQ(s.Post("registro", alta).Status(), "OK");

    const auto lista = s.Get("admin/usuarios", s.SesionAdmin());
    ASSERT_EQ(lista.Status(), "OK") << lista.Mensaje();
    EXPECT_EQ(lista.Mensaje(), "Estos son los visitantes del parque.");
    const auto& usuarios = lista.cuerpo["usuarios"];
    ASSERT_EQ(usuarios.size(), std::size(visitas));
    for (std::size_t i = 0; i < std::size(visitas); ++i) {
        const Visita& v = visitas[std::size(visitas) - 1 - i];
        EXPECT_EQ(usuarios[i]["nombre"], v.nombre);
        EXPECT_EQ(usuarios[i]["fecha_ultimo_acceso"], servicio::Fechas::Legible(inicio + v.segundos)) << v.nombre;
        EXPECT_EQ(usuarios[i].size(), 2u);
    }
}
