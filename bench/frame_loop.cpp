// The cost of the frame loop itself: one frame of a scene of 10,000 objects,
// each with one component whose frame step does almost nothing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FrameOf10000Objects(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::Application app({}, SALON_ASSETS_DIR);
    engine::Scene scene(app);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("o").AddComponent<Ticker>();
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOf10000Objects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
