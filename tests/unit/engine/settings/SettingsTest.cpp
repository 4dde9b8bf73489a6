/*
 * Sets out the rules of a settings store using the version kept in memory: each key holds either a
 * text or an integer, and reading it as the other kind gives the fallback. The remaining tests
 * cover deletion, the save counter, and the one current store that Install replaces and Current
 * returns. That current store is shared by the whole process, so the test that replaces it puts
 * the earlier one back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/settings/MemorySettings.h"

using engine::MemorySettings;
using engine::Settings;

TEST(Settings, EachKindReadsItsOwnValueAndTheOtherKindReadsAsFallback) {
    MemorySettings store;
    store.SetString("texto", "42");
    store.SetString("vacio", "");
    store.SetInt("numero", 7);
    store.SetInt("minimo", INT_MIN);

    EXPECT_EQ(store.GetString("texto"), "42");
    EXPECT_EQ(store.GetInt("texto", -1), -1) << "a text that looks like a number is still a text";
    EXPECT_EQ(store.GetString("vacio", "otro"), "") << "an empty text is a stored value, not an absent one";
    EXPECT_EQ(store.GetInt("numero"), 7);
    EXPECT_EQ(store.GetString("numero", "otro"), "otro");
    // Without a given fallback a text reads as empty and an integer as 0, so a caller who must
    // tell absent from empty needs HasKey.
    EXPECT_EQ(store.GetString("numero"), "");
    EXPECT_EQ(store.GetInt("minimo", 0), INT_MIN);
    EXPECT_EQ(store.GetString("ausente", "x"), "x");
    EXPECT_EQ(store.GetInt("ausente"), 0);
    EXPECT_EQ(store.GetInt("ausente", 5), 5);
}

TEST(Settings, SettingAKeyAgainReplacesItsValueAndItsKind) {
    MemorySettings store;
    store.SetInt("rol", 2);
    // A key has one value and one kind at a time: setting the text drops the 2, which is why
    // GetInt then gives its fallback.
    store.SetString("rol", "admin");
    EXPECT_EQ(store.GetString("rol"), "admin");
    EXPECT_EQ(store.GetInt("rol", -1), -1);

    store.SetInt("rol", 1);
    EXPECT_EQ(store.GetInt("rol"), 1);
    EXPECT_EQ(store.GetString("rol", "-"), "-");
}

TEST(Settings, HasKeyDeleteKeyAndDeleteAll) {
    MemorySettings store;
    store.SetString("token_sesion", "abc");
    store.SetInt("rol", 0);
    store.SetString("usuario_email", "ana@correo.com");
    EXPECT_TRUE(store.HasKey("token_sesion"));
    EXPECT_TRUE(store.HasKey("rol")) << "a stored 0 is present";
    EXPECT_FALSE(store.HasKey("id_usuario"));

    store.DeleteKey("token_sesion");
    store.DeleteKey("id_usuario"); // absent: nothing happens
    EXPECT_FALSE(store.HasKey("token_sesion"));
    EXPECT_EQ(store.GetString("token_sesion", "ninguno"), "ninguno");
    EXPECT_TRUE(store.HasKey("usuario_email"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("rol"));
    EXPECT_FALSE(store.HasKey("usuario_email"));
}

TEST(MemorySettings, CountsSavesAndKeepsValues) {
    MemorySettings store;
    EXPECT_EQ(store.SaveCount(), 0);
    store.SetInt("rol", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.Save());
    // Both saves count, although nothing changed between them.
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(store.GetInt("rol"), 2);
}

TEST(Settings, InstallMakesAStoreCurrentAndHandsBackThePreviousOne) {
    auto first = std::make_unique<MemorySettings>();
    // Taken before the move, which leaves first null; the address is needed to recognise the store
    // later.
    MemorySettings* firstRaw = first.get();
    // Install takes ownership and returns the store that was current, which may be none. It is
    // held until the end so it can be installed again.
    std::unique_ptr<Settings> outer = Settings::Install(std::move(first));
    EXPECT_EQ(&Settings::Current(), firstRaw);

    Settings::Current().SetInt("rol", 2);
    std::unique_ptr<Settings> previous = Settings::Install(std::make_unique<MemorySettings>());
    EXPECT_EQ(previous.get(), firstRaw) << "the replaced store is handed back, values and all";
    EXPECT_EQ(previous->GetInt("rol"), 2);
    EXPECT_FALSE(Settings::Current().HasKey("rol"));

    Settings::Install(std::move(outer));
}

TEST(SettingsDeathTest, CurrentWithoutAStoreStopsWithAClearMessage) {
    // The statement runs in a child process, so removing the current store there leaves this
    // process's store in place. The text is matched against what the child writes to its error
    // output.
    EXPECT_DEATH(
        {
            Settings::Install(nullptr);
            Settings::Current();
        },
        "Nadie instaló el servicio Settings");
}
