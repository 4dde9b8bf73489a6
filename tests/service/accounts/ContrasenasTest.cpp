// Password hashes: the stored form is libsodium's, in both directions and at both of the service's
// costs; anything else in the column is no hash; a pool worker's memory is reused, then given back.
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <string>
#include <thread>

#include "service/src/accounts/Contrasenas.h"
#include "service/src/accounts/HashCodificado.h"
#include "service/src/accounts/MemoriaHash.h"

using servicio::Contrasenas;
using servicio::CosteHash;
using servicio::HashCodificado;
using servicio::MemoriaHash;

namespace {

constexpr const char* kContrasena = "Clave#2026";

struct Coste {
    CosteHash coste;
    unsigned long long pasadas;
    std::size_t memoria;
    const char* parametros;
};

const Coste kCostes[] = {
    {CosteHash::Interactivo, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
     "$argon2id$v=19$m=65536,t=2,p=1$"},
    {CosteHash::Minimo, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN, "$argon2id$v=19$m=8,t=1,p=1$"},
};

std::string HashDeLibsodium(const Coste& coste, const char* contrasena = kContrasena) {
    char hash[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str(hash, contrasena, std::strlen(contrasena), coste.pasadas, coste.memoria), 0);
    return hash;
}

bool VerificaLibsodium(const std::string& hash, const char* contrasena = kContrasena) {
    return crypto_pwhash_str_verify(hash.c_str(), contrasena, std::strlen(contrasena)) == 0;
}

class ContrasenasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_GE(sodium_init(), 0); }
};

TEST_F(ContrasenasTest, LosHashesGuardadosYLosNuevosSonLosDeLibsodium) {
    for (const Coste& coste : kCostes) {
        SCOPED_TRACE(coste.parametros);
        const Contrasenas contrasenas(coste.coste);
        const std::string guardado = HashDeLibsodium(coste);
        EXPECT_TRUE(contrasenas.Verificar(guardado, kContrasena));
        EXPECT_FALSE(contrasenas.Verificar(guardado, "Clave#2027"));

        const std::string nuevo = contrasenas.Cifrar(kContrasena);
        EXPECT_TRUE(nuevo.starts_with(coste.parametros)) << nuevo;
        EXPECT_EQ(nuevo.size(), guardado.size());
        EXPECT_TRUE(VerificaLibsodium(nuevo));
        EXPECT_FALSE(VerificaLibsodium(nuevo, "Clave#2027"));
        // The same cost exactly: libsodium would not ask for it to be hashed again.
        EXPECT_EQ(crypto_pwhash_str_needs_rehash(nuevo.c_str(), coste.pasadas, coste.memoria), 0);
        EXPECT_NE(contrasenas.Cifrar(kContrasena), nuevo) << "each hash has its own salt";
    }
}

// Each case is a valid hash of kContrasena with one fault, refused as it is read, not merely
// for a key that does not match.
TEST_F(ContrasenasTest, LoQueNoEsUnHashNoVerificaNada) {
    const Contrasenas contrasenas(CosteHash::Minimo);
    const std::string bueno = HashDeLibsodium(kCostes[1]);
    ASSERT_TRUE(contrasenas.Verificar(bueno, kContrasena));
    const std::string cabecera = "$argon2id$v=19$";
    const std::size_t corte = bueno.rfind('$');
    const std::string sal = bueno.substr(bueno.rfind('$', corte - 1) + 1, corte - bueno.rfind('$', corte - 1) - 1);
    const std::string clave = bueno.substr(corte + 1);
    const auto con = [&](const std::string& parametros, const std::string& s = "", const std::string& c = "") {
        return cabecera + parametros + "$" + (s.empty() ? sal : s) + "$" + (c.empty() ? clave : c);
    };
    ASSERT_EQ(con("m=8,t=1,p=1"), bueno);
    const std::string casos[] = {
        "",
        "$argon2id$",
        cabecera,
        cabecera + "m=8,t=1,p=1",
        cabecera + "m=8,t=1,p=1$" + sal,
        cabecera + "m=8,t=1,p=1$" + sal + "$",
        "$argon2id$m=8,t=1,p=1$" + sal + "$" + clave,  // no version
        con("m=8,p=1"),
        con("t=1,p=1"),
        con("m=8,t=1"),
        "$argon2i$v=19$m=8,t=1,p=1$" + sal + "$" + clave,
        "$argon2d$v=19$m=8,t=1,p=1$" + sal + "$" + clave,
        "$scrypt$v=19$m=8,t=1,p=1$" + sal + "$" + clave,
        "$argon2id$v=16$m=8,t=1,p=1$" + sal + "$" + clave,
        con("m=4294967296,t=1,p=1"),
        con("m=99999999999999999999999,t=1,p=1"),
        con("m=4194304,t=1,p=1"),
        con("m=7,t=1,p=1"),
        con("m=0,t=1,p=1"),
        con("m=08,t=1,p=1"),
        con("m=+8,t=1,p=1"),
        con("m=-8,t=1,p=1"),
        con("m=,t=1,p=1"),
        con("m=8,t=4294967295,p=1"),
        con("m=8,t=1000,p=1"),
        con("m=8,t=0,p=1"),
        con("m=8,t=1,p=2"),
        con("m=8,t=1,p=1,x=1"),
        con("m=8,t=1,p=1", "*" + sal.substr(1)),
        con("m=8,t=1,p=1", sal + "=="),
        con("m=8,t=1,p=1", sal.substr(0, 20)),         // 15 bytes
        con("m=8,t=1,p=1", sal + "AAAA"),              // 19 bytes
        con("m=8,t=1,p=1", "", clave.substr(0, 42)),   // 31 bytes
        con("m=8,t=1,p=1", "", clave + "AAAA"),        // 35 bytes
        con("m=8,t=1,p=1", "", clave.substr(0, 41)),   // a length base64 cannot have
        con("m=8,t=1,p=1", "", clave.substr(0, 42) + "/"),  // bits past the last byte
        con("m=8,t=1,p=1", "", clave + "$"),
        con("m=8,t=1,p=1", "", clave + " "),
        con("m=8,t=1,p=1", "", clave.substr(0, 20) + "-" + clave.substr(21)),  // the URL alphabet
        con("m=8,t=1,p=1", "", clave.substr(0, 20) + std::string(1, '\0') + clave.substr(21)),
        con("m=8,t=1,p=1", "", clave.substr(0, 20) + "\xd5\x92\xb4\x94" + clave.substr(24)),  // not ASCII
        " " + bueno,
        "$ARGON2ID$v=19$m=8,t=1,p=1$" + sal + "$" + clave,
    };
    for (const std::string& caso : casos) {
        EXPECT_FALSE(HashCodificado::Leer(caso)) << caso;
        EXPECT_FALSE(contrasenas.Verificar(caso, kContrasena)) << caso;
    }
}

TEST_F(ContrasenasTest, UnTrabajadorGuardaSuMemoriaHastaQueDescansa) {
    const Contrasenas contrasenas(CosteHash::Interactivo);
    std::thread([&] {
        MemoriaHash memoria;
        ASSERT_EQ(MemoriaHash::DelHilo(), &memoria);
        std::string hashes[2];
        for (std::string& hash : hashes) hash = contrasenas.Cifrar(kContrasena);
        EXPECT_GE(memoria.Retenida(), crypto_pwhash_MEMLIMIT_INTERACTIVE);
        // Hashes on the memory the one before left behind are as sound as on fresh memory.
        for (const std::string& hash : hashes) {
            EXPECT_TRUE(contrasenas.Verificar(hash, kContrasena));
            EXPECT_FALSE(contrasenas.Verificar(hash, "Clave#2027"));
            EXPECT_TRUE(VerificaLibsodium(hash));
        }
        memoria.Descansar();
        EXPECT_EQ(memoria.Retenida(), 0u);
        EXPECT_TRUE(contrasenas.Verificar(hashes[0], kContrasena));
    }).join();
    // Off a pool each call's memory is its own and gone when it returns.
    EXPECT_EQ(MemoriaHash::DelHilo(), nullptr);
    EXPECT_TRUE(contrasenas.Verificar(contrasenas.Cifrar(kContrasena), kContrasena));
    EXPECT_EQ(MemoriaHash::DelHilo(), nullptr);
}

}  // namespace
