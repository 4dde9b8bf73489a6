#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace servicio {

// An Argon2id password hash in the text form stored accounts hold, the one libsodium's
// crypto_pwhash_str writes: "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>", salt and hash
// in unpadded standard base64.
struct HashCodificado {
    static constexpr std::size_t kBytesSal = 16;
    static constexpr std::size_t kBytesClave = 32;
    // Four times the production cost: room to raise it, while a damaged row cannot ask a worker
    // for gigabytes or minutes.
    static constexpr std::uint32_t kMemoriaMaxima = 4 * 65536;  // KiB
    static constexpr std::uint32_t kPasadasMaximas = 8;

    std::uint32_t memoria = 0;  // KiB
    std::uint32_t pasadas = 0;
    std::array<std::uint8_t, kBytesSal> sal{};
    std::array<std::uint8_t, kBytesClave> clave{};

    std::string Escribir() const;
    // Only the exact form above, with costs Argon2 accepts and this service would spend: anything
    // else is no hash at all.
    static std::optional<HashCodificado> Leer(std::string_view texto);
};

}  // namespace servicio
