// The strand's costs: one Refresh of a fresh and of a long strand, one frame of a
// head of 1,000 strands that all sag and rebuild, one ray cast through that head.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "content/hair/HairColorTables.h"
#include "content/hair/HairStrandTemplate.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "game/core/GameManager.h"
#include "game/hair/HairScript.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Head {
    engine::TempFolder data{"salon-bench"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    engine::Scene scene{app};
    engine::TemplateRef strandTemplate = content::MakeHairStrandTemplate();
    engine::SceneObject* head = nullptr;
    std::vector<game::HairScript*> strands;

    Head() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        auto& m = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        m.hairPiece = strandTemplate;
        m.hairAtlas = std::make_shared<engine::Texture>("hairAtlas", 8, 32);
        content::LoadHairColorTables(app.GetResources(), m);
        head = &scene.CreateObject("Head");
        scene.Step(kFrame);
    }

    // Rows of strands on half circles around the head, as a generator lays them out.
    void Grow(int count, float length) {
        const int columns = 50;
        for (int k = 0; k < count; ++k) {
            int row = k / columns, column = k % columns;
            float angle = 3.14159265f * static_cast<float>(column) / (columns - 1);
            float radius = 2.2f - 0.1f * static_cast<float>(row);
            auto& o = scene.Instantiate(*strandTemplate, {}, {}, &head->transform);
            o.transform.SetLocalPosition({std::cos(angle) * radius, std::sin(angle) * radius, 0});
            auto* s = o.GetComponent<game::HairScript>();
            s->isLoadedFromPreset = true;
            s->length = length;
            s->row = row;
            s->column = column;
            strands.push_back(s);
        }
        scene.Step(kFrame);
        scene.Step(kFrame);
        scene.Step(kFrame);  // colliders take their meshes in their slots
    }
};

void BM_StrandRefresh(benchmark::State& state) {
    Head h;
    h.Grow(1, static_cast<float>(state.range(0)) / 10.0f);
    game::HairScript& s = *h.strands[0];
    for (auto _ : state) {
        s.Refresh(true, false);
        benchmark::DoNotOptimize(s.baseMF->mesh->Vertices().data());
    }
}
BENCHMARK(BM_StrandRefresh)->Arg(10)->Arg(95)->Unit(benchmark::kMicrosecond);

// A tool's rebuild, with the jitter and the colours uploaded (the strand grew).
void BM_StrandRefreshByTool(benchmark::State& state) {
    Head h;
    h.Grow(1, 9.5f);
    game::HairScript& s = *h.strands[0];
    for (auto _ : state) {
        s.prevLength = 0;
        s.Refresh(false, false);
        benchmark::DoNotOptimize(s.baseMF->mesh->Vertices().data());
    }
}
BENCHMARK(BM_StrandRefreshByTool)->Unit(benchmark::kMicrosecond);

// Every strand disturbed every frame: each sags, and rebuilds in its slot (half of
// the head per frame at 60 frames per second). Arg 1 puts every strand in the same
// slot, so that all 1,000 rebuild in the measured frame.
void BM_HeadFrameAllSagging(benchmark::State& state) {
    Head h;
    h.Grow(1000, 3);
    const bool sameSlot = state.range(0) != 0;
    if (sameSlot)
        for (auto* s : h.strands) {
            s->row = 0;
            s->column = 0;
        }
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* s : h.strands) s->gravityTimer = 0.5f;
        // Measure the frame in which the shared slot is due.
        if (sameSlot && !h.strands[0]->IsColliderSlot(h.strands[0]->frame + 1)) h.scene.Step(kFrame);
        state.ResumeTiming();
        h.scene.Step(kFrame);
    }
}
BENCHMARK(BM_HeadFrameAllSagging)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RaycastThroughHead(benchmark::State& state) {
    Head h;
    h.Grow(1000, 3);
    std::vector<engine::RaycastHit> hits;
    engine::Ray ray{{0.3f, 2.5f, -10}, {0, 0, 1}};
    int found = 0;
    for (auto _ : state) {
        found = engine::Physics::RaycastAll(h.scene, ray, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = found;
}
BENCHMARK(BM_RaycastThroughHead)->Unit(benchmark::kMicrosecond);

}  // namespace
