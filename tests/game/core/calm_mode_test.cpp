// The calm switch: kept in the preference store across runs, and applied to the
// scene's sound mix and to the animators that know it, on hidden screens too.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMix.h"
#include "game/core/CalmMode.h"
#include "support/TestScene.h"

namespace {

// The tests store the switch through CalmMode and read it back in two ways: through the running
// application, and through a second Preferences object opened on the same file, which shows what
// was really saved. ApplyTo is handed the state as an argument, so the test of the sound mix and
// the animators stores no preference first.
TEST(CalmMode, TheSwitchIsKeptInThePreferenceFileAndOffUntilSet) {
    testsupport::TestScene t;
    EXPECT_FALSE(game::CalmMode::IsOn(t.app));
    EXPECT_TRUE(game::CalmMode::Store(t.app, true));
    EXPECT_TRUE(game::CalmMode::IsOn(t.app));
    EXPECT_EQ(engine::Preferences(t.app.Prefs().File()).GetInt("calmMode"), 1) << "the next run reads it";
    EXPECT_TRUE(game::CalmMode::Store(t.app, false));
    // The default of 1 is the opposite of the expected 0, so a missing key cannot pass for a
    // stored off.
    EXPECT_EQ(engine::Preferences(t.app.Prefs().File()).GetInt("calmMode", 1), 0);
}

TEST(CalmMode, OnlyOneTurnsItOn) {
    testsupport::TestScene t;
    // Each of these would be true as a plain C++ bool, yet reads as off.
    for (int stored : {-1, 2, 7}) {
        t.app.Prefs().SetInt(game::CalmMode::kPreferenceKey, stored);
        EXPECT_FALSE(game::CalmMode::IsOn(t.app)) << stored;
    }
    t.app.Prefs().SetString(game::CalmMode::kPreferenceKey, "1");
    EXPECT_FALSE(game::CalmMode::IsOn(t.app)) << "a damaged entry reads as off";
}

TEST(CalmMode, AnUnwritableFileKeepsTheSwitchForThisRunAndSaysSo) {
    testsupport::TestScene t;
    // A folder where the preference file should be: it cannot be replaced.
    std::filesystem::create_directories(t.app.Prefs().File());
    // Store reports the failed save by returning false, but the value stays in memory, so IsOn
    // still answers true.
    EXPECT_FALSE(game::CalmMode::Store(t.app, true));
    EXPECT_TRUE(game::CalmMode::IsOn(t.app));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "CalmMode: the switch could not be saved"));
}

TEST(CalmMode, ApplyingItSetsTheMixAndEveryAnimatorThatKnowsCalmHiddenOrNot) {
    testsupport::TestScene t;
    auto controller = [](const char* json) { return engine::AnimatorController::FromJson(json); };
    const auto knowsCalm =
        controller(R"({"parameters": [{"name": "calm", "type": "bool"}], "states": [{"name": "a"}]})");
    engine::SceneObject& screen = t.scene.CreateObject("Screen");
    auto& shown = screen.AddComponent<engine::Animator>();
    shown.controller = knowsCalm;
    engine::SceneObject& hidden = t.scene.CreateObject("Hidden", &screen.transform);
    auto& hiddenAnimator = hidden.AddComponent<engine::Animator>();
    hiddenAnimator.controller = knowsCalm;
    // A search limited to active objects would miss this animator.
    hidden.SetActive(false);
    // This controller has no calm parameter, so setting it here anyway would show up in the
    // warning check below.
    auto& other = t.scene.CreateObject("Car").AddComponent<engine::Animator>();
    other.controller = controller(R"({"parameters": [{"name": "drive", "type": "int"}], "states": [{"name": "a"}]})");

    game::CalmMode::ApplyTo(t.scene, true);
    // The mix is held by reference, so the checks after the second ApplyTo read the new values.
    const engine::AudioMix& mix = engine::AudioMix::Of(t.scene);
    EXPECT_FLOAT_EQ(mix.volume, game::CalmMode::kEffectVolume);
    EXPECT_FLOAT_EQ(mix.oneShotRepeatGap, game::CalmMode::kRepeatGapSeconds);
    EXPECT_TRUE(shown.GetBool("calm"));
    EXPECT_TRUE(hiddenAnimator.GetBool("calm"));
    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Warning, "no parameter")) << "the others are left alone";

    game::CalmMode::ApplyTo(t.scene, false);
    EXPECT_FLOAT_EQ(mix.volume, 1);
    EXPECT_FLOAT_EQ(mix.oneShotRepeatGap, 0);
    EXPECT_FALSE(shown.GetBool("calm"));
    EXPECT_FALSE(hiddenAnimator.GetBool("calm"));
}

}  // namespace
