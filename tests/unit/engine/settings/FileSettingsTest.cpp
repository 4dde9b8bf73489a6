/*
 * Exercises FileSettings against real files: values are set, saved, and read back through a second
 * store opened on the same path, so what is compared has been through the disk. Further tests
 * place damaged, unreadable or left-over files at that path before opening and check what is kept,
 * renamed or removed. The last group covers how the user's data folder is chosen from the
 * environment and created. Each test works in its own temporary folder and reads the captured log
 * to tell a quiet success from a reported problem.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/settings/FileSettings.h"
#include "TempFolder.h"

using engine::FileSettings;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// "<name>.corrupt-" followed by a UTC time written as 20250314T101502Z.
bool IsSetAsideNameOf(const std::string& store, const std::string& name) {
    const std::string prefix = store + ".corrupt-";
    const std::string shape = "dddddddd" "T" "dddddd" "Z";
    // The length must match exactly, so anything after the Z is rejected, and the loop below can
    // index the name without running past its end. SetAsideNames is looser and looks at the prefix
    // alone.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        // In the shape a d stands for one digit, while T and Z must appear as they are. The cast
        // to unsigned char is needed because isdigit is undefined for negative values, which a
        // plain char can hold.
        char c = name[prefix.size() + i];
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
    }
    return true;
}

// Gives each test an empty folder and a fresh log capture. The store file is not created here, so
// a test that wants one writes it before opening the store.
class FileSettingsTest : public ::testing::Test {
protected:
    std::filesystem::path StorePath() const { return folder / "ajustes.json"; }

    // The file names in the folder that hold a set-aside store.
    std::vector<std::string> SetAsideNames() const {
        std::vector<std::string> names;
        for (const std::string& name : folder.Names())
            if (name.starts_with("ajustes.json.corrupt-")) names.push_back(name);
        return names;
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(FileSettingsTest, MissingFileIsAnEmptyStoreWithoutErrors) {
    FileSettings store(StorePath());
    EXPECT_FALSE(store.HasKey("token_sesion"));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(folder.Names().empty()) << "opening alone writes nothing";
}

TEST_F(FileSettingsTest, ValuesAndTheirKindsSurviveReopening) {
    {
        // The block ends this store before the next one opens, so the values read below can only
        // come from the file.
        FileSettings store(StorePath());
        // The quote and the backslash have to be escaped in JSON and come back unchanged.
        store.SetString("token_sesion", "eyJ0eXAiOiJKV1Qi.x\"y\\z");
        store.SetString("numero_en_texto", "2");
        store.SetInt("rol", 2);
        store.SetInt("minimo", INT_MIN);
        store.SetInt("maximo", INT_MAX);
        store.SetString("usuario_nombre", "");
        store.SetString("personaje_ñandú@correo.es_7", "Ñandú \n\t 🐉");
        ASSERT_TRUE(store.Save());
    }
    FileSettings reopened(StorePath());
    EXPECT_EQ(reopened.GetString("token_sesion"), "eyJ0eXAiOiJKV1Qi.x\"y\\z");
    EXPECT_EQ(reopened.GetString("numero_en_texto"), "2");
    // A text made of digits stays a text after reopening: reading it as an integer gives the
    // fallback -1, not 2.
    EXPECT_EQ(reopened.GetInt("numero_en_texto", -1), -1);
    EXPECT_EQ(reopened.GetInt("rol"), 2);
    EXPECT_EQ(reopened.GetString("rol", "-"), "-");
    EXPECT_EQ(reopened.GetInt("minimo"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("maximo"), INT_MAX);
    // An empty text has to be written to the file as well, otherwise the key would be gone after
    // reopening.
    EXPECT_TRUE(reopened.HasKey("usuario_nombre"));
    EXPECT_EQ(reopened.GetString("personaje_ñandú@correo.es_7"), "Ñandú \n\t 🐉");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FileSettingsTest, DeletionsAndKindChangesAreKeptAfterSave) {
    {
        FileSettings store(StorePath());
        store.SetString("token_sesion", "abc");
        store.SetInt("rol", 2);
        store.SetString("usuario_email", "ana@correo.com");
        ASSERT_TRUE(store.Save());
    }
    {
        FileSettings store(StorePath());
        store.DeleteKey("token_sesion");
        // The key moves from the integers to the texts. If the old integer were also left in the
        // file, the key would stand under both kinds, and the next opening would set the whole
        // store aside as unreadable.
        store.SetString("rol", "2");
        ASSERT_TRUE(store.Save());
    }
    {
        FileSettings store(StorePath());
        EXPECT_FALSE(store.HasKey("token_sesion"));
        EXPECT_EQ(store.GetString("rol"), "2");
        EXPECT_EQ(store.GetInt("rol", -1), -1);
        EXPECT_EQ(store.GetString("usuario_email"), "ana@correo.com");
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    FileSettings emptied(StorePath());
    EXPECT_FALSE(emptied.HasKey("rol"));
    EXPECT_FALSE(emptied.HasKey("usuario_email"));
}

TEST_F(FileSettingsTest, StoreIsPrivateToItsOwnerWhateverTheUmaskOrTheOldFile) {
    // With a mask of 0 the system takes no permission bits away, so the modes checked below are
    // the store's own doing.
    mode_t previousMask = ::umask(0);
    FileSettings fresh(folder / "nuevo.json");
    fresh.SetInt("rol", 1);
    // The result is kept and asserted only after the mask is restored. A failing ASSERT returns
    // from the test at once and would leave the whole process with a mask of 0.
    bool freshSaved = fresh.Save();

    // A valid empty store, so it is opened normally and then replaced by Save. It is given mode
    // 0644 first, to show that the old file's wider mode is not carried over.
    TempFolder::Write(StorePath(), R"({"version":1,"text":{},"integer":{}})");
    ::chmod(StorePath().c_str(), 0644);
    FileSettings replaced(StorePath());
    replaced.SetInt("rol", 1);
    bool replacedSaved = replaced.Save();
    ::umask(previousMask);

    ASSERT_TRUE(freshSaved);
    ASSERT_TRUE(replacedSaved);
    EXPECT_EQ(TempFolder::Mode(folder / "nuevo.json"), 0600u);
    EXPECT_EQ(TempFolder::Mode(StorePath()), 0600u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"ajustes.json", "nuevo.json"})) << "no temporary file is left";
}

TEST_F(FileSettingsTest, UnreadableStoreIsSetAsideWithItsBytesAndTheProgramStartsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each row breaks one rule of the format: version 1, both kinds present, values of the right
    // kind, and no key under two kinds. The value 4294967296 is 2^32, which would turn into 0 if
    // it were simply cut to 32 bits.
    const std::vector<Case> cases = {
        {"not JSON", R"({"version":1,"text":{"token_sesion":"ab)"},
        {"empty file", ""},
        {"an array", "[1,2]"},
        {"no version", R"({"text":{"a":"x"},"integer":{}})"},
        {"a newer version", R"({"version":2,"text":{"a":"x"},"integer":{}})"},
        {"a kind missing", R"({"version":1,"text":{"a":"x"}})"},
        {"a number among the texts", R"({"version":1,"text":{"a":1},"integer":{}})"},
        {"a text among the integers", R"({"version":1,"text":{},"integer":{"a":"1"}})"},
        {"an integer beyond 32 bits", R"({"version":1,"text":{},"integer":{"a":4294967296}})"},
        {"a fraction among the integers", R"({"version":1,"text":{},"integer":{"a":1.5}})"},
        {"one key under both kinds", R"({"version":1,"text":{"a":"x"},"integer":{"a":1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder per row, so that exactly one file is expected in it; clearing the log likewise
        // ties the error message to this row.
        TempFolder own;
        const std::filesystem::path path = own / "ajustes.json";
        TempFolder::Write(path, c.bytes);
        log.Clear();

        FileSettings store(path);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("token_sesion"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Ajustes ilegibles"));
        std::vector<std::string> names = own.Names();
        // One name means the file was renamed rather than copied: ajustes.json itself is gone
        // until the next Save.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(IsSetAsideNameOf("ajustes.json", names[0])) << names[0];
        EXPECT_EQ(TempFolder::Read(own / names[0]), c.bytes);

        // After setting the old file aside the store must be usable at once, and Save creates a
        // new file under the original name.
        store.SetString("a", "nuevo");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(FileSettings(path).GetString("a"), "nuevo");
        EXPECT_EQ(TempFolder::Read(own / names[0]), c.bytes) << "the set-aside copy is never touched again";
    }
}

TEST_F(FileSettingsTest, StoreThatCannotBeReadAtAllIsSetAsideToo) {
    // A folder in place of the file cannot be read as a store but can still be renamed, and what
    // is inside moves along with it.
    std::filesystem::create_directory(StorePath());
    TempFolder::Write(StorePath() / "dentro", "x");

    FileSettings store(StorePath());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Ajustes ilegibles"));
    std::vector<std::string> aside = SetAsideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::Read(folder / aside[0] / "dentro"), "x");
    store.SetInt("rol", 2);
    EXPECT_TRUE(store.Save());
}

TEST_F(FileSettingsTest, SecondSetAsideInTheSameSecondKeepsTheFirst) {
    TempFolder::Write(StorePath(), "primero");
    FileSettings first(StorePath());
    // The path is free again because opening the first store moved its file away. Both openings
    // normally fall in the same second and so would get the same time in their names; the second
    // must not overwrite the first.
    TempFolder::Write(StorePath(), "segundo");
    FileSettings second(StorePath());

    std::vector<std::string> aside = SetAsideNames();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {TempFolder::Read(folder / aside[0]), TempFolder::Read(folder / aside[1])};
    // Names are sorted by their text, which need not follow the order of the two openings, so the
    // contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"primero", "segundo"}));
}

TEST_F(FileSettingsTest, FailedSaveReportsFalseAndLogsWhy) {
    // The parent folder does not exist and Save does not create it, so the write has to fail.
    FileSettings store(folder / "no_existe" / "ajustes.json");
    store.SetInt("rol", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No se pudieron guardar los ajustes"));
    EXPECT_EQ(store.GetInt("rol"), 2) << "the values stay in memory for a later try";
}

TEST_F(FileSettingsTest, TextWithBrokenUtf8IsSavedWithReplacementAndTheRestIntact) {
    {
        FileSettings store(StorePath());
        // The byte FF never occurs in valid UTF-8. The literal is split because b is a hex digit
        // and would otherwise be read as part of the escape.
        store.SetString("roto", "a\xff" "b");
        store.SetString("usuario_email", "ñu@correo.es");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UTF-8 no válido"));
    FileSettings reopened(StorePath());
    // EF BF BD is U+FFFD, the replacement character, standing in for the one broken byte; its
    // neighbours a and b are kept.
    EXPECT_EQ(reopened.GetString("roto"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(reopened.GetString("usuario_email"), "ñu@correo.es");
}

TEST_F(FileSettingsTest, OpeningRemovesOnlyTheTemporaryFilesOfInterruptedSaves) {
    // Only this name matches: the store's own name, then .tmp- and six characters. The suffix
    // notours has seven and otro.json is a different store, so those two files stay.
    TempFolder::Write(folder / "ajustes.json.tmp-a1B2c3", "{\"version\":1,");
    TempFolder::Write(folder / "ajustes.json.tmp-notours", "x");
    TempFolder::Write(folder / "otro.json.tmp-a1B2c3", "x");
    FileSettings store(StorePath());
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"ajustes.json.tmp-notours", "otro.json.tmp-a1B2c3"}));
}

// The data folder follows the environment; each case runs with its own HOME and XDG_DATA_HOME.
class UserDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string because a later setenv or unsetenv may invalidate
            // the pointer from getenv. An unset variable is kept as nullopt, so that TearDown can
            // unset it again instead of leaving it empty.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        // No permission bits are masked, so the 0700 expected for the folders must come from the
        // code that creates them.
        previousMask_ = ::umask(0);
    }
    void TearDown() override {
        ::umask(previousMask_);
        for (const auto& [name, value] : saved_) Set(name, value);
    }
    // An absent value removes the variable and an empty text sets it to empty. The tests need
    // both, since they are different cases for the lookup.
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    TempFolder folder;
    LogCapture log;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    mode_t previousMask_ = 0;
};

TEST_F(UserDataFolderTest, FollowsXdgDataHomeThenHomeAndIsPrivate) {
    const std::string home = (folder / "casa").string();
    const std::string xdg = (folder / "datos").string();
    struct Case {
        const char* what;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME set", xdg, xdg + "/telvarion"},
        {"XDG_DATA_HOME unset", std::nullopt, home + "/.local/share/telvarion"},
        {"XDG_DATA_HOME relative is ignored", "relativa", home + "/.local/share/telvarion"},
        {"XDG_DATA_HOME empty is ignored", "", home + "/.local/share/telvarion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("HOME", home);
        // Both variables are set again for every row, so no row depends on the one before. Neither
        // casa nor datos exists at first; UserDataFolder has to create the whole path.
        Set("XDG_DATA_HOME", c.xdgDataHome);
        std::optional<std::filesystem::path> found = FileSettings::UserDataFolder();
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->string(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(*found));
        EXPECT_EQ(TempFolder::Mode(*found), 0700u);
        // Comparing the optionals also covers success: a refusal to reuse an existing folder would
        // give nullopt here.
        EXPECT_EQ(FileSettings::UserDataFolder(), found) << "a second call finds the folder made by the first";
    }
    EXPECT_EQ(TempFolder::Mode(home + "/.local"), 0700u) << "missing parents are made private too";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UserDataFolderTest, NoUsableHomeIsReportedNotGuessed) {
    Set("XDG_DATA_HOME", std::nullopt);
    Set("HOME", std::nullopt);
    EXPECT_FALSE(FileSettings::UserDataFolder().has_value());

    TempFolder::Write(folder / "archivo", "x");
    // The variable names an ordinary file, so no telvarion folder can be made beneath it.
    Set("XDG_DATA_HOME", (folder / "archivo").string());
    EXPECT_FALSE(FileSettings::UserDataFolder().has_value()) << "a file where the folder should be";
    // One entry for each of the two refusals above.
    EXPECT_EQ(log.Entries().size(), 2u);
}

} // namespace
