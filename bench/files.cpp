// Files and preferences: an atomic write of a small file into folders of 0 to
// 10,000 other files (each write looks for leftover temporaries of its target),
// and reading preferences files of a megabyte: many keys, and nested brackets.
#include "engine/Files.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/TempFolder.h"

namespace {

void WriteAtomicallyBesideOthers(benchmark::State& state) {
    engine::TempFolder dir("salon-bench");
    for (int i = 0; i < state.range(0); ++i) std::ofstream(dir.Path() / ("snap_" + std::to_string(i) + ".png")) << i;
    const std::string text(2048, 'p');
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::WriteAtomically(dir.Path() / "config.dat", text));
}
BENCHMARK(WriteAtomicallyBesideOthers)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A megabyte of preferences: the store as Save writes it, with ints enough to fill it.
std::string ManyKeys() {
    engine::Preferences many;
    for (int i = 0; many.ToText().size() < engine::Files::kMiB - 64 * 1024; ++i)
        for (int k = 0; k < 1000; ++k) many.SetInt("itemName" + std::to_string(i * 1000 + k), k);
    return many.ToText();
}

void PreferencesFromText(benchmark::State& state, const std::string& text) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    for (auto _ : state) {
        engine::Preferences p;
        p.FromText(text, "bench");
        benchmark::DoNotOptimize(p.HasKey("itemName0"));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(PreferencesFromText, manyKeys, ManyKeys())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreferencesFromText, nestedBrackets, std::string(engine::Files::kMiB, '['))
    ->Unit(benchmark::kMillisecond);

}  // namespace
