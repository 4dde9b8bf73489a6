// Loading a scene file: reading, parsing, building 2,000 objects and resolving their references.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneAsset.h"

using namespace engine;

namespace {

class Widget : public Component {
public:
    std::string text;
    int size = 0;
    float weight = 0;
    bool visible = false;
    Ref<Object> target;
};

// 40 groups of 49 leaves: 2,000 objects, each with a widget of five fields, one of them a
// reference to a neighbouring leaf by its path.
std::string GenerateScene() {
    constexpr int kGroups = 40;
    constexpr int kLeaves = 49;
    nlohmann::json roots = nlohmann::json::array();
    for (int g = 0; g < kGroups; ++g) {
        auto widget = [&](int leaf) {
            const int next = (leaf + 1) % kLeaves;
            return nlohmann::json{{"type", "BenchWidget"},
                                  {"fields",
                                   {{"text", "Personaje " + std::to_string(leaf)},
                                    {"size", 24 + leaf},
                                    {"weight", 0.5 * leaf},
                                    {"visible", leaf % 2 == 0},
                                    {"target", "Grupo " + std::to_string(g) + "/Hoja " + std::to_string(next)}}}};
        };
        nlohmann::json children = nlohmann::json::array();
        for (int leaf = 0; leaf < kLeaves; ++leaf)
            children.push_back({{"name", "Hoja " + std::to_string(leaf)}, {"components", {widget(leaf)}}});
        roots.push_back({{"name", "Grupo " + std::to_string(g)}, {"components", {widget(0)}}, {"children", children}});
    }
    return nlohmann::json{{"objects", roots}}.dump(1);
}

class SceneFolder {
public:
    SceneFolder()
        : path_(std::filesystem::temp_directory_path() / ("telvarion-scene-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
        std::ofstream(path_ / "Escena grande.json") << GenerateScene();
    }
    ~SceneFolder() { std::filesystem::remove_all(path_); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

void RegisterWidget() {
    ComponentRegistry::Register<Widget>("BenchWidget")
        .Field("text", &Widget::text)
        .Field("size", &Widget::size)
        .Field("weight", &Widget::weight)
        .Field("visible", &Widget::visible)
        .Field("target", &Widget::target);
}

// The whole road of a scene load from a file, as the engine takes it; the previous scene is
// cleared outside the timing.
void BM_SceneLoad2000Objects(benchmark::State& state) {
    RegisterWidget();
    SceneFolder folder;
    Engine engine(std::make_unique<ManualClock>());
    engine.RegisterScene("Vacia", [](Engine&) {});
    engine.SetSceneSource(SceneAsset::Source(folder.Path()));
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadSceneNow("Vacia");
        state.ResumeTiming();
        if (!engine.LoadSceneNow("Escena grande")) state.SkipWithError("la escena no cargó");
    }
    state.counters["objects"] = static_cast<double>(engine.LiveObjectCount());
}
BENCHMARK(BM_SceneLoad2000Objects)->Unit(benchmark::kMillisecond);

// The JSON parse alone, to tell it apart from building the objects.
void BM_SceneJsonParse2000Objects(benchmark::State& state) {
    const std::string text = GenerateScene();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SceneJsonParse2000Objects)->Unit(benchmark::kMillisecond);

} // namespace
