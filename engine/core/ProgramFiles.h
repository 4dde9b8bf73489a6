#pragma once

#include <filesystem>

namespace engine {

// Where the running program finds the files it came with: a program inside the build folder it
// was built in uses them where the build left them; anywhere else it was installed, and they are
// in the installed layout, found from the program's own folder (so a package may move the prefix).
class ProgramFiles {
public:
    ProgramFiles() = delete;

    // `inBuild` when the program runs from inside `buildFolder`, else `fromProgramFolder` taken
    // from the folder of the program's executable.
    static std::filesystem::path Find(const std::filesystem::path& buildFolder, const std::filesystem::path& inBuild,
                                      const std::filesystem::path& fromProgramFolder);
};

} // namespace engine
