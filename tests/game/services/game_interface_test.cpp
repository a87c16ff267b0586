/*
 * Drives the service facade through the calls a game makes: levels started, completed and
 * restarted, the home screen, the promotion dialog, outside pages and remote settings. Most
 * effects are read from the log, the stored preferences or a hook that the test puts in place of
 * the real dialog, scheduler or browser. The facade keeps the current level and category between
 * calls, so the order of calls within a test matters. Each test builds its own world to start
 * without that state.
 */
#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "game/services/GrownUpGate.h"

namespace {

using servicestest::ServicesWorld;

TEST(GameInterface, LevelScreensCarryFourDigitNumbers) {
    // Numbers are padded to four digits, so 12 becomes 0012; longer ones such as 12345 are not
    // cut. A category goes between the prefix and the number.
    EXPECT_EQ(game::GameInterface::LevelScreen(12), "level_0012");
    EXPECT_EQ(game::GameInterface::LevelScreen(3, "forest"), "level_forest_0003");
    EXPECT_EQ(game::GameInterface::LevelScreen(12345), "level_12345");
    ServicesWorld w;
    w.facade->LevelStarted(12);
    EXPECT_TRUE(w.Logged("Analytics screen: level_0012"));
    EXPECT_TRUE(w.Logged("Log event level_started[level_num:12]"));
    w.facade->LevelStarted(3, "forest");
    EXPECT_TRUE(w.Logged("Analytics screen: level_forest_0003"));
    // The category is remembered and later decides where completed levels are recorded.
    EXPECT_EQ(w.facade->sCurrentCategory, "forest");
}

TEST(GameInterface, ARestartReportsTheLevelThatWasCurrent) {
    ServicesWorld w;
    w.facade->LevelStarted(4);
    w.facade->LevelRestarted(5);
    // The event is logged with the old level, 4, before the argument becomes the current one.
    EXPECT_TRUE(w.Logged("Log event level_restart[level_num:4]"));
    EXPECT_EQ(w.facade->iCurrentLevel, 5);
    EXPECT_EQ(w.TakeInterstitialPlace(), "restart");
}

TEST(GameInterface, InvalidLevelNumbersAreLoggedAndTheOperationGoesOn) {
    ServicesWorld w;
    w.facade->LevelStarted(0);
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Error,
                                 "ERROR: LevelStarted() - Invalid level number 0 (Level indexes starts from 1!)"));
    EXPECT_EQ(w.facade->iCurrentLevel, 0);
    // The answer is ignored here; the point is that the call logs the error and returns.
    w.facade->IsLevelUnlocked(-2);
    EXPECT_TRUE(w.Logged("ERROR: IsLevelUnlocked() - Invalid level number -2"));
}

// Without a category the interstitial comes only after the configured level;
// the category form asks every time.
TEST(GameInterface, NextLevelAsksForAnInterstitialAfterTheConfiguredLevel) {
    struct Case {
        int level;
        bool show;
        const char* category;
        const char* place;
    };
    // With the setting at 6, moving to level 7 asks for nothing and moving to level 8 does, unless
    // the caller passes false. In a category even level 2 asks.
    const Case cases[] = {
        {7, true, "", ""},
        {8, true, "", "nextlevel"},
        {8, false, "", ""},
        {2, true, "forest", "nextlevel"},
    };
    for (const Case& c : cases) {
        ServicesWorld w;
        ASSERT_EQ(w.facade->config.dontShowInterstitialsUntilLevel, 6);
        // An empty category selects the overload without one, which is the form that applies the
        // level limit.
        if (*c.category)
            w.facade->NextLevel(c.level, c.category, c.show);
        else
            w.facade->NextLevel(c.level, c.show);
        EXPECT_EQ(w.TakeInterstitialPlace(), c.place) << c.level << " " << c.category;
    }
}

TEST(GameInterface, OnlyTheSecondHomeScreenAsksForAnInterstitial) {
    ServicesWorld w;
    int scheduled = 0;
    // Counts the notification requests: both visits make one, although the first asks for no
    // interstitial.
    w.facade->scheduleNotification = [&] { ++scheduled; };
    w.facade->HomeScreenEnter();
    EXPECT_EQ(w.TakeInterstitialPlace(), "");
    w.facade->HomeScreenEnter();
    EXPECT_EQ(w.TakeInterstitialPlace(), "returnhome");
    EXPECT_EQ(w.t.log.Count("Log event home_screen_enter"), 2);
    EXPECT_EQ(scheduled, 2);
}

TEST(GameInterface, CompletingALevelUnlocksTheNextOnceAndKeepsIt) {
    ServicesWorld w;
    // Completing level 3 unlocks 4, and the value is in the preferences right away.
    w.facade->LevelCompleted(3);
    EXPECT_EQ(w.facade->iHighestUnlockedLevel, 4);
    EXPECT_EQ(w.t.app.Prefs().GetInt("highest_unlocked"), 4);
    // Completing level 2 would unlock 3, which is below 4, so the stored value does not go down.
    w.facade->LevelCompleted(2);
    EXPECT_EQ(w.facade->iHighestUnlockedLevel, 4);
    EXPECT_TRUE(w.facade->IsLevelUnlocked(4));
    EXPECT_FALSE(w.facade->IsLevelUnlocked(5));

    w.facade->LevelStarted(1, "forest");
    w.facade->LevelCompleted(6);  // in the current category
    // Each category has its own preference key, made by adding its name. Completing 6 in "forest"
    // stores 7 there and leaves the 4 of the levels without a category alone.
    EXPECT_EQ(w.t.app.Prefs().GetInt("highest_unlocked_forest"), 7);
    EXPECT_EQ(w.facade->GetHighestUnlockedLevel(), 7);
    EXPECT_EQ(w.facade->iHighestUnlockedLevel, 4);
}

TEST(GameInterface, TheCrossPromotionDialogHasACooldownAndATimeout) {
    ServicesWorld w;
    std::vector<bool> shown;
    // Stands where the dialog would be: true is a request to show, false a request to hide.
    w.facade->crossPromoDialog = [&](bool show) { shown.push_back(show); };
    w.facade->ShowCrossPromo();
    w.facade->ShowCrossPromo();
    EXPECT_EQ(shown, (std::vector<bool>{true}));
    // With a timeout of 10 and a cooldown of 30, this is about 10.1 seconds after the first show.
    // The dialog has been told to hide, but a new request is still too early; the later wait
    // brings the time to about 40.1.
    w.t.StepSeconds(w.facade->config.crossPromoTimeout + 0.1f);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    w.facade->ShowCrossPromo();  // still cooling down
    EXPECT_EQ(shown.size(), 2u);
    w.t.StepSeconds(w.facade->config.crossPromoCooldown);
    w.facade->ShowCrossPromo();
    EXPECT_EQ(shown.size(), 3u);

    // Without a hook the call logs a warning instead of calling an empty function.
    w.facade->crossPromoDialog = nullptr;
    w.facade->HideCrossPromo();
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "cross-promotion dialog is missing"));
}

TEST(GameInterface, TheProductNameReplacesEveryMarker) {
    EXPECT_EQ(game::GameInterface::WithProductName("[GAME NAME] misses you, [GAME NAME]!"),
              "Pellory Hair Salon misses you, Pellory Hair Salon!");
    EXPECT_EQ(game::GameInterface::WithProductName("no marker"), "no marker");
}

// The privacy page is a way out of the game: it opens only once a grown-up
// answered the gate, and never without one.
TEST(GameInterface, PagesOutsideTheGameOpenOnlyThroughTheGate) {
    std::vector<std::string> opened;
    platform::web::WebOpener recorder([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    {
        // A world built without a gate. Its block ends before the next world is created, so the
        // two never exist together.
        ServicesWorld bare(false);
        bare.facade->webOpener = recorder;
        bare.facade->OpenEula();
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(bare.t.log.Contains(engine::Log::Level::Warning, "no grown-up gate"));
    }
    ServicesWorld w;
    w.facade->webOpener = recorder;
    auto* gate = game::GrownUpGate::Find(w.t.scene);
    ASSERT_NE(gate, nullptr);
    w.facade->OpenPrivacy();
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(gate->IsOpen());
    // The last right digit opens the page at once, without a scene step.
    for (int d : gate->Digits()) gate->PressDigit(d);
    EXPECT_EQ(opened, (std::vector<std::string>{w.facade->config.urlPrivacy}));

    w.facade->OpenEula();
    // Closing the gate drops the request, so the count stays at the one page opened before.
    gate->PressClose();
    EXPECT_EQ(opened.size(), 1u);
}

// Remote flags are on only at exactly 1; seconds are read as whole numbers.
TEST(GameInterface, RemoteValuesOverrideTheSettings) {
    ServicesWorld w;
    auto* backend = game::BackendSystem::Instance();
    ASSERT_NE(backend, nullptr);
    // An ad_disable of 2 is not 1, so ads stay on. The text "4" is read as the number 4, while
    // "abc" gives no number and the setting stays at 6. The title keeps its marker at this stage.
    backend->config_data = {{"ad_disable", 2},
                            {"cross_disable", 1},
                            {"cross_timeout", "4"},
                            {"notification_title", "Come back to [GAME NAME]"},
                            {"ad_after_level", "abc"}};
    // The values take effect when this event is raised, so they have to be filled in first.
    game::BackendSystem::onConfigurationLoaded.Raise();
    EXPECT_FALSE(w.facade->config.disableAds);
    EXPECT_TRUE(w.facade->config.disableCrossPromo);
    EXPECT_EQ(w.facade->config.crossPromoTimeout, 4);
    EXPECT_EQ(w.facade->config.mainNotificationTitle, "Come back to [GAME NAME]");
    EXPECT_EQ(w.facade->config.dontShowInterstitialsUntilLevel, 6);
}

TEST(GameInterface, ARewardedAdWithoutAnAdSystemStillAnswersOnce) {
    testsupport::TestScene t;
    auto& object = t.scene.CreateObject("Facade");
    // The facade stands alone here, with no ad system in the scene. The callback must still run,
    // once and with false, or a caller waiting for the answer would wait forever.
    auto& facade = object.AddComponent<game::GameInterface>();
    std::vector<bool> answers;
    facade.ShowRewardedAd(
        "doubleCoins", [&](bool granted) { answers.push_back(granted); }, false);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

}  // namespace
