#include "engine/core/ProgramFiles.h"

#include <system_error>

namespace engine {

std::filesystem::path ProgramFiles::Find(const std::filesystem::path& buildFolder, const std::filesystem::path& inBuild,
                                         const std::filesystem::path& fromProgramFolder) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return inBuild;
    if (!buildFolder.empty()) {
        const std::filesystem::path inside = program.lexically_relative(buildFolder);
        if (!inside.empty() && *inside.begin() != "..") return inBuild;
    }
    return (program.parent_path() / fromProgramFolder).lexically_normal();
}

} // namespace engine
