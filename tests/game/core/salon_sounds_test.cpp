// The salon's ambient sounds, the cars behind the window, the UI sound helpers
// and the splash screen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/QualitySettings.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/core/AudioPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/RandomAmbientSounds.h"
#include "game/core/SplashScreen.h"
#include "game/core/randomBGCars.h"
#include "game/core/randomCarScript.h"
#include "support/TestScene.h"
#include "support/WavFile.h"

namespace {

// Steps the salon's sound and traffic components through simulated time and checks their timers,
// what is playing and which cars appear. Salon provides a game manager with an effect source for
// the sound tests, and Street provides a window with its layers and four car templates for the
// traffic tests. Tone builds clips from bytes in memory, so no sound files are needed. Tests
// either step until a timer runs out or set it to zero so that it fires in the next frame.
engine::AudioClipRef Tone(const char* name) { return engine::AudioClip::FromBytes(testsupport::ToneWav(0.5f), name); }

// A game manager whose soundEffect points to a source on a separate object. No customer is seated
// until SeatCustomer is called, so a test can watch the time before and after.
struct Salon {
    Salon() : manager(t.scene.CreateObject("GameManager").AddComponent<game::GameManager>()) {
        effects = &t.scene.CreateObject("SoundEffect").AddComponent<engine::AudioSource>();
        manager.soundEffect = *effects;
    }
    // A bare object is enough: setting manager.character is what lets the ambient countdown run.
    void SeatCustomer() { manager.character = t.scene.CreateObject("Customer"); }

    // Must stay above manager: members are initialised in order of declaration, and manager is
    // created inside this scene.
    testsupport::TestScene t;
    game::GameManager& manager;
    engine::AudioSource* effects = nullptr;
};

TEST(RandomAmbientSounds, PlaysWhenTheTimerRunsOutWhileACustomerIsSeated) {
    Salon s;
    auto& ambient = s.t.scene.CreateObject("Ambient").AddComponent<game::RandomAmbientSounds>();
    ambient.randomSounds = {Tone("birds"), Tone("hairdryer")};
    // Thirty seconds is longer than the whole 20 s countdown, so a timer running without a
    // customer would have fired by now.
    s.t.StepSeconds(30);
    EXPECT_FLOAT_EQ(ambient.randomSoundTimer, 20) << "no customer, no countdown";
    EXPECT_FALSE(s.effects->IsPlaying());

    s.SeatCustomer();
    // This leaves 0.1 s on the timer, and the next 0.2 s passes zero by about as much. The margin
    // of several frames keeps rounding in the many small subtractions from deciding the result.
    s.t.StepSeconds(19.9f);
    EXPECT_FALSE(s.effects->IsPlaying());
    s.t.StepSeconds(0.2f);
    EXPECT_TRUE(s.effects->IsPlaying());
    EXPECT_GE(ambient.randomSoundTimer, 20);
}

TEST(RandomAmbientSounds, TheNextSoundComesAWholeTwentyToTwentyNineSecondsLater) {
    Salon s;
    s.SeatCustomer();
    auto& ambient = s.t.scene.CreateObject("Ambient").AddComponent<game::RandomAmbientSounds>();
    ambient.randomSounds = {Tone("birds")};
    std::set<float> seen;
    for (int i = 0; i < 400; ++i) {
        // A zero timer makes the next step draw a new wait, which is read before another frame can
        // count it down. With ten values drawn evenly, the chance that a given one is missing
        // after 400 draws is 0.9^400, about 5e-19, so the whole set can be expected.
        ambient.randomSoundTimer = 0;
        s.t.Step();
        const float next = ambient.randomSoundTimer;
        EXPECT_EQ(next, std::round(next));
        seen.insert(next);
    }
    // Whole numbers this small are exact in float, so the two sets compare without a tolerance.
    std::set<float> expected;
    for (int whole = 20; whole <= 29; ++whole) expected.insert(float(whole));
    EXPECT_EQ(seen, expected);
}

TEST(RandomAmbientSounds, WithoutSoundsOrASourceOnlyRestartsTheTimer) {
    Salon s;
    s.SeatCustomer();
    // First there is a sound but no source, then neither. The timer must restart both times; left
    // at zero, it would run out again in every frame.
    s.manager.soundEffect.Reset();
    auto& ambient = s.t.scene.CreateObject("Ambient").AddComponent<game::RandomAmbientSounds>();
    ambient.randomSounds = {Tone("birds")};
    ambient.randomSoundTimer = 0;
    s.t.Step();
    EXPECT_GE(ambient.randomSoundTimer, 20);
    ambient.randomSounds.clear();
    ambient.randomSoundTimer = 0;
    s.t.Step();
    EXPECT_GE(ambient.randomSoundTimer, 20);
}

// The cars behind the window: a car template that says its colour and drive by name.
struct Street {
    // The layers become children 0 to 4, and their order matters. A car put at sibling 2 comes
    // right after Houses, and one put at 3 while the first is still there comes right after that
    // car, both ahead of Trees.
    explicit Street(std::uint32_t seed) : t(seed) {
        engine::SceneObject& window = t.scene.CreateObject("Window");
        for (const char* layer : {"Sky", "Houses", "Trees", "Frame", "Glass"})
            t.scene.CreateObject(layer, &window.transform);
        cars = &window.AddComponent<game::randomBGCars>();
        cars->blueLeftToRight = Car("BlueLeftToRight");
        cars->yellowLeftToRight = Car("YellowLeftToRight");
        cars->blueRightToLeft = Car("BlueRightToLeft");
        cars->yellowRightToLeft = Car("YellowRightToLeft");
    }
    static engine::TemplateRef Car(const char* name) {
        // Static, so the four templates share one controller and the lambda can name it without a
        // capture. It declares animToPlay, the parameter that a lane sets and Drive reads.
        static const engine::AnimatorControllerRef drives = engine::AnimatorController::FromJson(
            R"({"parameters": [{"name": "animToPlay", "type": "int", "default": 0}], "states": [{"name": "idle"}]})");
        return engine::MakeTemplate(name, [](engine::SceneObject& root) {
            root.AddComponent<engine::Animator>().controller = drives;
            root.AddComponent<game::randomCarScript>();
        });
    }
    // The cars under the window, by sibling position.
    std::vector<engine::SceneObject*> Cars() const {
        std::vector<engine::SceneObject*> out;
        // The layers are children of the same window, and the car script is what tells a car from
        // them.
        for (engine::Transform* child : cars->GetTransform().Children())
            if (child->GetObject().GetComponent<game::randomCarScript>()) out.push_back(&child->GetObject());
        return out;
    }

    testsupport::TestScene t;
    game::randomBGCars* cars = nullptr;
};

int Drive(const engine::SceneObject& car) { return car.GetComponent<engine::Animator>()->GetInteger("animToPlay"); }

TEST(randomBGCars, EachLaneSendsItsCarsAtItsPlaceWithTheirDrive) {
    const std::map<std::string, int> drives = {
        {"BlueRightToLeft", 1}, {"YellowRightToLeft", 2}, {"BlueLeftToRight", 3}, {"YellowLeftToRight", 4}};
    // Colour and next wait are drawn at random; a set seed makes every run draw the same ones.
    Street s(testsupport::TestScene::kSeed);
    // At 60 frames a second, 120 frames make 2 s, and one more takes the timer past zero despite
    // rounding. The 180 frames further down bring the total to 301, which is 5 s and one frame.
    s.t.Step(121);  // the frame 2 s run out
    std::vector<engine::SceneObject*> cars = s.Cars();
    ASSERT_EQ(cars.size(), 1u) << "the left-to-right lane comes first, after 2 s";
    EXPECT_EQ(cars[0]->transform.GetSiblingIndex(), 2);
    EXPECT_NE(cars[0]->name.find("LeftToRight"), std::string::npos);
    EXPECT_EQ(Drive(*cars[0]), drives.at(cars[0]->name));
    // Read in the frame the lane fired, so this is the new wait before any countdown.
    EXPECT_GE(s.cars->timerDown, 3);
    EXPECT_LE(s.cars->timerDown, 7);

    s.t.Step(180);  // the frame 5 s run out
    engine::SceneObject* rightToLeft =
        s.cars->GetTransform().GetChild(3) ? &s.cars->GetTransform().GetChild(3)->GetObject() : nullptr;
    ASSERT_NE(rightToLeft, nullptr);
    EXPECT_NE(rightToLeft->name.find("RightToLeft"), std::string::npos) << "after 5 s, at sibling 3";
    EXPECT_EQ(Drive(*rightToLeft), drives.at(rightToLeft->name));
    EXPECT_GE(s.cars->timerUp, 3);
    EXPECT_LE(s.cars->timerUp, 7);
}

TEST(randomBGCars, NoCarPassesAtTheLowQualityLevel) {
    Street s(testsupport::TestScene::kSeed);
    engine::QualitySettings::Of(s.t.scene).SetQualityLevel(engine::QualitySettings::kLowest, true);
    // The first cars are due at 2 s and 5 s and later waits last at most 7 s, so 20 s without a
    // car cannot be chance.
    s.t.StepSeconds(20);
    EXPECT_TRUE(s.Cars().empty()) << "a passing car keeps a weak machine drawing the whole salon";
    engine::QualitySettings::Of(s.t.scene).SetQualityLevel(engine::QualitySettings::kHighest, true);
    // Eight seconds outlast the longest wait of 7 s, so a car is due whether the timers ran or
    // stood still at the low level.
    s.t.StepSeconds(8);
    EXPECT_FALSE(s.Cars().empty());
}

TEST(randomBGCars, BothColoursComeAndTheSameSeedSendsTheSameCars) {
    // Plays 120 s with one seed and records each timer restart with its new wait and each car by
    // name. The lists of two runs are compared whole, so the order and the exact float waits must
    // match too.
    auto session = [](std::uint32_t seed) {
        Street s(seed);
        std::vector<std::pair<std::string, float>> sent;
        float lastUp = s.cars->timerUp, lastDown = s.cars->timerDown;
        for (int frame = 0; frame < 60 * 120; ++frame) {
            s.t.Step();
            // A timer only falls between cars, so a rise means that its lane fired in this frame
            // and the value read is the wait just drawn.
            if (s.cars->timerUp > lastUp) sent.emplace_back("up", s.cars->timerUp);
            if (s.cars->timerDown > lastDown) sent.emplace_back("down", s.cars->timerDown);
            lastUp = s.cars->timerUp;
            lastDown = s.cars->timerDown;
            for (engine::SceneObject* car : s.Cars())
                if (car->name.rfind("Blue", 0) == 0 || car->name.rfind("Yellow", 0) == 0) {
                    sent.emplace_back(car->name, 0.0f);
                    // Removing a car in the frame it appears means it is recorded once, since it
                    // is gone by the end of the next step. Cars() returns its own list, so the
                    // loop is not disturbed.
                    car->GetComponent<game::randomCarScript>()->DestroyCar();
                }
        }
        return sent;
    };
    const auto first = session(7);
    EXPECT_EQ(first, session(7));
    std::set<std::string> names;
    for (const auto& [name, timer] : first) {
        names.insert(name);
        if (name == "up" || name == "down") {
            EXPECT_GE(timer, 3);
            EXPECT_LE(timer, 7);
        }
    }
    // The longest possible waits still give each lane 17 cars in 120 s: one after at most 5 s,
    // then 16 more at 7 s apart. That is ample for both colours to turn up in both directions.
    EXPECT_EQ(names, (std::set<std::string>{"up", "down", "BlueLeftToRight", "YellowLeftToRight", "BlueRightToLeft",
                                            "YellowRightToLeft"}));
}

TEST(randomCarScript, DestroyCarRemovesTheCarAtTheEndOfTheFrame) {
    Street s(1);
    s.t.Step(121);
    ASSERT_EQ(s.Cars().size(), 1u);
    s.Cars()[0]->GetComponent<game::randomCarScript>()->DestroyCar();
    s.t.Step();
    EXPECT_TRUE(s.Cars().empty());
}

TEST(randomBGCars, AMissingCarTemplateIsLoggedAndTheLaneGoesOn) {
    Street s(1);
    // Both colours are cleared, so the lane finds no template whichever it draws. A timer of at
    // least 3 afterwards shows that it restarted all the same; otherwise it would log the error in
    // every frame.
    s.cars->blueLeftToRight = nullptr;
    s.cars->yellowLeftToRight = nullptr;
    s.t.Step(121);
    EXPECT_TRUE(s.Cars().empty());
    EXPECT_TRUE(s.t.log.Contains(engine::Log::Level::Error, "empty template"));
    EXPECT_GE(s.cars->timerDown, 3);
}

TEST(AudioPlayer, PlaysItsTwoSoundsOnTheGameManagersSource) {
    Salon s;
    // A source on the manager's own object, distinct from the soundEffect source. The player must
    // pick this one, and has done so after the first step.
    auto& managerSource = s.manager.GetObject().AddComponent<engine::AudioSource>();
    auto& player = s.t.scene.CreateObject("DeleteButton").AddComponent<game::AudioPlayer>();
    player.audio = Tone("click");
    player.audio2 = Tone("whoosh");
    s.t.Step();
    EXPECT_EQ(player.audioSource.Get(), &managerSource);
    player.PlayAudio();
    EXPECT_TRUE(managerSource.IsPlaying());
    // Stopped in between, so that the last check cannot pass on the first sound still playing.
    managerSource.Stop();
    player.PlayAudio2();
    EXPECT_TRUE(managerSource.IsPlaying());
}

TEST(AudioPlayer, WithoutAGameManagerStaysSilent) {
    testsupport::TestScene t;
    auto& player = t.scene.CreateObject("DeleteButton").AddComponent<game::AudioPlayer>();
    player.audio = Tone("click");
    // With no manager the lookup leaves audioSource empty, and PlayAudio must cope with that.
    t.Step();
    player.PlayAudio();
    EXPECT_FALSE(player.audioSource);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "AudioPlayer: the game manager has no audio source"));
}

TEST(SplashScreen, PlaysItsSoundStartsTheMusicAndCloses) {
    Salon s;
    engine::SceneObject& game = s.t.scene.CreateObject("Game");
    auto& music = game.AddComponent<engine::AudioSource>();
    music.SetClip(Tone("music"));
    music.loop = true;
    // The music source is reached through manager.game, while the loading sound uses the source on
    // the splash object. Checking that the music is silent after StartAudio shows that the two are
    // kept apart.
    s.manager.game = game;
    engine::SceneObject& splash = s.t.scene.CreateObject("Splash");
    auto& own = splash.AddComponent<engine::AudioSource>();
    auto& screen = splash.AddComponent<game::SplashScreen>();
    screen.loadingAudio = Tone("loading");

    screen.StartAudio();
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_FALSE(music.IsPlaying());
    screen.StartMusic();
    EXPECT_TRUE(music.IsPlaying());
    screen.CloseSplashScreen();
    EXPECT_FALSE(splash.ActiveSelf());
}

TEST(SplashScreen, WithoutSourcesSaysSo) {
    testsupport::TestScene t;
    auto& screen = t.scene.CreateObject("Splash").AddComponent<game::SplashScreen>();
    // Neither a source nor a manager exists here, so both calls must return after their warning.
    screen.StartAudio();
    screen.StartMusic();
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "SplashScreen: 'Splash' has no audio source"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "SplashScreen: no music source"));
}

}  // namespace
