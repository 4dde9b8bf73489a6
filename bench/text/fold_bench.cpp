// Folding one character name, as the catalogue search does for every name on each keystroke.
#include <benchmark/benchmark.h>

#include <string>

#include "app/api/ApiTelvarion.h"
#include "engine/text/Unicode.h"

namespace {

void BM_FoldName40(benchmark::State& state) {
    // 40 characters, with accents, an eñe and blanks at both ends.
    const std::string name = " El Mohán y la Madremonte del río Ñeque ";
    for (auto _ : state) benchmark::DoNotOptimize(ApiTelvarion::Normalizar(name));
    state.counters["utf16"] = static_cast<double>(engine::Unicode::Utf16Length(name));
}
BENCHMARK(BM_FoldName40)->Unit(benchmark::kMicrosecond);

} // namespace
