#include "tools/conformance/Identidades.h"

#include <algorithm>

namespace {

constexpr const char* kDominioSinBase = "example.com";
constexpr char kMinusculas[] = "abcdefghijkmnpqrstuvwxyz";
constexpr char kMayusculas[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";

}  // namespace

Identidades::Identidades(const std::string& correoBase) : azar_(std::random_device{}()) {
    // Letters only: digits in an address could be taken for the code of a message sent to it.
    std::string marca;
    for (int i = 0; i < 6; ++i) marca += kMinusculas[azar_() % (sizeof kMinusculas - 1)];
    prefijo_ = "conformidad-" + marca;
    etiquetaNombre_ = "Conformidad " + marca;
    const size_t arroba = correoBase.rfind('@');
    if (arroba == std::string::npos || arroba == 0) {
        local_ = "visitante";
        dominio_ = kDominioSinBase;
    } else {
        // An address that already has a tag keeps only its mailbox part.
        local_ = correoBase.substr(0, std::min(arroba, correoBase.find('+')));
        dominio_ = correoBase.substr(arroba + 1);
    }
}

std::string Identidades::Nombre(const std::string& quien) const { return etiquetaNombre_ + " " + quien; }

std::string Identidades::Correo(const std::string& quien) const {
    return local_ + "+" + prefijo_ + "-" + quien + "@" + dominio_;
}

std::string Identidades::Contrasena() {
    auto uno = [this](const char* de, size_t n) { return de[azar_() % n]; };
    std::string c;
    c += uno(kMayusculas, sizeof kMayusculas - 1);
    for (int i = 0; i < 4; ++i) c += uno(kMinusculas, sizeof kMinusculas - 1);
    c += '#';
    for (int i = 0; i < 3; ++i) c += static_cast<char>('0' + azar_() % 10);
    return c;  // 9 ASCII characters: upper, lower, digit and symbol
}

bool Identidades::EsNuestro(const std::string& texto) const {
    return texto.find(prefijo_) != std::string::npos || texto.find(etiquetaNombre_) != std::string::npos;
}
