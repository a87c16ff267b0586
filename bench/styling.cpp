// The styling tools on a full head: customer 5 (97 strands) seated in the
// salon. One frame of each tool held on the head, the pointer a little further
// on each frame (the comb, brush and towel with the strands of a stroke already
// in hand), and one frame of the brush with 1,000 strands in its stroke. A frame
// is the tool's step and the strands' end-of-frame step, where they rebuild.
// Between passes (untimed) the strands get back their first look.
#include <benchmark/benchmark.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "SeatedHead.h"
#include "game/tools/BraidedHair.h"
#include "game/tools/ColorHair.h"
#include "game/tools/CurlHair.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/HairComb.h"
#include "game/tools/StraightHair.h"
#include "game/tools/Towel.h"
#include "game/tools/WavyHair.h"
#include "game/tools/toolSelector.h"

namespace {

constexpr int kCustomer = 5;

// The tool's frame step, then every strand's end-of-frame step.
template <class Tool>
void ToolStep(Tool& tool, const std::vector<game::HairScript*>& strands) {
    tool.Update();
    for (game::HairScript* s : strands) s->LateUpdate();
}

template <class Tool>
void ToolFrame(benchmark::State& state, const std::function<void(bench::SeatedHead&)>& pickUp) {
    bench::SeatedHead head(kCustomer);
    auto& tool = *head.manager->game->GetComponent<Tool>();
    head.Pointer({-1.5f, 2.2f, 0}, true);
    // One frame for the UI to see that the pointer is on the customer, not on the bar.
    head.scene.Step(bench::kFrame);
    pickUp(head);
    float x = -1.5f;
    for (auto _ : state) {
        state.PauseTiming();
        head.Restore();
        x = x > 1.5f ? -1.5f : x + 0.05f;
        head.Pointer({x, 2.2f, 0}, true);
        state.ResumeTiming();
        ToolStep(tool, head.strands);
    }
    std::size_t held = 0;
    if constexpr (std::is_base_of_v<game::StrokeTool, Tool>) held = tool.detectedHairs.size();
    state.counters["strandsInStroke"] = static_cast<double>(held);
}

template <class Tool>
void Enable(bench::SeatedHead& head) {
    head.manager->game->GetComponent<Tool>()->SetEnabled(true);
}

// A stroke tool in hand with every strand of the head already in its stroke.
template <class Tool>
void MidStroke(bench::SeatedHead& head) {
    auto& tool = *head.manager->game->GetComponent<Tool>();
    tool.SetEnabled(true);
    tool.Update();
    for (game::HairScript* s : head.strands) tool.detectedHairs.emplace_back(&s->GetObject());
}

void BM_CombFrameOnAFullHead(benchmark::State& state) {
    ToolFrame<game::HairComb>(state, [](bench::SeatedHead& head) {
        head.manager->game->GetComponent<game::HairComb>()->isRedComb = true;
        MidStroke<game::HairComb>(head);
    });
}
BENCHMARK(BM_CombFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_BrushFrameOnAFullHead(benchmark::State& state) {
    ToolFrame<game::HairComb>(state, [](bench::SeatedHead& head) {
        head.manager->game->GetComponent<game::HairComb>()->isRedComb = false;
        MidStroke<game::HairComb>(head);
    });
}
BENCHMARK(BM_BrushFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_TowelFrameOnAFullHead(benchmark::State& state) { ToolFrame<game::Towel>(state, MidStroke<game::Towel>); }
BENCHMARK(BM_TowelFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_ColorFrameOnAFullHead(benchmark::State& state) {
    ToolFrame<game::ColorHair>(state, [](bench::SeatedHead& head) {
        head.manager->game->GetComponent<game::toolSelector>()->SelectHairColor(9);
    });
}
BENCHMARK(BM_ColorFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_CurlFrameOnAFullHead(benchmark::State& state) { ToolFrame<game::CurlHair>(state, Enable<game::CurlHair>); }
BENCHMARK(BM_CurlFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_WaveFrameOnAFullHead(benchmark::State& state) { ToolFrame<game::WavyHair>(state, Enable<game::WavyHair>); }
BENCHMARK(BM_WaveFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_StraightenFrameOnAFullHead(benchmark::State& state) {
    ToolFrame<game::StraightHair>(state, Enable<game::StraightHair>);
}
BENCHMARK(BM_StraightenFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_BraidFrameOnAFullHead(benchmark::State& state) {
    ToolFrame<game::BraidedHair>(state, [](bench::SeatedHead& head) {
        auto& braider = *head.manager->game->GetComponent<game::BraidedHair>();
        head.manager->game->GetComponent<game::CurrentTool>()->currentSelectedTool = braider.hairbraider1.Get();
        braider.SetEnabled(true);
    });
}
BENCHMARK(BM_BraidFrameOnAFullHead)->Unit(benchmark::kMicrosecond);

// 1,000 strands hanging in a band 10 wide, the brush crossing it: one frame of
// the stroke with all of them in hand (each one bent and rebuilt as it is crossed).
void BM_BrushFrameAcross1000Strands(benchmark::State& state) {
    bench::SeatedHead head(kCustomer);
    engine::SceneObject& band = head.scene.CreateObject("Band");
    band.transform.SetPosition({0, 4, 0});
    std::vector<game::HairScript*> strands;
    for (int i = 0; i < 1000; ++i) {
        const engine::Vector3 root{-5 + 0.01f * static_cast<float>(i), 2.5f + 0.3f * static_cast<float>(i % 3), 0};
        engine::SceneObject& o = head.scene.Instantiate(*head.manager->hairPiece, root, {}, &band.transform);
        auto* s = o.GetComponent<game::HairScript>();
        s->isLoadedFromPreset = true;
        s->length = 4;
        s->controlPoints.assign(10, {});
        strands.push_back(s);
    }
    for (int i = 0; i < 4; ++i) head.scene.Step(bench::kFrame);
    auto& brush = *head.manager->game->GetComponent<game::HairComb>();
    brush.isRedComb = false;
    head.Pointer({-5, 1, 0}, true);
    head.scene.Step(bench::kFrame);
    brush.SetEnabled(true);
    brush.Update();
    for (game::HairScript* s : strands) brush.detectedHairs.emplace_back(&s->GetObject());
    float x = -5;
    for (auto _ : state) {
        state.PauseTiming();
        x = x > 5 ? -5 : x + 0.2f;
        head.Pointer({x, 1, 0}, true);
        state.ResumeTiming();
        ToolStep(brush, strands);
    }
    state.counters["strandsInStroke"] = static_cast<double>(brush.detectedHairs.size());
}
BENCHMARK(BM_BrushFrameAcross1000Strands)->Unit(benchmark::kMicrosecond);

}  // namespace
