/*
 * Turns the bytes of a WAVE file into a Sound and back. Read loads the whole file, walks its
 * chunks and returns at the first data chunk, which must come after a format chunk; its failures
 * go through Refuse, which logs the reason and returns nothing. Write builds the complete file in
 * memory before it touches the disk.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Reads little-endian, lowest byte first. The casts through unsigned char keep bytes from 0x80 up
// from being sign-extended into the higher bits. The caller must make sure that four bytes are
// there.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}
void Put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

std::optional<Sound> Refuse(const std::filesystem::path& path, const char* why) {
    Log::Error("No se pudo leer el sonido " + path.string() + ": " + why);
    return std::nullopt;
}

} // namespace

std::optional<Sound> WavFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse(path, "no se puede abrir");
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return Refuse(path, "no es un archivo WAVE");

    Sound sound;
    sound.name = path.filename().string();
    bool haveFormat = false;
    // Chunks: a four-letter id, a 32-bit size, the body padded to an even length.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = U32(b, at + 4);
        const size_t body = at + 8;
        // Compares with the bytes that are left, because body + size could wrap around where
        // size_t has 32 bits. The loop condition keeps the subtraction from going below zero.
        if (size > b.size() - body) return Refuse(path, "bloque truncado");
        if (id == "fmt ") {
            // The fields read below end with the bit depth at offset 14, so 16 bytes are enough;
            // anything after them is ignored.
            if (size < 16) return Refuse(path, "formato incompleto");
            const uint16_t encoding = U16(b, body);
            sound.channels = U16(b, body + 2);
            // A rate too large for int becomes negative here and is refused by the check below.
            sound.sampleRate = static_cast<int>(U32(b, body + 4));
            const uint16_t bits = U16(b, body + 14);
            if (encoding != 1 || bits != 16 || sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0)
                return Refuse(path, "solo se admite PCM de 16 bits, mono o estéreo");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Refuse(path, "datos antes del formato");
            // An odd last byte is dropped: 7 bytes give 3 samples.
            sound.samples.resize(size / 2);
            std::memcpy(sound.samples.data(), b.data() + body, sound.samples.size() * 2);
            return sound;
        }
        // Steps over the padding byte of an odd chunk: a body of 5 bytes at 20 puts the next chunk
        // at 26.
        at = body + size + (size & 1);
    }
    return Refuse(path, "no tiene datos");
}

bool WavFile::Write(const std::filesystem::path& path, const Sound& sound) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<uint16_t>(sound.channels);
    std::string b = "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples. 100 samples give 236.
    Put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, static_cast<uint32_t>(sound.sampleRate));
    // Bytes per second, followed by bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Put32(b, static_cast<uint32_t>(sound.sampleRate) * channels * 2);
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    b += "data";
    Put32(b, dataBytes);
    // WAVE is little-endian, as is every machine this runs on.
    b.append(reinterpret_cast<const char*>(sound.samples.data()), dataBytes);

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner scope closes the file before it is renamed. The flush is checked here because
        // closing in the destructor reports no error.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(b.data(), static_cast<std::streamsize>(b.size())) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace engine
