// Folding one character name, as the catalogue search does for every name on each keystroke.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/Unicode.h"

using engine::Unicode;

namespace {

// The search folding: trim, invariant lower case, NFD, non-spacing marks removed, NFC.
std::string Fold(std::string_view text) {
    std::string folded = Unicode::ToLowerInvariant(Unicode::Trim(text));
    folded = Unicode::RemoveCategory(Unicode::NormalizeNfd(folded), Unicode::Category::NonSpacingMark);
    return Unicode::NormalizeNfc(folded);
}

void BM_FoldName40(benchmark::State& state) {
    // 40 characters, with accents, an eñe and blanks at both ends.
    const std::string name = " El Mohán y la Madremonte del río Ñeque ";
    for (auto _ : state) benchmark::DoNotOptimize(Fold(name));
    state.counters["utf16"] = static_cast<double>(Unicode::Utf16Length(name));
}
BENCHMARK(BM_FoldName40)->Unit(benchmark::kMicrosecond);

} // namespace
