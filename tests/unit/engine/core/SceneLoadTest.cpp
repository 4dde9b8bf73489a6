/*
 * Drives whole scene changes: JSON files are written to a folder, SceneAsset::Source serves them
 * by name, and the engine switches with LoadScene, which waits for the end of the frame, or
 * LoadSceneNow. Two components defined here ask for the change from inside the scene it replaces,
 * one from Update and the other from hooks that run while that scene is still being built. Notes
 * and log lines show the order of events, and Ref handles show which objects are gone. Scenes must
 * be registered, or a source set, before they are asked for by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/SceneAsset.h"
#include "SampleTypes.h"

using namespace engine;
using namespace sample;

namespace {

// A screen's button in miniature: on its first update it creates an object by code and asks
// for the next scene, noting whether its own scene still stands right after asking.
class SceneSwitcher : public Component {
public:
    // Filled from the "next" field of the scene file, through the registration in the fixture's
    // constructor.
    std::string next;

protected:
    void Update() override {
        // Update may run again on later frames; the flag limits the request and its note to one.
        if (asked_) return;
        asked_ = true;
        // Created before the change is asked for, so it belongs to the outgoing scene and must
        // disappear with it.
        Object::Create("Creado");
        Engine::Current().LoadScene(next);
        Note(std::string("asked, ") + (Engine::Current().Find("Pantalla") ? "scene stands" : "scene gone"));
    }
    // Its place in the notes shows that the old scene is destroyed before the new one's hooks run.
    void OnDestroy() override { Note("switcher destroyed"); }

private:
    bool asked_ = false;
};

// A screen that moves on as soon as it starts: from its creation hook, its OnEnable, the first
// part of a task started there, or by destroying its own scene at once.
class EagerSwitcher : public Component {
public:
    // One of "awake", "enable", "task" or "flush"; with any other text the component does nothing.
    std::string when;

protected:
    void Awake() override {
        if (when == "awake") Engine::Current().LoadSceneNow("Segunda");
    }
    void OnEnable() override {
        if (when == "enable") Engine::Current().LoadSceneNow("Segunda");
        // A started task runs at once up to its first wait, so this load is asked for while
        // OnEnable is still on the stack.
        if (when == "task") StartTask(SwitchFirstThing());
        if (when == "flush") {
            // The root's tree includes this very component, whose hook is still running when the
            // flush is asked for.
            Object::Destroy(GetObject().Root());
            Engine::Current().FlushDestroys();
        }
    }

private:
    // The load stands before the first wait, in the part that runs inside StartTask. The co_await
    // after it is what makes the function a coroutine.
    Task SwitchFirstThing() {
        Engine::Current().LoadSceneNow("Segunda");
        co_await NextFrame();
    }
};

class SceneLoadTest : public ::testing::Test, public SceneFixture {
protected:
    // Both types must be registered before a file names them, or the loader reports them as
    // unknown and leaves them out.
    SceneLoadTest() {
        ComponentRegistry::Register<SceneSwitcher>("SceneSwitcher").Field("next", &SceneSwitcher::next);
        ComponentRegistry::Register<EagerSwitcher>("EagerSwitcher").Field("when", &EagerSwitcher::when);
        // One folder per test: CTest runs the cases in parallel.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(TELVARION_TEST_OUTPUT_DIR) / "scenes" / info->name();
        folder_ = root_ / "escenas";
        // Clears what an earlier run left, so a stale file cannot make a missing scene look
        // present.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(folder_);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scene is loaded.
    void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    // Parent of the scene folder: a file written here exists but lies outside what the source may
    // serve.
    std::filesystem::path root_;
    std::filesystem::path folder_;
    LogCapture log_;
};

TEST_F(SceneLoadTest, LoadHappensAtTheEndOfTheFrameAndKeepsOnlyThePersistentObject) {
    Write(folder_ / "Inicio sesion.json", R"({"objects": [{"name": "Pantalla", "components": [
        {"type": "SceneSwitcher", "fields": {"next": "Menu Inicio"}}]}]})");
    Write(folder_ / "Menu Inicio.json", R"({"objects": [{"name": "Menu", "children": [{"name": "Destino"}],
        "components": [{"type": "SampleLink", "fields": {"target": "Menu/Destino"}}]}]})");
    engine_.SetSceneSource(SceneAsset::Source(folder_.string()));

    ASSERT_TRUE(engine_.LoadSceneNow("Inicio sesion"));
    Object& music = Object::Create("Musica");
    music.MarkPersistent();
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain reference to the login screen would dangle.
    Ref<Object> keptMusic = music;
    Ref<Object> login = engine_.Find("Pantalla");
    ASSERT_TRUE(login);

    engine_.Frame();  // the switcher's first update asks for the menu
    // Request, teardown and build all fit in one frame, in that order. "start Destino" is not
    // among the notes, as the new scene has not yet had a frame of its own.
    EXPECT_EQ(notes_, (std::vector<std::string>{"asked, scene stands", "switcher destroyed", "awake Destino",
                                                "enable Destino"}));
    EXPECT_EQ(engine_.ActiveSceneName(), "Menu Inicio");
    EXPECT_FALSE(login);
    EXPECT_EQ(engine_.Find("Creado"), nullptr);
    EXPECT_TRUE(keptMusic);
    ASSERT_NE(engine_.Find("Menu/Destino"), nullptr);
    // Musica, Menu and Destino; any object left over from the first scene would raise the count.
    EXPECT_EQ(engine_.LiveObjectCount(), 3u);

    engine_.Frame();
    EXPECT_EQ(notes_.back(), "start Destino");

    // Objects created by code belong to the scene that is active, and go with it.
    Ref<Object> byCode = Object::Create("Creado");
    // True means only that the request was accepted; the change itself happens in the Frame below.
    ASSERT_TRUE(engine_.LoadScene("Inicio sesion"));
    engine_.Frame();
    EXPECT_FALSE(byCode);
    EXPECT_TRUE(keptMusic);
    EXPECT_NE(engine_.Find("Pantalla"), nullptr);
}

TEST_F(SceneLoadTest, SourceFindsNamesWithSpacesAndRefusesNamesThatLeaveTheFolder) {
    Write(folder_ / "Inicio sesion.json", R"({"objects": [{"name": "Pantalla"}]})");
    Write(root_ / "fuera.json", R"({"objects": [{"name": "Fuera"}]})");
    std::filesystem::create_directories(folder_ / "sub");
    Write(folder_ / "sub" / "x.json", R"({"objects": [{"name": "X"}]})");
    const Engine::SceneSource source = SceneAsset::Source(folder_.string());

    // For each name, known is what both has and prepare must answer, and refused tells a forbidden
    // name from one that is merely absent: "Menu Inicio" is neither known nor refused.
    struct Case {
        const char* name;
        bool known;
        bool refused;
    };
    // The files behind "../fuera" and "sub/x" do exist, so it is the name that gets them refused
    // and not a missing file.
    const Case cases[] = {
        {"Inicio sesion", true, false}, {"Menu Inicio", false, false}, {"../fuera", false, true},
        {"sub/x", false, true},         {"..", false, true},           {"", false, true},
        {"/etc/passwd", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        EXPECT_EQ(source.has(c.name), c.known);
        const Engine::SceneBuilder build = source.prepare(c.name);
        EXPECT_EQ(static_cast<bool>(build), c.known);
        // All builders run in the same engine, so the root checks after the loop cover every name
        // at once.
        if (build) build(engine_);
        EXPECT_EQ(log_.Contains(LogLevel::Error, "no es válido"), c.refused);
    }
    EXPECT_NE(engine_.FindRoot("Pantalla"), nullptr);
    EXPECT_EQ(engine_.FindRoot("Fuera"), nullptr);
    EXPECT_EQ(engine_.FindRoot("X"), nullptr);

    engine_.SetSceneSource(source);
    EXPECT_FALSE(engine_.LoadScene("../fuera"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "No existe la escena \"../fuera\""));
}

// Asked while a scene is being built (the program's first load), a load or a flush of
// destructions waits, logged, until the build is over, and then follows at once.
TEST_F(SceneLoadTest, LoadsAndFlushesAskedWhileASceneIsBuiltWaitForTheBuild) {
    engine_.RegisterScene("Segunda", [](Engine&) { Object::Create("Segunda"); });
    for (const std::string when : {"awake", "enable", "task", "flush"}) {
        SCOPED_TRACE(when);
        log_.Clear();
        const std::string scene = R"({"objects": [{"name": "Primera", "children": [
            {"name": "Saltador", "components": [{"type": "EagerSwitcher", "fields": {"when": ")" + when + R"("}}]},
            {"name": "Otro", "components": [{"type": "SampleLabel"}, {"type": "SampleLink", "fields": {"target": "Primera"}}]}]}]})";
        // The text is captured by value, so the registered builder owns it. Each pass registers
        // "Primera" again with its own "when".
        engine_.RegisterScene("Primera", [scene](Engine&) { SceneAsset::LoadText(scene, "primera.json"); });
        ASSERT_TRUE(engine_.LoadSceneNow("Primera"));
        // Gone in all four passes before LoadSceneNow returns: replaced by Segunda in three,
        // destroyed by the delayed flush in the last.
        EXPECT_EQ(engine_.Find("Primera"), nullptr);
        EXPECT_TRUE(log_.Contains(LogLevel::Log, when == "flush" ? "FlushDestroys" : "\"Segunda\" se cargará"));
        // The "flush" pass asks for no other scene, so there is no Segunda to look for.
        if (when != "flush") {
            EXPECT_EQ(engine_.ActiveSceneName(), "Segunda");
            EXPECT_NE(engine_.Find("Segunda"), nullptr);
        }
        // Runs one more frame on what is left; in the "task" pass the coroutine was waiting for
        // the next frame when its owner went.
        engine_.Frame();
    }
}

// A load asked for a file that turns out broken keeps the scene on the screen, and its name,
// and says so.
TEST_F(SceneLoadTest, ASceneThatCannotBeReadLeavesTheLoadedOneStanding) {
    Write(folder_ / "Inicio.json", R"({"objects": [{"name": "Pantalla"}]})");
    // Cut off in the middle, so it is not valid JSON; Vacia.json below parses but has no "objects"
    // list. Both must fail alike.
    Write(folder_ / "Rota.json", R"({"objects": [{"name": )");
    Write(folder_ / "Vacia.json", R"({"objetos": []})");
    engine_.SetSceneSource(SceneAsset::Source(folder_.string()));
    ASSERT_TRUE(engine_.LoadSceneNow("Inicio"));
    for (const char* broken : {"Rota", "Vacia"}) {
        SCOPED_TRACE(broken);
        // The file exists, so the request is accepted; the failure appears only when the frame
        // tries the load.
        ASSERT_TRUE(engine_.LoadScene(broken));
        engine_.Frame();
        EXPECT_NE(engine_.Find("Pantalla"), nullptr);
        EXPECT_EQ(engine_.ActiveSceneName(), "Inicio");
        // The record of the last load names the scene that was tried, while the active name stays
        // with the one that stands.
        EXPECT_EQ(engine_.LastSceneLoad().name, broken);
        EXPECT_FALSE(engine_.LastSceneLoad().built);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, std::string("No se pudo cargar la escena \"") + broken));
        // The immediate load has no later moment to fail in, so its return value reports the
        // failure.
        EXPECT_FALSE(engine_.LoadSceneNow(broken));
        EXPECT_NE(engine_.Find("Pantalla"), nullptr);
    }
    // A failed attempt does not block later ones, and a good load replaces the failed record.
    ASSERT_TRUE(engine_.LoadSceneNow("Inicio"));
    EXPECT_TRUE(engine_.LastSceneLoad().built);
}

// Load takes the path of a file, not a scene name, and a missing file must leave the engine empty.
TEST_F(SceneLoadTest, AFileThatCannotBeReadLoadsNothing) {
    EXPECT_FALSE(SceneAsset::Load((folder_ / "Nada.json").string()));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "No se pudo abrir el archivo de escena"));
    EXPECT_EQ(engine_.RootCount(), 0u);
}

} // namespace
