// The runtime's own share of a frame: updates over a scene, and tasks waiting for time.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    int turns = 0;

protected:
    void Update() override { ++turns; }
};

// 2,000 objects in a tree of 40 groups, each with one component that updates every frame.
void BM_IdleFrame2000Objects(benchmark::State& state) {
    Engine engine(std::make_unique<ManualClock>());
    for (int g = 0; g < 40; ++g) {
        Object& group = Object::Create("grupo");
        group.AddComponent<Spinner>();
        for (int i = 0; i < 49; ++i) Object::Create("hoja", &group).AddComponent<Spinner>();
    }
    engine.Frame();  // starts
    for (auto _ : state) engine.Frame();
    state.counters["objects"] = static_cast<double>(engine.LiveObjectCount());
}
BENCHMARK(BM_IdleFrame2000Objects)->Unit(benchmark::kMicrosecond);

Task Sleep(double seconds) { co_await WaitSeconds(seconds); }

class Host : public Component {};

// One frame in which 10,000 waiting tasks all become due and end; reported per task.
void BM_TenThousandTasksResume(benchmark::State& state) {
    constexpr int kTasks = 10'000;
    auto owned = std::make_unique<ManualClock>();
    ManualClock* clock = owned.get();
    Engine engine(std::move(owned));
    Host& host = Object::Create("host").AddComponent<Host>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kTasks; ++i) host.StartTask(Sleep(1.0 + i * 1e-6));
        engine.Frame();
        clock->Advance(2.0);
        state.ResumeTiming();
        engine.Frame();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TenThousandTasksResume)->Unit(benchmark::kMillisecond);

// A frame in which 10,000 tasks wait and none is due: the cost of waiting.
void BM_TenThousandTasksWaiting(benchmark::State& state) {
    Engine engine(std::make_unique<ManualClock>());
    Host& host = Object::Create("host").AddComponent<Host>();
    for (int i = 0; i < 10'000; ++i) host.StartTask(Sleep(1000));
    engine.Frame();
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_TenThousandTasksWaiting)->Unit(benchmark::kMicrosecond);

} // namespace
