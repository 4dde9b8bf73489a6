#pragma once

#include <semaphore>
#include <string>
#include <string_view>

namespace servicio {

enum class CosteHash {
    Interactivo,  // libsodium's limits for online logins
    Minimo,       // for test suites only: fast, and worthless against an offline attack
};

// Argon2id password hashes. Each hash takes tens of megabytes, so only a bounded number run
// at once: a burst of logins queues instead of exhausting the machine's memory.
class Contrasenas {
public:
    Contrasenas(CosteHash coste, unsigned simultaneos);

    std::string Cifrar(std::string_view contrasena) const;
    bool Verificar(const std::string& hash, std::string_view contrasena) const;
    // Spends the same work as a real check, so an unknown e-mail answers as slowly as a
    // wrong password.
    void VerificarFicticio(std::string_view contrasena) const;

private:
    unsigned long long operaciones_;
    std::size_t memoria_;
    std::string hashFicticio_;
    mutable std::counting_semaphore<1024> turnos_;
};

}  // namespace servicio
