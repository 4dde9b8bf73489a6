#include "service/src/accounts/Contrasenas.h"

#include <sodium.h>

#include <new>

namespace servicio {

Contrasenas::Contrasenas(CosteHash coste)
    : operaciones_(coste == CosteHash::Interactivo ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN),
      memoria_(coste == CosteHash::Interactivo ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN) {
    hashFicticio_ = Cifrar("telvarion-ficticia");
}

std::string Contrasenas::Cifrar(std::string_view contrasena) const {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, contrasena.data(), contrasena.size(), operaciones_, memoria_) != 0) {
        throw std::bad_alloc();  // libsodium's only failure here is running out of memory
    }
    return hash;
}

bool Contrasenas::Verificar(const std::string& hash, std::string_view contrasena) const {
    return crypto_pwhash_str_verify(hash.c_str(), contrasena.data(), contrasena.size()) == 0;
}

void Contrasenas::VerificarFicticio(std::string_view contrasena) const {
    static_cast<void>(Verificar(hashFicticio_, contrasena));
}

}  // namespace servicio
