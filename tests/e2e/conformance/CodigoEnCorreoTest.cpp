// How the tool finds a code in a mailed message: the first six digits standing alone in the
// body, never digits that are part of an address, a host or a longer number.
#include <gtest/gtest.h>

#include <string>

#include "tools/conformance/Buzon.h"

namespace {

std::string Mensaje(const std::string& para, const std::string& cuerpo) {
    return "From: Telvarion <no-responder@parque.org>\r\nTo: " + para + "\r\nSubject: Tu código 999999\r\n\r\n" + cuerpo;
}

TEST(CodigoEnCorreo, ElCodigoEsElPrimerNumeroDeSeisCifrasSueltoDelCuerpo) {
    struct Caso {
        const char* cuerpo;
        const char* codigo;
    };
    const Caso casos[] = {
        {"Escribe este código en la aplicación:\n\n    482913\n\nVence en 10 minutos.", "482913"},
        {"Tu código es 482913.", "482913"},
        {"Hola visitante+conformidad-123456-a@parque.org, tu código es 482913.", "482913"},
        {"Entra en app123456.parque.org y escribe 482913", "482913"},
        {"Pedido 1234567 y 12345: nada de seis cifras sueltas", ""},
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(Buzon::CodigoDe(Mensaje("a@parque.org", c.cuerpo)), c.codigo) << c.cuerpo;
}

TEST(CodigoEnCorreo, ElDestinatarioSeReconoceSoloOConNombreYSinDistinguirMayusculas) {
    EXPECT_TRUE(Buzon::EsPara(Mensaje("admin+conformidad-xkqbtf-a@parque.org", "x"), "admin+conformidad-xkqbtf-a@parque.org"));
    EXPECT_TRUE(Buzon::EsPara(Mensaje("Visitante <Admin+X-a@Parque.org>", "x"), "admin+x-a@parque.org"));
    EXPECT_FALSE(Buzon::EsPara(Mensaje("otroadmin+x-a@parque.org", "x"), "admin+x-a@parque.org"));
    EXPECT_FALSE(Buzon::EsPara(Mensaje("otro@parque.org", "To: admin+x-a@parque.org"), "admin+x-a@parque.org"));
}

}  // namespace
