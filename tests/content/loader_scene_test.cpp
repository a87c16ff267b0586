/*
 * Starts the loader scene in a test scene and follows it until the salon has taken its place.
 * LoaderWorld sets memory and screen size, loads the scene and offers ways to press buttons and
 * answer the grown-up gate. The tests check the quality level and popup scaling chosen at the
 * start, then the way through consent, which is stored in the preferences and skips the question
 * when already there. The last one swaps in a load that never moves on, to watch the progress bar
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/loader/LoaderScene.h"
#include "engine/QualitySettings.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Toggle.h"
#include "game/services/GrownUpGate.h"
#include "game/services/Loader.h"
#include "support/TestScene.h"

namespace {

using game::Loader;

struct LoaderWorld {
    testsupport::TestScene t;
    engine::SceneLoader& scenes = engine::SceneLoader::Of(t.scene);

    // Memory and screen size have to be set before the scene is loaded, because the loader's
    // choices are made from them as it starts. The load is asynchronous, so a few frames pass
    // before its objects can be found.
    explicit LoaderWorld(int memoryMB = 8192, int width = 1280, int height = 720) {
        t.app.screenWidth = width;
        t.app.screenHeight = height;
        engine::QualitySettings::Of(t.scene).systemMemoryMB = memoryMB;
        content::RegisterScenes(t.scene);
        scenes.LoadSceneAsync(content::kLoaderScene);
        t.Step(3);
    }
    // Null once the salon has replaced the loader scene, which the consent test uses as a sign of
    // the change.
    Loader* TheLoader() const { return t.scene.FindObjectOfType<Loader>(); }
    engine::SceneObject* Find(std::string_view path) const { return t.scene.Find(path); }
    // Calls the button directly, without a pointer on the screen. A missing object ends only this
    // helper and not the test that called it, though the test still counts as failed.
    void Press(std::string_view path) {
        auto* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Press();
        t.Step();
    }
    bool PopupAsked() const {
        auto* popups = Find("Popups");
        return popups && popups->GetComponent<engine::Animator>()->GetBool("privacy");
    }
    // Answers correctly by pressing the very digits the gate asks for. The gate has to be open
    // already, so a press that opens it comes first.
    void AnswerGate() {
        auto* gate = game::GrownUpGate::Find(t.scene);
        ASSERT_TRUE(gate && gate->IsOpen());
        for (int d : gate->Digits()) gate->PressDigit(d);
        t.Step();
    }
};

TEST(Loader, TheQualityLevelFollowsTheMachinesMemory) {
    struct Case {
        int memoryMB, level;
        const char* says;
    };
    // 2536 MB still counts as low and 2537 is the first full value, so the two cases pin the limit
    // from both sides. Each needs its own world, as the level is chosen while loading.
    for (Case c :
         {Case{2536, 1, "Low Resolution Mode"}, Case{2537, 2, "Full Resolution Mode"}, Case{1024, 1, "(RAM<=2536)"}}) {
        LoaderWorld w(c.memoryMB);
        EXPECT_EQ(engine::QualitySettings::Of(w.t.scene).GetQualityLevel(), c.level) << c.memoryMB;
        EXPECT_TRUE(w.t.log.Contains(c.says)) << c.memoryMB;
    }
}

TEST(Loader, ALandscapeScreenMatchesThePopupsHeight) {
    // A match of 1 scales the popups by the screen's height and 0 by its width, so the shorter
    // side decides in both cases.
    for (auto [width, height, match] : {std::tuple{1280, 720, 1.0f}, std::tuple{720, 1280, 0.0f}}) {
        LoaderWorld w(8192, width, height);
        EXPECT_EQ(w.Find("Popups")->GetComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight, match) << width;
    }
}

// The first start asks for consent, and only a grown-up can give it; play
// shows exactly while consent is ticked, and the salon follows.
TEST(Loader, TheFirstStartAsksAGrownUpForConsentThenLoadsTheSalon) {
    LoaderWorld w;
    w.t.StepSeconds(2);
    ASSERT_TRUE(w.PopupAsked());
    EXPECT_TRUE(w.t.log.Contains("Log event privacy_shown"));
    auto* play = w.Find("Popups/Privacy/Card/Play");
    auto* toggle = w.Find("Popups/Privacy/Card/Toggle")->GetComponent<engine::ui::Toggle>();
    // Play cannot be found at all until consent is ticked, so it has to be looked up anew after
    // each change of the toggle.
    EXPECT_EQ(play, nullptr);

    w.Press("Popups/Privacy/Card/Toggle");
    EXPECT_FALSE(toggle->IsOn());  // only asked
    w.AnswerGate();
    EXPECT_TRUE(toggle->IsOn());
    ASSERT_NE(w.Find("Popups/Privacy/Card/Play"), nullptr);

    w.Press("Popups/Privacy/Card/Toggle");  // off again: play goes, and the gate is asked anew
    EXPECT_EQ(w.Find("Popups/Privacy/Card/Play"), nullptr);
    w.Press("Popups/Privacy/Card/Toggle");
    EXPECT_FALSE(toggle->IsOn());
    w.AnswerGate();

    w.Press("Popups/Privacy/Card/Play");
    EXPECT_EQ(w.t.app.Prefs().GetInt(Loader::kPrivacyAccepted), 1);
    w.t.StepSeconds(1);
    EXPECT_EQ(w.scenes.ActiveSceneName(), content::kSalonScene);
    EXPECT_EQ(w.Find("LoaderCanvas"), nullptr);
    EXPECT_EQ(w.TheLoader(), nullptr);
    EXPECT_NE(w.Find("Zumora"), nullptr);
    EXPECT_NE(w.Find("GrownUpGate"), nullptr);
}

TEST(Loader, OnceConsentWasGivenTheSalonLoadsStraightAway) {
    LoaderWorld w;
    // Set after the scene has loaded but before the loader comes to ask, which the first start
    // above shows happening within two seconds.
    w.t.app.Prefs().SetInt(Loader::kPrivacyAccepted, 1);
    w.t.StepSeconds(2.5f);
    EXPECT_FALSE(w.t.log.Contains("privacy_shown"));
    EXPECT_EQ(w.scenes.ActiveSceneName(), content::kSalonScene);
}

// A load stuck at 0.45 (0.5 of the way): the bar hurries to just past it, then
// creeps towards three quarters of the way between it and full.
TEST(Loader, TheBarChasesAStuckLoadAndThenCreeps) {
    LoaderWorld w;
    Loader* loader = w.TheLoader();
    ASSERT_NE(loader, nullptr);
    auto stuck = std::make_shared<engine::SceneLoadOperation>();
    stuck->progress = 0.45f;
    // Takes the place of the loader's own operation. Nobody raises its progress, so whatever the
    // bar does from here on is its own movement.
    loader->loadOperation = stuck;
    w.t.StepSeconds(0.5f);
    EXPECT_GT(loader->Fill(), 0.45f);
    EXPECT_LT(loader->Fill(), 0.6f);
    float before = loader->Fill();
    w.t.StepSeconds(10);
    EXPECT_GT(loader->Fill(), before);
    // Half way plus three quarters of the remaining half: 0.5 + 0.75 * 0.5 = 0.875. The bar nears
    // this from below and must not pass it, hence the upper bound after it.
    EXPECT_NEAR(loader->Fill(), 0.875f, 0.01f);
    EXPECT_LE(loader->Fill(), 0.875f);
    EXPECT_TRUE(w.Find("LoaderCanvas/ProgressBar") != nullptr);
}

}  // namespace
