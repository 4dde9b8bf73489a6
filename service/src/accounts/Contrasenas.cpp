/*
 * Hashes and checks passwords with libsodium's self-describing hash strings, which carry their own
 * salt and limits, so an old hash still verifies after the configured cost changes. Hashing and
 * checking both take a turn from one shared semaphore before the slow call and give it back on
 * scope exit, exceptions included. The constructor prepares a fixed hash with the same cost, used
 * when there is no account to check against.
 */
#include "service/src/accounts/Contrasenas.h"

#include <sodium.h>

#include <algorithm>
#include <new>

namespace servicio {

namespace {

// Holds one of the bounded hashing turns for the length of a scope.
class Turno {
public:
    explicit Turno(std::counting_semaphore<1024>& turnos) : turnos_(turnos) { turnos_.acquire(); }
    ~Turno() { turnos_.release(); }
    Turno(const Turno&) = delete;
    Turno& operator=(const Turno&) = delete;

private:
    std::counting_semaphore<1024>& turnos_;
};

}  // namespace

// `simultaneos` is clamped to 1..1024: with 0 there would be no turn to take and the Cifrar call
// below would wait for ever, while more than 1024 exceeds the semaphore's declared maximum.
Contrasenas::Contrasenas(CosteHash coste, unsigned simultaneos)
    : operaciones_(coste == CosteHash::Interactivo ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN),
      memoria_(coste == CosteHash::Interactivo ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN),
      turnos_(static_cast<std::ptrdiff_t>(std::clamp(simultaneos, 1u, 1024u))) {
    // Has to run in the body: Cifrar takes a turn, and turnos_ is declared after hashFicticio_, so
    // it does not exist yet while that member is being initialised.
    hashFicticio_ = Cifrar("telvarion-ficticia");
}

std::string Contrasenas::Cifrar(std::string_view contrasena) const {
    char hash[crypto_pwhash_STRBYTES];
    Turno turno(turnos_);
    if (crypto_pwhash_str(hash, contrasena.data(), contrasena.size(), operaciones_, memoria_) != 0) {
        throw std::bad_alloc();  // libsodium's only failure here is running out of memory
    }
    return hash;
}

bool Contrasenas::Verificar(const std::string& hash, std::string_view contrasena) const {
    Turno turno(turnos_);
    return crypto_pwhash_str_verify(hash.c_str(), contrasena.data(), contrasena.size()) == 0;
}

void Contrasenas::VerificarFicticio(std::string_view contrasena) const {
    static_cast<void>(Verificar(hashFicticio_, contrasena));
}

}  // namespace servicio
