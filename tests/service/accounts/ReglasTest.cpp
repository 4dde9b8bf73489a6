// The field rules and the form decoder, case by case.
#include <gtest/gtest.h>

#include "CasosContrasena.h"
#include "service/src/accounts/Reglas.h"
#include "service/src/http/Formulario.h"

using servicio::Formulario;
using servicio::Reglas;

TEST(Reglas, Correos) {
    for (const char* bueno :
         {"a@b.co", "nombre.apellido+parque@sub.ejemplo.com", "x'or'1'='1@ejemplo.com", "A_B-9@x-y.org"}) {
        EXPECT_TRUE(Reglas::EsCorreoValido(bueno)) << bueno;
    }
    for (const char* malo : {"", "a@b", "@b.co", "a@.co", "a@b.", "a..b@c.co", ".a@b.co", "a@b..co", "a b@c.co",
                             "a@b@c.co", "ñ@b.co", "a@-b.co", "a@b.co\r\nBcc: x@y.z", "a<b>@c.co"}) {
        EXPECT_FALSE(Reglas::EsCorreoValido(malo)) << malo;
    }
}

TEST(Reglas, Contrasenas) {
    for (const char* buena : {"Clave#2026", "Ñandú 2026", "aB3$aB3$aB3$", "Árbol-1x"}) {
        EXPECT_TRUE(Reglas::EsContrasenaValida(buena)) << buena;
    }
    for (const char* mala : {"Cl#1", "clave#2026", "CLAVE#2026", "Clave#abcd", "Clave2026", "Clave#2026abc", ""}) {
        EXPECT_FALSE(Reglas::EsContrasenaValida(mala)) << mala;
    }
    // Twelve UTF-16 units is the limit, not twelve bytes.
    EXPECT_TRUE(Reglas::EsContrasenaValida("ñañaÑAÑA#123"));
}

TEST(Reglas, CadaFormularioConSuReglaDeContrasena) {
    for (const auto& caso : prueba::CasosContrasena()) {
        EXPECT_EQ(Reglas::EsContrasenaValida(caso.contrasena), caso.registro) << caso.contrasena;
        EXPECT_EQ(Reglas::EsContrasenaValidaPerfil(caso.contrasena), caso.perfil) << caso.contrasena;
    }
}

TEST(Reglas, NombresDeArchivo) {
    for (const char* bueno : {"Patasola.png", "La Llorona.jpg", "río_2.webp"})
        EXPECT_TRUE(Reglas::EsNombreArchivo(bueno)) << bueno;
    for (const char* malo : {"", ".", "..", "../a.png", "a/b.png", "a\\b.png", ".oculto", "a..png", "a\nb.png"}) {
        EXPECT_FALSE(Reglas::EsNombreArchivo(malo)) << malo;
    }
    EXPECT_FALSE(Reglas::EsNombreArchivo(std::string("a\0b.png", 7)));
}

TEST(Formulario, Decodifica) {
    const auto f = Formulario::Leer("Email=ana%40x.co&Nombre=Ana+Mar%C3%ADa&vacio=&solo&&Contrasena=a%2Bb%26c");
    ASSERT_TRUE(f);
    EXPECT_EQ(*f->Campo("Email"), "ana@x.co");
    EXPECT_EQ(*f->Campo("Nombre"), "Ana María");
    EXPECT_EQ(*f->Campo("vacio"), "");
    EXPECT_EQ(*f->Campo("solo"), "");
    EXPECT_EQ(*f->Campo("Contrasena"), "a+b&c");
    EXPECT_EQ(f->Campo("Otro"), nullptr);
    for (const char* roto : {"a=%", "a=%4", "a=%G0", "a=%C3", "a=%00", "a=1&a=2", "=sin-nombre", "a=%ED%A0%80"}) {
        EXPECT_FALSE(Formulario::Leer(roto)) << roto;
    }
}
