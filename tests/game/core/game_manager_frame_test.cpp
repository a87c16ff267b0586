// The game manager's frame life in a salon with the service layer built as the
// game builds it: the frame-rate report, low memory, pause and focus, saving
// progress, the back key and the loading flag the ads respect.
#include <gtest/gtest.h>

#include <cmath>

#include "content/services/ServicesObject.h"
#include "engine/Preferences.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/services/AdSystem.h"
#include "support/TestScene.h"

using game::GameManager;

namespace {

// Each test builds a Salon, whose constructor sets up the services, adds the manager and takes one
// step so that its start code has run. A test then changes the manager's public fields or queues
// input and notices, and steps the scene to let the manager react; some methods, such as
// ToggleSounds and SaveEverything, are called directly. Results are read from the manager's
// fields, the scene's objects and the log. Where saving matters, a second Preferences object on
// the same file tells saved values from those held only in memory.
constexpr const char* kFpsEvent = "[Zumora] Log event average_fps";

struct Salon {
    testsupport::TestScene t;
    GameManager* manager = nullptr;

    Salon() {
        // The services come before the manager, so they are already in the scene when it starts in
        // the step below.
        content::BuildServices(t.scene);
        manager = &t.scene.CreateObject("GameManager").AddComponent<GameManager>();
        t.Step();
    }

    // An empty object is enough: the frame-rate measurement counts as soon as the character
    // reference is set.
    void SeatCustomer() { manager->character = t.scene.CreateObject("Customer"); }

    engine::SceneObject& Screen(const char* name, bool shown) {
        engine::SceneObject& screen = t.scene.CreateObject(name);
        screen.SetActive(shown);
        return screen;
    }

    // Press and release go into separate frames, so each call is one whole press and the key is up
    // again for the next.
    void PressBack() {
        t.app.input.QueueKey(engine::KeyCode::Escape, true);
        t.Step();
        t.app.input.QueueKey(engine::KeyCode::Escape, false);
        t.Step();
    }
};

struct FpsCase {
    float frame;
    const char* reported;
};

class FrameRateReport : public testing::TestWithParam<FpsCase> {};

TEST_P(FrameRateReport, ComesAfterFiveMinutesWithACustomerWithTheAverage) {
    Salon s;
    s.SeatCustomer();
    const float frame = GetParam().frame;
    const double start = s.t.scene.time.time;
    // The loop stops at the first report, or after twice the period, so a report that never comes
    // fails the test instead of hanging it.
    while (!s.t.log.Contains(kFpsEvent) && s.t.scene.time.time - start < 2 * GameManager::kFpsReportSeconds)
        s.t.Step(1, frame);
    // The seconds add up in single precision: a few frames either way over five minutes.
    EXPECT_NEAR(s.t.scene.time.time - start, GameManager::kFpsReportSeconds, 0.5);
    EXPECT_TRUE(s.t.log.Contains(GetParam().reported));
    // A new measurement starts from nothing.
    EXPECT_EQ(s.manager->deltaTime, 0);
    EXPECT_EQ(s.manager->fpsCounter, 0);
    // Three more frames belong to the new measurement and must not bring a second report.
    s.t.Step(3, frame);
    EXPECT_EQ(s.t.log.Count(kFpsEvent), 1);
}

// The average is the inverse of the frame length: frames of 0.1 seconds give 10, and about 3000 of
// them fill the five minutes.
INSTANTIATE_TEST_SUITE_P(GameManager, FrameRateReport,
                         testing::Values(FpsCase{1.0f / 60, "average_fps[fps:60]"},
                                         FpsCase{1.0f / 30, "average_fps[fps:30]"},
                                         FpsCase{0.1f, "average_fps[fps:10]"}));

TEST(GameManagerFrameRate, TimeOnTheMenuDoesNotCount) {
    Salon s;
    // That is 400 seconds, longer than a whole period, but nobody is seated and the counter stays
    // at zero.
    s.t.Step(4000, 0.1f);
    EXPECT_EQ(s.manager->fpsCounter, 0);
    s.SeatCustomer();
    // 2990 frames make 299 seconds, just short of the report; the 20 frames below carry the time
    // to 301. Had the menu time counted, the report would have come long before.
    s.t.Step(2990, 0.1f);
    EXPECT_FALSE(s.t.log.Contains(kFpsEvent));
    s.t.Step(20, 0.1f);
    EXPECT_EQ(s.t.log.Count(kFpsEvent), 1);
}

TEST(GameManagerFrameRate, AFrameOfNoLengthLeavesTheAverageFinite) {
    Salon s;
    s.SeatCustomer();
    s.t.Step(1, 0.0f);
    EXPECT_TRUE(std::isfinite(s.manager->avgFps));
    s.t.Step(60, 1.0f / 60);
    // The frame of no length counts as a frame but adds no time, so 61 frames over one second give
    // 61, not 60.
    EXPECT_NEAR(s.manager->avgFps, 61.0f, 0.1f);
}

TEST(GameManagerFrameRate, TheReportRoundsHalvesToEven) {
    // 59.5 goes up to 60 and 58.5 down to 58, each to the even neighbour; rounding halves up would
    // turn 58.5 into 59. The other two averages are no halves and go to the nearest number.
    const struct {
        float average;
        const char* reported;
    } cases[] = {{59.5f, "average_fps[fps:60]"},
                 {58.5f, "average_fps[fps:58]"},
                 {59.4f, "average_fps[fps:59]"},
                 {60.6f, "average_fps[fps:61]"}};
    Salon s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        s.t.log.Clear();
        // Setting the average by hand and calling the report directly avoids stepping through five
        // minutes for each case. The report sets the field back to 0, so it is filled anew each
        // time.
        s.manager->avgFps = c.average;
        s.manager->MeasureAvgFPS();
        EXPECT_TRUE(s.t.log.Contains(c.reported));
        EXPECT_EQ(s.manager->avgFps, 0);
    }
}

TEST(GameManager, LowMemoryIsLoggedAndReportedWhileTheManagerLives) {
    Salon s;
    s.t.app.NotifyLowMemory();
    EXPECT_TRUE(s.t.log.Contains(engine::Log::Level::Warning, "Low memory warning!"));
    EXPECT_TRUE(s.t.log.Contains("[Zumora] Log event Low memory warning!"));

    // The log is emptied first, since the warning from the first notice would otherwise still be
    // found at the end.
    s.t.log.Clear();
    s.t.scene.Destroy(s.manager->GetObject());
    // The step completes the destruction; after it a low-memory notice must no longer reach the
    // manager.
    s.t.Step();
    s.t.app.NotifyLowMemory();
    EXPECT_FALSE(s.t.log.Contains("Low memory warning!"));
}

TEST(GameManager, StartKeepsTheScreenAwake) {
    Salon s;
    EXPECT_EQ(s.t.app.sleepTimeout, -1);
}

TEST(GameManager, WindowNoticesSetThePauseAndFocusFlagsInTheirOrder) {
    using Kind = engine::Application::AppNotice::Kind;
    // The two flags are independent. In the last case focus is lost, the pause begins and focus
    // returns, all before one step: the manager ends up paused and in focus, and all three changes
    // are logged in order, including the one undone later.
    const struct {
        std::vector<engine::Application::AppNotice> notices;
        bool paused;
        bool notOnFocus;
        std::vector<const char*> logged;
    } cases[] = {
        {{{Kind::Pause, true}}, true, false, {"isPaused: True"}},
        {{{Kind::Focus, false}}, false, true, {"isNotOnFocus: True"}},
        {{{Kind::Pause, true}, {Kind::Pause, false}}, false, false, {"isPaused: True", "isPaused: False"}},
        {{{Kind::Focus, false}, {Kind::Pause, true}, {Kind::Focus, true}},
         true,
         false,
         {"isNotOnFocus: True", "isPaused: True", "isNotOnFocus: False"}},
    };
    for (const auto& c : cases) {
        Salon s;
        s.t.log.Clear();
        for (const auto& notice : c.notices) s.t.app.QueueNotice(notice);
        // Queued notices change nothing until the next step delivers them.
        EXPECT_FALSE(s.manager->isPaused);
        s.t.Step();
        EXPECT_EQ(s.manager->isPaused, c.paused);
        EXPECT_EQ(s.manager->isNotOnFocus, c.notOnFocus);
        std::vector<std::string> seen;
        // Other log lines are filtered out, so the comparison covers just the flag changes and
        // their order.
        for (const auto& line : s.t.log.Lines())
            if (line.text.starts_with("isPaused") || line.text.starts_with("isNotOnFocus")) seen.push_back(line.text);
        EXPECT_EQ(seen, std::vector<std::string>(c.logged.begin(), c.logged.end()));
    }
}

TEST(GameManager, ToggleSoundsFlipsTheButtonFaceAndEveryListedSource) {
    Salon s;
    GameManager& m = *s.manager;
    m.soundOn = std::make_shared<engine::Sprite>();
    m.soundOff = std::make_shared<engine::Sprite>();
    auto& face = s.t.scene.CreateObject("SoundButton").AddComponent<engine::ui::Image>();
    m.soundButton = face.GetObject();
    auto& music = s.t.scene.CreateObject("Music").AddComponent<engine::AudioSource>();
    auto& ambience = s.t.scene.CreateObject("Ambience").AddComponent<engine::AudioSource>();
    engine::SceneObject& gone = s.t.scene.CreateObject("Gone");
    // The destroyed object is listed between two living sources, so the toggle has to pass over
    // the dead entry and still reach the one behind it.
    m.audioSources = {music.GetObject(), gone, ambience.GetObject()};
    s.t.scene.Destroy(gone);
    s.t.Step();

    // Sound starts on, so the first call turns it off; the further calls show that it switches
    // both ways.
    for (bool on : {false, true, false}) {
        m.ToggleSounds();
        EXPECT_EQ(m.toggleSound, on);
        EXPECT_EQ(face.sprite, on ? m.soundOn : m.soundOff);
        EXPECT_EQ(music.IsEnabled(), on);
        EXPECT_EQ(ambience.IsEnabled(), on);
    }
}

TEST(GameManager, SaveEverythingWritesTheProgressToTheStoreFile) {
    Salon s;
    engine::Preferences& prefs = s.t.app.Prefs();
    prefs.SetInt("playerLevel", 3);
    prefs.SetInt("coins", 40);
    prefs.SetFloat("playerXP", 12.5f);
    // An item entry is saved along with the progress, although the log line names only level,
    // coins and experience.
    prefs.SetInt("itemNameHat_2", 1);
    s.manager->SaveEverything();

    engine::Preferences reread(prefs.File());
    EXPECT_EQ(reread.GetInt("playerLevel"), 3);
    EXPECT_EQ(reread.GetInt("coins"), 40);
    EXPECT_EQ(reread.GetFloat("playerXP"), 12.5f);
    EXPECT_EQ(reread.GetInt("itemNameHat_2"), 1);
    EXPECT_TRUE(s.t.log.Contains("SaveEverything: level:3 coin: 40 xp: 12.5"));
}

TEST(GameManagerBackKey, OnTheMainMenuClosesTheSettingsFirstThenSavesAndQuits) {
    Salon s;
    s.manager->mainUI = s.Screen("MainMenu", true);
    s.manager->settingsUI = s.Screen("Settings", true);
    s.t.app.Prefs().SetInt("coins", 7);

    s.PressBack();
    EXPECT_FALSE(s.manager->settingsUI->ActiveSelf());
    EXPECT_FALSE(s.t.app.QuitRequested());
    // The coins are still missing from the file, so closing the settings saves nothing.
    EXPECT_FALSE(engine::Preferences(s.t.app.Prefs().File()).HasKey("coins"));

    // The settings are closed by now, so this press saves and asks to quit.
    s.PressBack();
    EXPECT_TRUE(s.t.app.QuitRequested());
    EXPECT_EQ(engine::Preferences(s.t.app.Prefs().File()).GetInt("coins"), 7);
}

TEST(GameManagerBackKey, DoesNotQuitOffTheMainMenuOrWhileLoading) {
    // The first case has no menu on screen. The second has it, so only the loading flag holds the
    // quit back. In both, the coins must stay out of the file too.
    const struct {
        const char* what;
        bool menuShown;
        bool loading;
    } cases[] = {{"in the salon", false, false}, {"loading on the menu", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Salon s;
        s.manager->mainUI = s.Screen("MainMenu", c.menuShown);
        s.manager->loadingUI = s.Screen("Loading", false);
        s.manager->isLoading = c.loading;
        s.t.app.Prefs().SetInt("coins", 7);
        s.PressBack();
        EXPECT_FALSE(s.t.app.QuitRequested());
        EXPECT_FALSE(engine::Preferences(s.t.app.Prefs().File()).HasKey("coins"));
    }
}

TEST(GameManager, TheLoadingOverlayFollowsIsLoading) {
    Salon s;
    s.manager->loadingUI = s.Screen("Loading", false);
    // The repeated true shows that an unchanged flag leaves the overlay up, and the rest covers a
    // change in each direction.
    for (bool loading : {true, true, false, true}) {
        s.manager->isLoading = loading;
        s.t.Step();
        EXPECT_EQ(s.manager->loadingUI->ActiveSelf(), loading);
    }
}

TEST(GameManager, ADragThatEndedLeavesNoDraggedItem) {
    Salon s;
    s.manager->draggedItem = s.t.scene.CreateObject("Hat");
    s.manager->selected = true;
    s.manager->accessoryDragged = true;
    // While accessoryDragged is true a frame keeps the item and the selection; the first frame
    // after it turns false clears both.
    s.t.Step();
    EXPECT_TRUE(s.manager->draggedItem);
    EXPECT_TRUE(s.manager->selected);
    s.manager->accessoryDragged = false;
    s.t.Step();
    EXPECT_FALSE(s.manager->draggedItem);
    EXPECT_FALSE(s.manager->selected);
}

TEST(GameManager, CountsTheTouchesOfEachFrame) {
    Salon s;
    s.t.app.input.QueueTouch(1, engine::TouchPhase::Began, {10, 10});
    s.t.app.input.QueueTouch(2, engine::TouchPhase::Began, {20, 20});
    s.t.Step();
    EXPECT_EQ(s.manager->touchCount, s.t.app.input.TouchCount());
    // The fixed number rules out that both counts agree only because both are zero.
    EXPECT_EQ(s.manager->touchCount, 2);
}

TEST(GameManager, NoInterstitialAtBackWhileACustomerIsLoading) {
    Salon s;
    auto* ads = game::AdSystem::Instance();
    // The calls below go through this pointer, so the test stops here if the services made no ad
    // system.
    ASSERT_TRUE(ads);
    constexpr const char* kRefused = "no interstitial at 'back': a customer is being seated or released";
    s.manager->isLoading = true;
    EXPECT_FALSE(ads->ShowInterstitial("back"));
    EXPECT_TRUE(s.t.log.Contains(kRefused));

    s.t.log.Clear();
    s.manager->isLoading = false;
    // The return value is left unchecked: the test asks only that loading is no longer the reason
    // for a refusal and that the place is noted.
    ads->ShowInterstitial("back");
    EXPECT_FALSE(s.t.log.Contains(kRefused));
    EXPECT_EQ(ads->interstitialPlace, "back");
}

}  // namespace
