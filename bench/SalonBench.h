// SalonBench: the salon as the game opens it, for the benchmarks of the play
// flow and the photos: the service layer, the screens, a headless renderer that
// draws only when asked (photos), and a wall clock a second further at each
// picture, as a player's would be.
#pragma once

#include <ctime>
#include <memory>

#include "content/loader/LoaderScene.h"
#include "content/salon/SalonScene.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/core/GameManager.h"

namespace bench {

struct SalonBench {
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::TempFolder data{"salon-bench"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::Headless(1280, 720);
    engine::Scene scene{app};
    engine::RenderSystem* render = nullptr;  // draws only when asked
    game::GameManager* manager = nullptr;
    std::time_t clock = 1735826709;  // 2025-01-02 14:05:09 UTC

    SalonBench() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        app.GetResources().AddFolder(SALON_GENERATED_DIR);
        render = &scene.AddSystem<engine::RenderSystem>(*backend, false);
        content::BuildLasting(scene);
        content::BuildSalon(scene);
        manager = game::GameManager::Instance();
        manager->wallClock = [this] { return ++clock; };
        scene.Step(kFrame);
    }
    // Two frames of the screen, untimed, as the game draws them between one
    // photo and the next: what was kept for the last photo's cameras is gone.
    template <class State>
    void DrawScreen(State& state) {
        state.PauseTiming();
        render->Render(scene);
        render->Render(scene);
        state.ResumeTiming();
    }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) scene.Step(kFrame);
    }
};

}  // namespace bench
