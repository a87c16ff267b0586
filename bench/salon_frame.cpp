// The salon as a player sees it: customer 4 (165 strands, beard and moustache)
// seated in the salon, one frame of the game (strands, skeleton, sorting) and
// one frame drawn by the software renderer at 1280x720; and the frame a child
// looks at while playing: the editing screen with the accessory bar open and
// the comb pulled through the hair, a step further every frame.
#include <benchmark/benchmark.h>

#include <chrono>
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
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SdlWindow.h"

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
        // Drawn once: the pictures' first decoding and filtering is not a frame of play.
        render->Render(scene);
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
        if (runner.Run(*script) != 0) return false;
        render->Render(scene);  // drawn once, as the seated salon is
        return true;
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

namespace {

// The salon in a real window (a display is needed: xvfb-run on a machine
// without one), run as the game's frame loop runs it: a frame, then sleeping
// in the window's events until the next is due (FramePacer); drawn by SDL's
// choice of renderer (renderer:0, Mesa's llvmpipe where there is no graphics
// card) or by the software path (renderer:1), with customer 4 seated and still,
// nobody touching the game (state:0, at rest after two seconds) or the comb
// pulled through the hair (state:1, the player's hand on it). "cores" is the
// process's CPU time over the wall time, "fps" the frames drawn a second.
void BM_WindowFrame(benchmark::State& state) {
    const auto renderer = state.range(0) ? engine::WindowRenderer::Software : engine::WindowRenderer::Gpu;
    const bool combing = state.range(1) != 0;
    std::unique_ptr<SeatedSalon> seated;
    std::unique_ptr<WorkingSalon> working;
    engine::Scene* scene = nullptr;
    if (combing) {
        working = std::make_unique<WorkingSalon>();
        if (!working->Open()) {
            state.SkipWithError("the comb could not be brought to customer 4");
            return;
        }
        scene = &working->scene;
    } else {
        seated = std::make_unique<SeatedSalon>();
        scene = &seated->scene;
    }
    auto window = engine::SdlWindow::Open("bench", kWidth, kHeight, renderer);
    if (!window) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    auto& render = scene->AddSystem<engine::RenderSystem>(window->Backend());
    render.skipUnchanged = true;
    using Clock = engine::FramePacer::Clock;
    const engine::FramePacer pacer(1.0 / kFrame);
    long drawn = 0;
    // All the process's threads together: a software OpenGL draws on several.
    const auto processorAtStart = engine::FramePacer::ProcessorTime();
    const auto wallBefore = Clock::now();
    for (auto _ : state) {
        const auto began = Clock::now();
        const auto processorBefore = engine::FramePacer::ProcessorTime();
        if (window->TakePictureLost()) render.Invalidate();
        if (combing)
            working->CombFrame();
        else
            scene->Step(kFrame);
        drawn += render.LastCost().drawn ? 1 : 0;
        // The comb moves as the player's mouse would, which the window does not see.
        const auto lastInput = combing ? began : window->LastInput();
        const auto cost = engine::FramePacer::ProcessorTime() - processorBefore;
        if (!window->WaitEvents(scene->GetApp(), pacer.NextFrame(began, cost, lastInput), false)) break;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    state.counters["cores"] =
        std::chrono::duration<double>(engine::FramePacer::ProcessorTime() - processorAtStart).count() / wall;
    state.counters["fps"] = double(drawn) / wall;
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"renderer", "state"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(900)  // 15 s at 60 frames a second, up to 30 s at rest
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
