// The window at rest: one frame of the salon as the window runs it (game step,
// draw lists and, when the picture changed, the software renderer at 1280x720),
// on the menu and with customer 4 seated and settled, drawing every frame
// (skip 0: how the window ran before) or only frames that look different
// (skip 1), at quality level 1 and 2. "drawn" is the share of frames drawn; a
// frame's time is what a core spends on it, so time x 60 fps is the load.
#include <benchmark/benchmark.h>

#include "SalonBench.h"
#include "engine/QualitySettings.h"
#include "engine/render/ParticleSystem.h"

namespace {

void BM_RestingFrame(benchmark::State& state) {
    const bool seated = state.range(0) != 0;
    const bool skip = state.range(1) != 0;
    const int level = int(state.range(2));
    bench::SalonBench salon;
    engine::QualitySettings::Of(salon.scene).SetQualityLevel(level, true);
    // As the window has it: a render at the end of every frame.
    auto& window = salon.scene.AddSystem<engine::RenderSystem>(salon.render->Backend());
    window.skipUnchanged = skip;
    if (seated) content::SeatCustomer(4);
    salon.StepSeconds(20);  // seated and settled: the hair has stopped swinging
    long frames = 0, drawn = 0;
    for (auto _ : state) {
        salon.scene.Step(bench::SalonBench::kFrame);
        ++frames;
        drawn += window.LastCost().drawn ? 1 : 0;
    }
    state.counters["drawn"] = frames ? double(drawn) / double(frames) : 0;
}
BENCHMARK(BM_RestingFrame)
    ->ArgNames({"seated", "skip", "level"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// An emitter pouring 150 particles a second (the shower's water) for five
// seconds, then flying them, at each quality level: simulating and listing them.
void BM_PouringEmitter(benchmark::State& state) {
    bench::SalonBench salon;
    engine::QualitySettings::Of(salon.scene).SetQualityLevel(int(state.range(0)), true);
    auto& water = salon.scene.CreateObject("Water").AddComponent<engine::ParticleSystem>();
    water.rateOverTime = 150;
    water.startLifetime = 2;
    salon.StepSeconds(5);
    salon.render->Render(salon.scene);  // the menu's pictures decoded before any frame is timed
    state.counters["particles"] = water.ParticleCount();
    for (auto _ : state) {
        salon.scene.Step(bench::SalonBench::kFrame);
        salon.render->Render(salon.scene);
    }
}
BENCHMARK(BM_PouringEmitter)->ArgName("level")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
