// The salon as a player sees it: customer 4 (165 strands, beard and moustache)
// seated in the salon, one frame of the game (strands, skeleton, sorting) and
// one frame drawn by the software renderer at 1280x720; and the frame a child
// looks at while playing: the editing screen with the accessory bar open and
// the comb pulled through the hair, a step further every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "content/loader/LoaderScene.h"
#include "content/salon/SalonScene.h"
#include "content/services/ServiceOptions.h"
#include "engine/Application.h"
#include "engine/HeadlessRunner.h"
#include "engine/HeadlessScript.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCustomer = 4;
constexpr int kWidth = 1280, kHeight = 720;

struct SeatedSalon {
    engine::TempFolder data{"salon-bench-frame"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::Headless(kWidth, kHeight);
    engine::Scene scene{app};
    engine::RenderSystem* render = nullptr;

    SeatedSalon() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        app.GetResources().AddFolder(SALON_GENERATED_DIR);
        render = &scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
        content::BuildSalon(scene);
        content::SeatCustomer(kCustomer);
        for (int i = 0; i < 60; ++i) scene.Step(kFrame);  // seated, settled
    }
};

// Customer 4 picked from the menu as a child does, the bar swiped on to the
// combing station and the comb pressed on the hair (the ads off: the house
// banner would lie over the tool bar).
constexpr const char* kToWork = R"(
wait 1
tap @MainUI/Play
wait 0.6
tap @CharacterSelectorUI/Scroll/Content/Customer4
wait 1.5
drag 1000,650 400,650 0.15
wait 1
drag 1000,650 400,650 0.15
wait 1
tap @GameCanvas/ToolBar/Stations/Pages/Combing/HairComb
press 560,200
wait 0.2
)";

struct WorkingSalon {
    engine::TempFolder data{"salon-bench-working"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::Headless(kWidth, kHeight);
    engine::Scene scene{app};
    engine::RenderSystem* render = nullptr;
    float combTime = 0;

    // False (logged) when the script could not bring the comb to the hair.
    bool Open() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        app.GetResources().AddFolder(SALON_GENERATED_DIR);
        render = &scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
        content::ServiceOptions::Of(scene).noAds = true;
        content::BuildLasting(scene);
        content::BuildSalon(scene);
        engine::ScriptError error;
        auto script = engine::HeadlessScript::Parse(kToWork, error);
        if (!script) return false;
        engine::HeadlessRunner runner(scene, 60, render, data.Path());
        return runner.Run(*script) == 0;
    }
    // The comb goes on down and across the hair, as a hand moving it would.
    void CombFrame() {
        combTime += kFrame;
        const float x = 560 + 160 * std::sin(combTime * 2.0f), y = 200 + 60 * std::sin(combTime * 3.0f);
        app.input.QueueMouseMove({x, float(kHeight) - y});
        scene.Step(kFrame);
    }
};

void BM_SalonGameFrame(benchmark::State& state) {
    SeatedSalon salon;
    for (auto _ : state) salon.scene.Step(kFrame);
}
BENCHMARK(BM_SalonGameFrame)->Unit(benchmark::kMicrosecond);

void BM_SalonRenderedFrame(benchmark::State& state) {
    SeatedSalon salon;
    for (auto _ : state) salon.render->Render(salon.scene);
}
BENCHMARK(BM_SalonRenderedFrame)->Unit(benchmark::kMillisecond);

// Only the drawing is timed; the game frame that moves the comb is not.
void BM_SalonWorkingFrameRendered(benchmark::State& state) {
    WorkingSalon salon;
    if (!salon.Open()) {
        state.SkipWithError("the comb could not be brought to customer 4");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        salon.CombFrame();
        state.ResumeTiming();
        salon.render->Render(salon.scene);
    }
}
BENCHMARK(BM_SalonWorkingFrameRendered)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same working frame as the window draws it: the draw lists marked, and
// the software path drawing again only the rows around what changed (the
// comb, the hair it moves). Only the drawing is timed; "area" is the share of
// the screen drawn again.
void BM_SalonWorkingFrameKept(benchmark::State& state) {
    WorkingSalon salon;
    if (!salon.Open()) {
        state.SkipWithError("the comb could not be brought to customer 4");
        return;
    }
    auto& window = salon.scene.AddSystem<engine::RenderSystem>(*salon.backend);
    window.skipUnchanged = true;
    double area = 0;
    for (auto _ : state) {
        salon.CombFrame();
        const auto& cost = window.LastCost();
        state.SetIterationTime(cost.drawListSeconds + cost.backendSeconds);
        const engine::PixelRect drawn = salon.backend->LastDrawnArea();
        area += cost.drawn ? double(drawn.x1 - drawn.x0) * (drawn.y1 - drawn.y0) / (kWidth * kHeight) : 0;
    }
    state.counters["area"] = benchmark::Counter(area, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SalonWorkingFrameKept)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
