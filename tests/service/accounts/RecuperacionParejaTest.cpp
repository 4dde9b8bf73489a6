// "recuperar/validar" does the same work for every address: known with a live code, known
// without one, and unknown.
#include <gtest/gtest.h>

#include "Almacen.h"
#include "ServicioDePrueba.h"

using prueba::ServicioDePrueba;

TEST(RecuperacionPareja, ValidarEscribeLoMismoParaCualquierCorreo) {
    ServicioDePrueba s;
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    s.NuevoVisitante("Cami", "cami@ejemplo.com");
    ASSERT_EQ(s.Post("recuperar/enviar", {{"email", "cami@ejemplo.com"}}).Status(), "OK");
    auto base = prueba::Almacen(s);
    const std::int64_t antes = prueba::Filas(*base, "pedidos_recuperacion");
    for (const char* email : {"rita@ejemplo.com", "cami@ejemplo.com", "nadie@ejemplo.com"}) {
        const auto c = s.Post("recuperar/validar", {{"email", email}, {"codigo", "123456"}});
        EXPECT_EQ(c.Status(), "CODIGO_INVALIDO") << email;
    }
    // One request row for each of the three, whatever the address held.
    EXPECT_EQ(prueba::Filas(*base, "pedidos_recuperacion"), antes + 2) << "cami's row was there already";
}
