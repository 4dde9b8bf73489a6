/*
 * Writes an Argon2id hash as text and parses such text back into costs, salt and key. Leer works
 * from the front: Quitar and Numero cut what they recognise off the view, and the first mismatch
 * ends the parse with nullopt. Each part has a single accepted spelling, so a text that Leer
 * accepts is the one Escribir would produce from the result.
 */
#include "service/src/accounts/HashCodificado.h"

#include <sodium.h>

#include <algorithm>

namespace servicio {

namespace {

constexpr std::string_view kCabecera = "$argon2id$v=19$";
constexpr int kVariante = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
constexpr std::uint32_t kMemoriaMinima = 8;  // KiB: Argon2's least with one lane

template <std::size_t N>
std::string Base64(const std::array<std::uint8_t, N>& bytes) {
    // The macro counts the closing zero that libsodium writes, so the buffer fits exactly: 16
    // bytes take 22 characters plus that zero.
    char texto[sodium_base64_ENCODED_LEN(N, kVariante)];
    return sodium_bin2base64(texto, sizeof texto, bytes.data(), N, kVariante);
}

// Consumes `prefijo` from the front of `texto`.
bool Quitar(std::string_view& texto, std::string_view prefijo) {
    if (!texto.starts_with(prefijo)) return false;
    texto.remove_prefix(prefijo.size());
    return true;
}

// A decimal in [minimo, maximo] without sign or leading zeros, consumed from the front.
std::optional<std::uint32_t> Numero(std::string_view& texto, std::uint32_t minimo, std::uint32_t maximo) {
    std::size_t cifras = 0;
    std::uint64_t valor = 0;
    // Stops once valor passes maximo, so a long run of digits cannot overflow the 64 bits. With
    // maximo 8, "123" stops at 12 and is refused below.
    while (cifras < texto.size() && texto[cifras] >= '0' && texto[cifras] <= '9' && valor <= maximo) {
        valor = valor * 10 + static_cast<std::uint64_t>(texto[cifras++] - '0');
    }
    // The test for no digits comes first, which keeps texto[0] from being read on an empty view. A
    // lone "0" passes the leading-zero test, "08" does not.
    if (cifras == 0 || (texto[0] == '0' && cifras > 1) || valor < minimo || valor > maximo) return std::nullopt;
    texto.remove_prefix(cifras);
    return static_cast<std::uint32_t>(valor);
}

bool EsBase64(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Exactly N bytes of canonical unpadded base64. The alphabet is checked here: libsodium's decoder
// reads some bytes above 127 as base64 digits.
template <std::size_t N>
bool Bytes(std::string_view base64, std::array<std::uint8_t, N>& bytes) {
    std::size_t leidos = 0;
    // The decoder fails on text too long for N bytes but accepts shorter text, so the count is
    // compared as well: for a 16-byte salt, 20 characters decode cleanly to 15 bytes and are
    // refused.
    return std::all_of(base64.begin(), base64.end(), EsBase64) &&
           sodium_base642bin(bytes.data(), N, base64.data(), base64.size(), nullptr, &leidos, nullptr, kVariante) ==
               0 &&
           leidos == N;
}

}  // namespace

std::string HashCodificado::Escribir() const {
    return std::string(kCabecera) + "m=" + std::to_string(memoria) + ",t=" + std::to_string(pasadas) + ",p=1$" +
           Base64(sal) + "$" + Base64(clave);
}

std::optional<HashCodificado> HashCodificado::Leer(std::string_view texto) {
    HashCodificado hash;
    if (!Quitar(texto, kCabecera) || !Quitar(texto, "m=")) return std::nullopt;
    const auto memoria = Numero(texto, kMemoriaMinima, kMemoriaMaxima);
    if (!memoria || !Quitar(texto, ",t=")) return std::nullopt;
    const auto pasadas = Numero(texto, 1, kPasadasMaximas);
    if (!pasadas || !Quitar(texto, ",p=1$")) return std::nullopt;
    // Base64 has no "$", so the first one ends the salt. A further one would fall into the key
    // part and fail its alphabet check.
    const std::size_t separador = texto.find('$');
    if (separador == std::string_view::npos || !Bytes(texto.substr(0, separador), hash.sal) ||
        !Bytes(texto.substr(separador + 1), hash.clave)) {
        return std::nullopt;
    }
    hash.memoria = *memoria;
    hash.pasadas = *pasadas;
    return hash;
}

}  // namespace servicio
