// The cutting tools on a full head: customer 4 (165 strands, beard and
// moustache) seated in the salon. One physics step of the scissors sweeping
// across the whole head while 50 clippings fall, and one frame of the razor and
// of the clipper working on the head. Between passes (untimed) the strands get
// back their lengths and shapes, so every pass cuts a head of full hair.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/salon/SalonScene.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "engine/physics2d/Physics2D.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/hair/HairScript.h"
#include "game/tools/FallingClipping.h"
#include "game/tools/HairBuzzer.h"
#include "game/tools/Razor.h"
#include "game/tools/Scissor.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCustomer = 4;
constexpr int kFalling = 50;

struct Head {
    engine::TempFolder data{"salon-bench-cutting"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    engine::Scene scene{app};
    game::GameManager* manager = nullptr;
    std::vector<game::HairScript*> strands;
    std::vector<float> lengths, widths;
    std::vector<game::HairScript::HairStyle> styles;

    Head() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        app.GetResources().AddFolder(SALON_GENERATED_DIR);
        content::BuildSalon(scene);
        manager = game::GameManager::Instance();
        scene.Step(kFrame);
        manager->mainUI->SetActive(false);
        manager->gameCanvas->SetActive(true);
        content::SeatCustomer(kCustomer);
        for (int i = 0; i < 90; ++i) scene.Step(kFrame);  // seated, settled, colliders taken
        for (const auto& s : manager->character->GetComponent<game::CharacterScript>()->generatedHair)
            if (auto* hair = s ? s->GetComponent<game::HairScript>() : nullptr) {
                strands.push_back(hair);
                lengths.push_back(hair->length);
                widths.push_back(hair->width);
                styles.push_back(hair->hairStyle);
            }
    }

    // Every strand as it was when the customer sat down, its collider too.
    void Restore() {
        for (std::size_t i = 0; i < strands.size(); ++i) {
            game::HairScript& s = *strands[i];
            s.length = lengths[i];
            s.width = widths[i];
            s.hairStyle = styles[i];
            s.isCut = s.isShaved = s.isStubble = false;
            s.Refresh(true, false);
            if (s.baseMC && s.baseMF) s.baseMC->SetSharedMesh(s.baseMF->mesh);
        }
    }

    void Pointer(engine::Vector3 world, bool held) {
        const engine::Vector3 screen = engine::Camera::Main(scene)->WorldToScreenPoint(world);
        app.input.QueueMouseMove({screen.x, screen.y});
        if (held != app.input.GetMouseButton(0)) app.input.QueueMouseButton(0, held);
        app.input.BeginFrame();
    }

    void DropClippings(int count) {
        engine::Handle<engine::SceneObject> go;
        for (int i = 0; i < count; ++i) {
            game::HairScript& from = *strands[static_cast<std::size_t>(i) % strands.size()];
            if (game::HairScript* piece = game::FallingClipping::Make(from, from.GetTransform().Position(), 1, go)) {
                piece->Refresh(false, false);
                game::FallingClipping::Drop(*piece, scene.random);
            }
        }
    }
};

void BM_ScissorsStepAcrossAFullHead(benchmark::State& state) {
    Head head;
    auto& scissor = *head.manager->game->GetComponent<game::Scissor>();
    scissor.SetEnabled(true);
    head.DropClippings(kFalling);
    engine::Physics2D& physics = engine::Physics2D::Of(head.scene);
    const engine::Vector3 left{-3.5f, 2.0f, 0}, right{3.5f, 2.0f, 0};
    head.Pointer(left, true);
    scissor.FixedUpdate();  // the stroke starts at the left
    bool toRight = true;
    double cuts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const game::HairScript* s : head.strands) cuts += s->isCut ? 1 : 0;
        head.Restore();
        head.Pointer(toRight ? right : left, true);
        state.ResumeTiming();
        scissor.FixedUpdate();
        physics.PhysicsStep(head.scene, 0.02f);
        toRight = !toRight;
    }
    state.counters["strandsCut"] = benchmark::Counter(cuts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScissorsStepAcrossAFullHead)->Unit(benchmark::kMicrosecond);

// One frame of a tool held on the head, the pointer a little further on each frame.
template <class Tool>
void ToolFrame(benchmark::State& state) {
    Head head;
    auto& tool = *head.manager->game->GetComponent<Tool>();
    head.Pointer({-1.5f, 2.2f, 0}, true);
    // One frame for the UI to see that the pointer is on the customer, not on the bar.
    head.scene.Step(kFrame);
    tool.SetEnabled(true);
    float x = -1.5f;
    double cuts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const game::HairScript* s : head.strands) cuts += s->isCut ? 1 : 0;
        head.Restore();
        x = x > 1.5f ? -1.5f : x + 0.05f;
        head.Pointer({x, 2.2f, 0}, true);
        state.ResumeTiming();
        tool.Update();
    }
    state.counters["strandsCut"] = benchmark::Counter(cuts, benchmark::Counter::kAvgIterations);
}

void BM_RazorFrameOnAFullHead(benchmark::State& state) { ToolFrame<game::Razor>(state); }
BENCHMARK(BM_RazorFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_ClipperFrameOnAFullHead(benchmark::State& state) { ToolFrame<game::HairBuzzer>(state); }
BENCHMARK(BM_ClipperFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

}  // namespace
