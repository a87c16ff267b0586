// The ad mediation's frame step with all three stand-in networks started and
// holding an interstitial, a rewarded ad and a banner: the networks' steps,
// the cooldowns, the gap, the grace period and the banner retry. And a whole
// scene frame while a rewarded card counts down on screen.
#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/services/AdSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Mediation {
    engine::Application app{{}, SALON_ASSETS_DIR};
    engine::Scene scene{app};
    game::AdSystem* ads = nullptr;

    Mediation() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        app.GetResources().AddFolder(SALON_GENERATED_DIR);
        ads = &scene.CreateObject("Zumora").AddComponent<game::AdSystem>();
        platform::ads::AdNetworkSettings quick{1, 0.1f, platform::ads::AdFailure::None, 1000, 1000};
        ads->standIns = platform::ads::AdStandInSettings{quick, quick, quick};
        for (int i = 0; i < 120; ++i) scene.Step(kFrame);
    }
};

void BM_AdMediationFrameStep(benchmark::State& state) {
    Mediation m;
    if (!m.ads->Kids()->IsInterstitialLoaded() || !m.ads->Mediation()->IsRewardedVideoAvailable() ||
        !m.ads->IsBannerVisible())
        state.SkipWithError("the networks did not load");
    for (auto _ : state) m.ads->Update();
}
BENCHMARK(BM_AdMediationFrameStep)->Unit(benchmark::kNanosecond);

void BM_SceneFrameWithRewardedCard(benchmark::State& state) {
    Mediation m;
    m.ads->ShowRewardedAd(
        "coinReward", [](bool) {}, false);
    m.scene.Step(kFrame);
    for (auto _ : state) m.scene.Step(kFrame);
}
BENCHMARK(BM_SceneFrameWithRewardedCard)->Unit(benchmark::kMicrosecond);

}  // namespace
