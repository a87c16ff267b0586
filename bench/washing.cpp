// The growing, washing and drying tools on a full head (customer 4 seated): one
// whole game step (strands, particles, every component) while the dryer blows
// across the head, while the shower runs over it with its water and steam, and
// while the shampoo sprays onto a head already covered in foam and cream up to
// the sprays' cap; beside them a step of the seated head with no tool, and a
// step of the grower. The particles alive are reported with each.
#include <benchmark/benchmark.h>

#include "SeatedHead.h"
#include "engine/render/ParticleSystem.h"
#include "game/tools/Bubbles.h"
#include "game/tools/HairGrower.h"
#include "game/tools/ParticleSpray.h"
#include "game/tools/ShavingCream.h"
#include "game/tools/Shower.h"
#include "game/tools/blowDryer.h"
#include "game/tools/toolSelector.h"

namespace {

using bench::kFrame;
using Head = bench::SeatedHead;

int LiveParticles(const Head& head) {
    int count = 0;
    for (const engine::ParticleSystem* emitter : head.scene.FindObjectsOfType<engine::ParticleSystem>())
        count += emitter->ParticleCount();
    return count;
}

// Game steps with the pointer held and swept back and forth across the head at
// `height`, after `warmUp` seconds of the same, so that the particles are at
// their steady number.
void HeldSteps(benchmark::State& state, Head& head, float height, float warmUp) {
    float x = -1.5f, dx = 0.05f;
    auto move = [&] {
        if (x + dx > 1.5f || x + dx < -1.5f) dx = -dx;
        x += dx;
        head.Pointer({x, height, 0}, true);
        head.scene.Step(kFrame);
    };
    for (int i = 0; i < static_cast<int>(warmUp / kFrame); ++i) move();
    double particles = 0;
    for (auto _ : state) {
        move();
        state.PauseTiming();
        particles += LiveParticles(head);
        state.ResumeTiming();
    }
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
}

template <class Tool>
Tool& Pick(Head& head) {
    // One frame for the UI to see that the pointer is on the customer, not on the bar.
    head.Pointer({-1.5f, 2.2f, 0}, true);
    head.scene.Step(kFrame);
    auto& tool = *head.manager->game->GetComponent<Tool>();
    tool.SetEnabled(true);
    return tool;
}

void BM_SeatedHeadStep(benchmark::State& state) {
    Head head;
    HeldSteps(state, head, 2.2f, 0.5f);
}
BENCHMARK(BM_SeatedHeadStep)->Unit(benchmark::kMicrosecond);

void BM_DryerStepOnAFullHead(benchmark::State& state) {
    Head head;
    Pick<game::blowDryer>(head);
    HeldSteps(state, head, 2.2f, 1);
}
BENCHMARK(BM_DryerStepOnAFullHead)->Unit(benchmark::kMicrosecond);

void BM_ShowerStepWithItsWater(benchmark::State& state) {
    Head head;
    head.Pointer({0, 4, 0}, true);
    head.scene.Step(kFrame);
    head.manager->game->GetComponent<game::toolSelector>()->SelectShower();
    HeldSteps(state, head, 4, 2);
}
BENCHMARK(BM_ShowerStepWithItsWater)->Unit(benchmark::kMicrosecond);

void BM_ShampooStepOnAHeadCoveredInFoam(benchmark::State& state) {
    Head head;
    // The beard covered in cream first, then the shampoo held until the foam is at its cap.
    Pick<game::ShavingCream>(head);
    for (int i = 0; i < game::ParticleSpray::kMaxSprayParticles; ++i) {
        head.Pointer({-0.8f + 0.4f * static_cast<float>(i % 5), -1.2f, 0}, true);
        head.scene.Step(kFrame);
    }
    head.manager->game->GetComponent<game::ShavingCream>()->SetEnabled(false);
    Pick<game::Bubbles>(head);
    HeldSteps(state, head, 2.2f, 6);
}
BENCHMARK(BM_ShampooStepOnAHeadCoveredInFoam)->Unit(benchmark::kMicrosecond);

void BM_GrowerStepOnAFullHead(benchmark::State& state) {
    Head head;
    Pick<game::HairGrower>(head);
    HeldSteps(state, head, 2.2f, 0.5f);
}
BENCHMARK(BM_GrowerStepOnAFullHead)->Unit(benchmark::kMicrosecond);

}  // namespace
