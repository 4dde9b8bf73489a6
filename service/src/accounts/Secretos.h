#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace servicio {

// Random secrets and the keyed fingerprints under which they are stored. Tokens, codes and
// permits never reach the database in the clear; the key lives in its own file (mode 0600)
// beside the database, so a copy of the database alone cannot test six-digit codes offline.
class Secretos {
public:
    static constexpr std::size_t kLargoClave = 32;

    explicit Secretos(const std::array<unsigned char, kLargoClave>& clave);
    // Reads the key file, creating it with a fresh random key the first time.
    static Secretos CargarOCrear(const std::filesystem::path& archivo);

    // 256 random bits as 64 lower-case hexadecimal digits (session tokens, recovery permits).
    static std::string TokenNuevo();
    // Six random decimal digits, uniformly drawn.
    static std::string CodigoNuevo();
    static bool EsTokenBienFormado(std::string_view token);

    // Hexadecimal keyed BLAKE2b-256 of `valor`, bound to `proposito` so a fingerprint made
    // for one use never matches in another.
    std::string Huella(std::string_view proposito, std::string_view valor) const;
    // Constant-time comparison of two fingerprints.
    static bool Iguales(std::string_view a, std::string_view b);

private:
    // A fresh key now in `archivo`, or nullopt when the file was already there.
    static std::optional<std::array<unsigned char, kLargoClave>> Crear(const std::filesystem::path& archivo);

    std::array<unsigned char, kLargoClave> clave_;
};

}  // namespace servicio
