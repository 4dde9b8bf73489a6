/*
 * Keeps the settings in one file, read once on construction and written whole on demand. Loading
 * takes the file's bytes through SettingsDocument into `values_`; a missing, unreadable or
 * malformed file leaves that map empty, and the last two are also renamed when possible. Changes
 * made through the base class stay in memory until Save() encodes the map and hands it to
 * AtomicFile. Load failures are logged and not returned, so a caller sees only an empty store.
 */
#include "engine/settings/FileSettings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/SettingsDocument.h"

namespace engine {
namespace {

constexpr int MaxSameSecondSetAsides = 100;

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string UtcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A name next to `path` that nothing has yet; an earlier set-aside is never overwritten.
std::optional<std::filesystem::path> FreeSetAsideName(const std::filesystem::path& path) {
    // Within one second the base is the same: the first name is bare, the second ends in "-2", and
    // so on up to "-100", after which the search gives up.
    const std::string base = path.string() + ".corrupt-" + UtcTimestamp();
    for (int n = 1; n <= MaxSameSecondSetAsides; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat existing;
        // lstat counts a dangling link as a taken name. Only ENOENT proves a name free; another
        // error, such as EACCES, moves on to the next candidate.
        if (::lstat(candidate.c_str(), &existing) != 0 && errno == ENOENT) return candidate;
    }
    return std::nullopt;
}

// Like mkdir -p, but every folder it makes is private to the user.
bool MakePrivateFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // For "/home/u/.local" this tries "/", "/home", "/home/u" and so on. A part that exists
        // gives EEXIST and is accepted if it is a folder or a link to one, with its mode left
        // alone.
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        struct stat existing;
        if (errno != EEXIST || ::stat(partial.c_str(), &existing) != 0 || !S_ISDIR(existing.st_mode)) return false;
    }
    return true;
}

std::optional<std::filesystem::path> DataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is not valid for this variable and would depend on the working folder.
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute()) return std::filesystem::path(home) / ".local" / "share";
    return std::nullopt;
}

} // namespace

FileSettings::FileSettings(std::filesystem::path path) : path_(std::move(path)) { Load(); }

bool FileSettings::Save() {
    if (auto failure = AtomicFile::Replace(path_, SettingsDocument::Encode(values_))) {
        Log::Error("No se pudieron guardar los ajustes en " + Quoted(path_) + ": " + *failure);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> FileSettings::UserDataFolder() {
    std::optional<std::filesystem::path> dataHome = DataHome();
    if (!dataHome) {
        Log::Error("No hay carpeta de datos del usuario: ni XDG_DATA_HOME ni HOME son rutas absolutas");
        return std::nullopt;
    }
    std::filesystem::path folder = *dataHome / "telvarion";
    if (!MakePrivateFolders(folder)) {
        // Copied before the message is built, because the string work may overwrite errno.
        const int error = errno;
        Log::Error("No se pudo crear la carpeta de datos " + Quoted(folder) + ": " + std::strerror(error));
        return std::nullopt;
    }
    return folder;
}

void FileSettings::Load() {
    AtomicFile::RemoveLeftovers(path_);
    AtomicFile::ReadResult read = AtomicFile::Read(path_);
    if (read.status == AtomicFile::ReadStatus::Missing) return;
    if (read.status == AtomicFile::ReadStatus::Unreadable) return SetAside(read.problem);

    SettingsDocument::Decoded decoded = SettingsDocument::Decode(read.bytes);
    if (!decoded.values) return SetAside(decoded.problem);
    // Assigned only after the whole document has decoded, so a bad entry halfway leaves no partial
    // store.
    values_ = std::move(*decoded.values);
}

// `values_` stays empty whichever branch runs. Without a rename the old file is still at `path_`,
// and the next successful Save() replaces it.
void FileSettings::SetAside(const std::string& problem) {
    const std::string what = "Ajustes ilegibles en " + Quoted(path_) + " (" + problem + ")";
    std::optional<std::filesystem::path> aside = FreeSetAsideName(path_);
    if (!aside) {
        Log::Error(what + " y no queda un nombre libre para apartarlos; se empieza sin ajustes");
    } else if (::rename(path_.c_str(), aside->c_str()) != 0) {
        const int error = errno;
        Log::Error(what + " y no se pudieron apartar: " + std::strerror(error) + "; se empieza sin ajustes");
    } else {
        Log::Error(what + ": apartados en " + Quoted(*aside) + "; se empieza sin ajustes");
    }
}

} // namespace engine
