#pragma once

#include <string>
#include <string_view>

namespace servicio {

enum class CosteHash {
    Interactivo,  // libsodium's limits for online logins
    Minimo,       // for test suites only: fast, and worthless against an offline attack
};

// Argon2id password hashes. Each takes tens of megabytes and real time, so they run only on
// the service's hash pool, whose size bounds how many run at once.
class Contrasenas {
public:
    explicit Contrasenas(CosteHash coste);

    std::string Cifrar(std::string_view contrasena) const;
    bool Verificar(const std::string& hash, std::string_view contrasena) const;
    // Spends the same work as a real check, so an unknown e-mail answers as slowly as a
    // wrong password.
    void VerificarFicticio(std::string_view contrasena) const;

private:
    unsigned long long operaciones_;
    std::size_t memoria_;
    std::string hashFicticio_;
};

}  // namespace servicio
