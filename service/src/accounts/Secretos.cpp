/*
 * Makes the service's random secrets and the keyed fingerprints that stand for them, under a key
 * loaded from a file. CargarOCrear always tries to create the key first and reads the existing
 * file only when Crear finds one there. Fingerprints depend on that key, so replacing the file
 * makes every stored one stop matching.
 */
#include "service/src/accounts/Secretos.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "service/src/common/DescriptorArchivo.h"

namespace servicio {

namespace {

std::string Hex(const unsigned char* datos, std::size_t largo) {
    // sodium_bin2hex also writes a closing NUL, hence the extra byte that is dropped afterwards:
    // 32 bytes need 65 characters and leave 64.
    std::string texto(largo * 2 + 1, '\0');
    sodium_bin2hex(texto.data(), texto.size(), datos, largo);
    texto.pop_back();
    return texto;
}

// The message takes its reason from `errno`, so call it before anything else can change that
// value.
[[noreturn]] void FallarArchivo(const std::filesystem::path& archivo, const char* accion) {
    throw std::runtime_error(std::string("No se pudo ") + accion + " la clave " + archivo.string() + ": " +
                             std::strerror(errno));
}

}  // namespace

Secretos::Secretos(const std::array<unsigned char, kLargoClave>& clave) : clave_(clave) {}

Secretos Secretos::CargarOCrear(const std::filesystem::path& archivo) {
    if (auto creada = Crear(archivo)) return Secretos(*creada);
    std::array<unsigned char, kLargoClave> clave{};
    // O_NOFOLLOW makes the open fail if the key's name is a symbolic link.
    DescriptorArchivo existente(::open(archivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!existente.Valido()) FallarArchivo(archivo, "abrir");
    // A short read is an error rather than a key padded with zeros.
    if (::read(existente.Fd(), clave.data(), clave.size()) != static_cast<ssize_t>(clave.size())) {
        throw std::runtime_error("La clave " + archivo.string() + " está incompleta; bórrala para crear otra.");
    }
    return Secretos(clave);
}

std::optional<std::array<unsigned char, Secretos::kLargoClave>> Secretos::Crear(const std::filesystem::path& archivo) {
    // Written whole under a name of its own, then linked into place: instances starting together
    // on one folder never read a key half written, and all end up with the one that got there first.
    const auto temporal =
        archivo.parent_path() / ("." + archivo.filename().string() + "." + TokenNuevo().substr(0, 12));
    std::array<unsigned char, kLargoClave> clave{};
    randombytes_buf(clave.data(), clave.size());
    {
        // O_EXCL refuses a name already in use, and the 0600 mode carries over to the final name,
        // which links to the same file.
        DescriptorArchivo nuevo(::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!nuevo.Valido()) FallarArchivo(archivo, "crear");
        const bool escrita = ::write(nuevo.Fd(), clave.data(), clave.size()) == static_cast<ssize_t>(clave.size());
        // The bytes are flushed to disk before the file gets its final name, so that name is not
        // given to a key still unwritten.
        if (!escrita || ::fsync(nuevo.Fd()) != 0) {
            ::unlink(temporal.c_str());
            FallarArchivo(archivo, "escribir");
        }
    }
    // link fails when the target exists, where a rename would overwrite the key another instance
    // is already using.
    const bool enlazada = ::link(temporal.c_str(), archivo.c_str()) == 0;
    // Saved here because the unlink that follows may overwrite `errno`, which both the EEXIST test
    // and the error message need.
    const int error = errno;
    ::unlink(temporal.c_str());
    if (enlazada) return clave;
    errno = error;
    if (error != EEXIST) FallarArchivo(archivo, "crear");
    return std::nullopt;
}

std::string Secretos::TokenNuevo() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    const std::string token = Hex(bytes, sizeof bytes);
    sodium_memzero(bytes, sizeof bytes);
    return token;
}

std::string Secretos::CodigoNuevo() {
    char texto[8];
    // Leading zeros are kept, so a draw of 42 becomes "000042". randombytes_uniform avoids the
    // slight bias a plain remainder would give.
    std::snprintf(texto, sizeof texto, "%06u", static_cast<unsigned>(randombytes_uniform(1000000)));
    return texto;
}

// Accepts just the form TokenNuevo produces; upper-case digits are refused.
bool Secretos::EsTokenBienFormado(std::string_view token) {
    if (token.size() != 64) return false;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string Secretos::Huella(std::string_view proposito, std::string_view valor) const {
    unsigned char resultado[32];
    crypto_generichash_state estado;
    crypto_generichash_init(&estado, clave_.data(), clave_.size(), sizeof resultado);
    // The zero byte marks where the purpose ends. Without it, "registro:1" with "23" and
    // "registro:12" with "3" would hash the same bytes.
    const unsigned char separador = 0;
    crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(proposito.data()), proposito.size());
    crypto_generichash_update(&estado, &separador, 1);
    crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(valor.data()), valor.size());
    crypto_generichash_final(&estado, resultado, sizeof resultado);
    return Hex(resultado, sizeof resultado);
}

bool Secretos::Iguales(std::string_view a, std::string_view b) {
    // The sizes are compared first because sodium_memcmp reads `a.size()` bytes from both sides.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace servicio
