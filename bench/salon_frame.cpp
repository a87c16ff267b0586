// The salon as a player sees it: customer 4 (165 strands, beard and moustache)
// seated in the salon, one frame of the game (strands, skeleton, sorting) and
// one frame drawn by the software renderer at 1280x720.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/salon/SalonScene.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCustomer = 4;

struct SeatedSalon {
    engine::TempFolder data{"salon-bench-frame"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::Headless(1280, 720);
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

}  // namespace
