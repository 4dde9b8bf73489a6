/*
 * Reads small files whole and replaces them through a temporary file in the same folder. Replace()
 * writes, syncs, closes, renames and then syncs the folder, in that order, so the target's name
 * never points at half-written data. Failures come back as text built from errno.
 * RemoveLeftovers() recognises abandoned temporaries by the naming that Replace() uses, so the two
 * must change together.
 */
#include "engine/settings/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/settings/UniqueFd.h"

namespace engine {
namespace {

constexpr std::string_view TempSuffix = ".tmp-";
// mkostemp requires the name to end in six X characters and overwrites them in place.
constexpr std::string_view TempPattern = "XXXXXX";

// Reads errno, so call it straight after the failing step, before another call can change it.
std::string ErrnoText(std::string_view step) { return std::string(step) + ": " + std::strerror(errno); }

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which cannot be opened as a folder; "." stands
    // for the same place.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // write() may accept part of the data: after 4096 of 10000 bytes, the loop goes on with
        // the remaining 5904.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    // A rename is recorded in the folder, so it is the folder's own descriptor that needs the
    // fsync.
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && ::fsync(fd.Get()) == 0;
}

} // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        // A file that does not exist is reported apart from one that cannot be opened, so callers
        // can tell a first start from a real failure.
        if (errno == ENOENT) return {ReadStatus::Missing, {}, {}};
        return {ReadStatus::Unreadable, {}, ErrnoText("no se pudo abrir")};
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {ReadStatus::Unreadable, {}, ErrnoText("no se pudo leer")};
        // Zero bytes means end of file, so an empty file counts as Read with empty content.
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return {ReadStatus::Read, std::move(bytes), {}};
}

std::optional<std::string> AtomicFile::Replace(const std::filesystem::path& path, std::string_view bytes) {
    std::string temp = path.string();
    temp.append(TempSuffix).append(TempPattern);
    // A fresh name each time, created by its owner with mode 0600 from the start: the content is
    // never readable by others, not even for the moment between create and a chmod.
    UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) return ErrnoText("no se pudo crear el archivo temporal");

    // The message is passed in already built, so the unlink cannot disturb the errno it describes.
    auto fail = [&temp](std::string problem) {
        ::unlink(temp.c_str());
        return problem;
    };
    if (!WriteAll(fd.Get(), bytes)) return fail(ErrnoText("no se pudo escribir"));
    // Synced before the rename; otherwise a power cut could leave the new name on content that
    // never reached the disk.
    if (::fsync(fd.Get()) != 0) return fail(ErrnoText("no se pudo sincronizar el archivo"));
    // Closed explicitly because an error reported by close would be lost in a destructor.
    if (!fd.Close()) return fail(ErrnoText("no se pudo cerrar el archivo"));
    // Both names are in one folder, so the rename stays within a file system and swaps the content
    // in one step.
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(ErrnoText("no se pudo renombrar"));
    // Without this the rename itself may be lost in a power cut, bringing back the old content.
    if (!SyncFolder(FolderOf(path))) return ErrnoText("renombrado, pero no se pudo sincronizar la carpeta");
    return std::nullopt;
}

// Must not run while a Replace() of the same path is under way, because that write's temporary
// file matches too.
void AtomicFile::RemoveLeftovers(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(TempSuffix);
    std::error_code error;
    std::filesystem::directory_iterator it(FolderOf(path), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // For "save.json" the prefix "save.json.tmp-" has 14 characters, so a match has exactly
        // 20. The length test spares longer names that merely start the same way.
        bool ours = name.size() == prefix.size() + TempPattern.size() && name.starts_with(prefix);
        std::error_code ignored; // a leftover that stays is harmless: it is tried again next start
        if (ours && it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace engine
