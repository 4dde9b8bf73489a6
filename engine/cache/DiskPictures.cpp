/*
 * Keeps encoded pictures as files in one folder, within a limit on their total size, and drops the
 * least recently used first. A list ordered from newest to oldest use holds the records, an index
 * finds them by name, and a running total of bytes tells when to evict. The constructor rebuilds
 * all three from the folder, so the cache outlives the program. Each file carries its own name and
 * lengths, which are checked whenever it is read back.
 */
#include "engine/cache/DiskPictures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/picture/PictureDecoder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "TPIC1 ";
constexpr std::string_view kSuffix = ".pic";

// "TPIC1 <name length> <picture length>\n<name><picture>"
std::string Header(std::string_view name, size_t bytes) {
    return std::string(kMagic) + std::to_string(name.size()) + " " + std::to_string(bytes) + "\n";
}

struct Parsed {
    std::string name;
    std::string_view picture;
};

// The picture returned is a view into `file`, so the caller must keep those bytes while using it.
std::optional<Parsed> Parse(std::string_view file) {
    if (!file.starts_with(kMagic)) return std::nullopt;
    const size_t newline = file.find('\n');
    if (newline == std::string_view::npos) return std::nullopt;
    size_t nameLength = 0;
    size_t pictureLength = 0;
    const std::string numbers(file.substr(kMagic.size(), newline - kMagic.size()));
    if (std::sscanf(numbers.c_str(), "%zu %zu", &nameLength, &pictureLength) != 2) return std::nullopt;
    const std::string_view rest = file.substr(newline + 1);
    // Both lengths must account for the file exactly: after "TPIC1 3 5" and the newline, 8 bytes
    // must follow. Testing the name's length first keeps the subtraction from wrapping below zero.
    if (nameLength > rest.size() || rest.size() - nameLength != pictureLength) return std::nullopt;
    return Parsed{std::string(rest.substr(0, nameLength)), rest.substr(nameLength)};
}

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Unlike std::hash, this gives the same value in every build, as file names that outlive the run
// need.
uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

DiskPictures::DiskPictures(fs::path folder, size_t limit) : folder_(std::move(folder)), limit_(limit) {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) Log::Warning("No se pudo crear la carpeta de imágenes " + folder_.string() + ": " + error.message());
    Scan();
}

void DiskPictures::Scan() {
    struct Found {
        Entry entry;
        fs::file_time_type used;
    };
    std::vector<Found> found;
    std::error_code error;
    // If the folder cannot be read, the iterator starts at its end and the cache is simply empty.
    for (const auto& item : fs::directory_iterator(folder_, error)) {
        if (!item.is_regular_file(error) || item.path().extension() != kSuffix) continue;
        const auto bytes = ReadWhole(item.path());
        const auto parsed = bytes ? Parse(*bytes) : std::nullopt;
        if (!parsed || FileFor(parsed->name) != item.path()) {
            fs::remove(item.path(), error);  // cut short, or not ours to read back
            continue;
        }
        found.push_back({{parsed->name, item.path(), bytes->size()}, item.last_write_time(error)});
    }
    // Newest first, so that appending in this order leaves the least recently used at the back,
    // where Evict takes from.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.used > b.used; });
    for (Found& f : found) {
        bytes_ += f.entry.bytes;
        entries_.push_back(std::move(f.entry));
        index_[entries_.back().name] = std::prev(entries_.end());
    }
    // The folder may hold more than this run's limit allows.
    Evict();
}

fs::path DiskPictures::FileFor(const std::string& name) const {
    // Sixteen hex digits of the 64-bit hash and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(name)));
    return folder_ / (std::string(hex) + std::string(kSuffix));
}

std::shared_ptr<const Texture> DiskPictures::Find(const std::string& name) {
    const auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    const auto bytes = ReadWhole(it->second->file);
    const auto parsed = bytes ? Parse(*bytes) : std::nullopt;
    std::string problem = "el archivo no es una imagen guardada";
    std::shared_ptr<const Texture> picture;
    // The stored name is compared too, since two names could hash to the same file.
    if (parsed && parsed->name == name) picture = PictureDecoder::Decode(parsed->picture, problem);
    if (!picture) {
        Log::Warning("Imagen guardada ilegible, se descarta (" + it->second->file.string() + "): " + problem);
        std::error_code error;
        fs::remove(it->second->file, error);
        Forget(name);
        return nullptr;
    }
    // Splicing moves the record to the front without invalidating the iterator the index holds.
    entries_.splice(entries_.begin(), entries_, it->second);
    std::error_code error;
    // The file's time records its last use, which is how Scan restores the order in the next run.
    fs::last_write_time(entries_.front().file, fs::file_time_type::clock::now(), error);
    return picture;
}

bool DiskPictures::Store(const std::string& name, std::string_view encoded) {
    const fs::path file = FileFor(name);
    const std::string header = Header(name, encoded.size());
    // The size of the whole file, the same figure Scan takes from disk.
    const size_t bytes = header.size() + name.size() + encoded.size();
    // Refused before anything is touched, so an older picture under this name stays; storing it
    // would evict everything, itself included.
    if (bytes > limit_) return false;
    // A cache needs no sync: a file cut short by a crash reads as absent.
    fs::path temporary = file;
    // The extension becomes ".tmp", which Scan passes over, so a half-written file is not taken
    // for a picture.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << header << name;
        out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
        // Flushing here brings out write errors still waiting in the buffer, before the rename
        // replaces the old file.
        if (!out.flush()) {
            Log::Warning("No se pudo guardar la imagen " + file.string());
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        Log::Warning("No se pudo guardar la imagen " + file.string() + ": " + error.message());
        fs::remove(temporary, error);
        return false;
    }
    // Takes the replaced picture's size off the total before the new one is added, so a name is
    // not counted twice.
    Forget(name);
    entries_.push_front({name, file, bytes});
    index_[name] = entries_.begin();
    bytes_ += bytes;
    Evict();
    return true;
}

// Drops only the record and its bytes, not the file: when Store calls this, the path already holds
// the new picture.
void DiskPictures::Forget(const std::string& name) {
    const auto it = index_.find(name);
    if (it == index_.end()) return;
    bytes_ -= it->second->bytes;
    entries_.erase(it->second);
    index_.erase(it);
}

void DiskPictures::Evict() {
    // With a limit of 100 and sizes 40, 50 and 30 from newest to oldest, the total of 120 falls to
    // 90 once the 30 goes, and the loop stops.
    while (bytes_ > limit_ && !entries_.empty()) {
        std::error_code error;
        fs::remove(entries_.back().file, error);
        // Copied because Forget destroys the record that holds the name.
        const std::string oldest = entries_.back().name;
        Forget(oldest);
    }
}

} // namespace engine
