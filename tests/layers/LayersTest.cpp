// The layers hold: no include crosses a forbidden layer, and the app's folders include one
// another one way only. The checks themselves are tried on a small tree written by the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IncludeRules.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each crossing adds its own non-fatal failure, so one run lists them together; with none, the
// loop body never runs and the test passes.
TEST(LayersTest, NoIncludeOfTheTreeCrossesAForbiddenLayer) {
    for (const layers::Crossing& c : layers::ForbiddenIncludes(TELVARION_SOURCE_DIR))
        ADD_FAILURE() << c.file << ":" << c.line << " incluye " << c.included << " (" << c.reached << ")";
}

TEST(LayersTest, TheAppFoldersIncludeOneAnotherOneWay) {
    EXPECT_THAT(layers::AppFolderCycle(TELVARION_SOURCE_DIR), IsEmpty());
}

// A scratch tree under the test output, emptied for each test.
class ScratchTree : public ::testing::Test {
protected:
    // The running test's name picks the folder, which is emptied on the way in because files left
    // by an earlier run would be scanned as sources. The four headers must exist on disk: Resolve
    // drops an angle include it can't find under the root, so <app/api/Api.h> would otherwise
    // reach nothing.
    ScratchTree() : root(fs::path(TELVARION_TEST_OUTPUT_DIR) / "layers" / Name()) {
        fs::remove_all(root);
        Write("engine/core/Object.h", "");
        Write("app/api/Api.h", "");
        Write("desktop/Program.h", "");
        Write("service/src/Service.h", "");
    }

    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // Writing to an existing file replaces its text, which the cycle test relies on. The unnamed
    // stream closes at the end of its statement, so the checks read complete files.
    void Write(const std::string& file, const std::string& text) const {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    const fs::path root;
};

TEST_F(ScratchTree, EachForbiddenDirectionIsFoundWhateverTheSpelling) {
    struct Case {
        const char* file;
        const char* include;
        const char* reached;  // "" when allowed
    };
    // C.cpp climbs from engine/ui to the root's app/api/Api.h and so reaches app. Gone.h doesn't
    // exist, but its quoted path still names app, which app may include. <string> isn't under the
    // root and reaches nothing.
    const Case cases[] = {
        {"engine/ui/A.h", "#include \"app/api/Api.h\"", "app"},
        {"engine/ui/B.cpp", "#include \"desktop/Program.h\"", "desktop"},
        {"engine/ui/C.cpp", "  #  include \"../../app/api/Api.h\"", "app"},
        {"engine/ui/D.cpp", "#include <app/api/Api.h>", "app"},
        {"app/api/E.cpp", "#include \"desktop/Program.h\"", "desktop"},
        {"app/api/F.cpp", "#include \"service/src/Service.h\"", "service"},
        {"app/api/G.cpp", "#include \"app/missing/Gone.h\"", ""},
        {"service/src/H.cpp", "#include \"app/api/Api.h\"", "app"},
        {"service/src/I.cpp", "#include \"engine/core/Object.h\"", "engine"},
        {"app/api/J.cpp", "#include \"engine/core/Object.h\"", ""},
        {"desktop/K.cpp", "#include \"app/api/Api.h\"", ""},
        {"service/src/L.cpp", "#include \"Service.h\"", ""},
        {"engine/ui/M.cpp", "#include <string>", ""},
        {"engine/ui/N.cpp", "// #include \"app/api/Api.h\" is not an include", ""},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        Write(c.file, "#pragma once\n" + std::string(c.include) + "\n");
        if (*c.reached) expected.push_back(std::string(c.file) + ":2 " + c.reached);
    }
    std::vector<std::string> found;
    for (const layers::Crossing& c : layers::ForbiddenIncludes(root))
        found.push_back(c.file + ":" + std::to_string(c.line) + " " + c.reached);
    // ForbiddenIncludes walks the layers by name, app before engine, while the cases start with
    // engine, so both lists are sorted before they are compared.
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

TEST_F(ScratchTree, AFolderIncludedBackIsACycle) {
    Write("app/ComponentesApp.cpp", "#include \"app/admin/Lista.h\"\n#include \"app/api/Api.h\"\n");
    Write("app/admin/Lista.h", "#include \"app/catalogue/Filas.h\"\n");
    Write("app/catalogue/Filas.h", "#include \"app/api/Api.h\"\n");
    EXPECT_THAT(layers::AppFolderCycle(root), IsEmpty());

    Write("app/catalogue/Filas.cpp", "#include \"app/admin/Lista.h\"\n");
    // The new edge runs from catalogue back to admin. The search starts at "." and walks admin,
    // then catalogue; meeting admin again, it cuts the "." that led there.
    EXPECT_THAT(layers::AppFolderCycle(root), ElementsAre("admin", "catalogue", "admin"));

    Write("app/catalogue/Filas.cpp", "#include \"app/ComponentesApp.h\"\n");
    Write("app/ComponentesApp.h", "");
    // Filas.cpp is overwritten, so its edge to admin is gone and catalogue now leads to ".", where
    // the search began; nothing is cut.
    EXPECT_THAT(layers::AppFolderCycle(root), ElementsAre(".", "admin", "catalogue", "."));
}

} // namespace
