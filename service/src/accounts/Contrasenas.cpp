/*
 * Turns passwords into encoded Argon2id strings and checks passwords against them. Both directions
 * fill a HashCodificado with a salt and costs and let Derivar write the key into it; Cifrar then
 * encodes the result, while Verificar compares it with the stored key. The constructor hashes a
 * fixed password, and that hash stands in when there is no account to check against.
 */
#include "service/src/accounts/Contrasenas.h"

#include <argon2.h>
#include <sodium.h>

#include <new>
#include <optional>

#include "service/src/accounts/HashCodificado.h"
#include "service/src/accounts/MemoriaHash.h"

namespace servicio {

namespace {

// Argon2id with one lane on this thread's MemoriaHash, or, off a hash pool, on memory of this
// call's own that is freed as it returns.
bool Derivar(HashCodificado& hash, std::string_view contrasena) {
    // Keeps the length within Argon2's 32-bit field, so the cast below cannot cut it.
    if (contrasena.size() > ARGON2_MAX_PWD_LENGTH) return false;
    // Argon2 hands its allocation callbacks no object of ours, so this one is not passed along; it
    // is declared out here to outlive the argon2_ctx call.
    std::optional<MemoriaHash> propia;
    if (!MemoriaHash::DelHilo()) propia.emplace();
    argon2_context c{};
    c.out = hash.clave.data();
    c.outlen = static_cast<std::uint32_t>(hash.clave.size());
    c.pwd = reinterpret_cast<std::uint8_t*>(const_cast<char*>(contrasena.data()));  // read only
    c.pwdlen = static_cast<std::uint32_t>(contrasena.size());
    c.salt = hash.sal.data();
    c.saltlen = static_cast<std::uint32_t>(hash.sal.size());
    c.t_cost = hash.pasadas;
    c.m_cost = hash.memoria;
    c.lanes = 1;
    c.threads = 1;
    c.version = ARGON2_VERSION_13;
    c.allocate_cbk = MemoriaHash::Reservar;
    c.free_cbk = MemoriaHash::Soltar;
    c.flags = ARGON2_DEFAULT_FLAGS;
    return argon2_ctx(&c, Argon2_id) == ARGON2_OK;
}

}  // namespace

// libsodium states its memory limits in bytes and Argon2 counts KiB, hence the division: 67108864
// bytes become 65536.
Contrasenas::Contrasenas(CosteHash coste)
    : pasadas_(static_cast<std::uint32_t>(coste == CosteHash::Interactivo ? crypto_pwhash_OPSLIMIT_INTERACTIVE
                                                                          : crypto_pwhash_OPSLIMIT_MIN)),
      memoria_(static_cast<std::uint32_t>(
          (coste == CosteHash::Interactivo ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN) / 1024)) {
    // Must come after both costs are set, because Cifrar reads them.
    hashFicticio_ = Cifrar("telvarion-ficticia");
}

std::string Contrasenas::Cifrar(std::string_view contrasena) const {
    HashCodificado hash;
    hash.memoria = memoria_;
    hash.pasadas = pasadas_;
    // A fresh salt for each call makes two hashes of the same password differ.
    randombytes_buf(hash.sal.data(), hash.sal.size());
    // With valid costs and lengths the only failure left is running out of memory.
    if (!Derivar(hash, contrasena)) throw std::bad_alloc();
    return hash.Escribir();
}

bool Contrasenas::Verificar(const std::string& hash, std::string_view contrasena) const {
    const std::optional<HashCodificado> guardado = HashCodificado::Leer(hash);
    if (!guardado) return false;
    // The copy brings the stored salt and costs, not this object's, so a hash written at other
    // costs still verifies. Derivar overwrites only clave, and guardado keeps the key to compare
    // with.
    HashCodificado calculado = *guardado;
    const bool igual = Derivar(calculado, contrasena) &&
                       sodium_memcmp(calculado.clave.data(), guardado->clave.data(), calculado.clave.size()) == 0;
    sodium_memzero(calculado.clave.data(), calculado.clave.size());
    return igual;
}

void Contrasenas::VerificarFicticio(std::string_view contrasena) const {
    static_cast<void>(Verificar(hashFicticio_, contrasena));
}

}  // namespace servicio
