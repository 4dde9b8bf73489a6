#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace servicio {

enum class CosteHash {
    Interactivo,  // libsodium's limits for online logins
    Minimo,       // for test suites only: fast, and worthless against an offline attack
};

// Argon2id password hashes, in the form and at the costs of libsodium's crypto_pwhash_str, which
// made the hashes stored databases hold. Each takes tens of megabytes and real time, so they run
// on the service's hash pool, whose size bounds how many run at once and whose workers keep that
// memory between hashes (MemoriaHash); a call on any other thread takes memory for itself alone.
class Contrasenas {
public:
    explicit Contrasenas(CosteHash coste);

    std::string Cifrar(std::string_view contrasena) const;
    // False for a wrong password and for anything that is not a hash this service could have
    // written (HashCodificado::Leer); the comparison takes the same time wherever they differ.
    bool Verificar(const std::string& hash, std::string_view contrasena) const;
    // Spends the same work as a real check, so an unknown e-mail answers as slowly as a
    // wrong password.
    void VerificarFicticio(std::string_view contrasena) const;

private:
    std::uint32_t pasadas_;
    std::uint32_t memoria_;  // KiB
    std::string hashFicticio_;
};

}  // namespace servicio
