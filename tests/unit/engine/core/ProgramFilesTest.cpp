// Where a program finds what it came with: in the build folder it runs from, or installed beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ProgramFiles.h"

using engine::ProgramFiles;

namespace {

namespace fs = std::filesystem;

TEST(ProgramFilesTest, TheBuildsFilesInsideItsBuildFolderTheInstalledOnesAnywhereElse) {
    // On Linux this link names the running executable, so the cases are built around wherever the
    // test binary really lies.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    const fs::path folder = program.parent_path();
    struct Case {
        const char* name;
        fs::path buildFolder;
        fs::path expected;
    };
    // The installed path is relative to the program's folder: from /b/tests, ../share/x becomes
    // /b/share/x. lexically_normal works on the text alone, so none of these folders has to exist.
    const Case cases[] = {
        {"run from its build folder", folder.parent_path(), "/fuente/assets"},
        {"its own folder is inside too", folder, "/fuente/assets"},
        {"another build folder", folder.parent_path() / "otra", (folder / "../share/telvarion").lexically_normal()},
        {"a folder whose name starts the same", folder.string() + "x", (folder / "../share/telvarion").lexically_normal()},
        {"no build folder: installed", "", (folder / "../share/telvarion").lexically_normal()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramFiles::Find(c.buildFolder, "/fuente/assets", "../share/telvarion"), c.expected) << c.name;
    }
}

} // namespace
