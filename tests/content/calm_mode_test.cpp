// Calm mode on the real salon: each sound, animation, flash and ad with the
// switch off and on, the switch on the settings panel, and the switch read again
// at the next start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/loader/LoaderScene.h"
#include "content/salon/SalonScene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/character/CharacterScript.h"
#include "game/core/CalmMode.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/photo/photoFlash.h"
#include "game/progression/ProgressionSystem.h"
#include "game/services/AdSystem.h"
#include "game/tools/Scissor.h"
#include "support/TestScene.h"

namespace {

// Starts the salon with the calm preference already stored, drives it through button paths and
// simulated time, and boils down what can be heard or seen to a short string. A table pairs each
// observation with the string expected for either position of the switch, and the parameterised
// test builds a new CalmSalon for every pairing, so no state leaks between cases. The tests at the
// end press the real switch instead and follow its face, its stored value and the music. Helpers
// that reach for the customer need Seat to have run first.
constexpr float kSeatSeconds = 1.2f;

struct CalmSalon {
    testsupport::TestScene t;
    // Something to take the photos with; the frames are not drawn.
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::Headless(1280, 720);
    game::GameManager* manager = nullptr;

    explicit CalmSalon(bool calm) {
        // Without a backend the render system is left out and the salon is still built.
        if (backend) t.scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
        // As a previous run left it: the salon reads the switch when it starts.
        t.app.Prefs().SetInt(game::CalmMode::kPreferenceKey, calm ? 1 : 0);
        content::BuildLasting(t.scene);
        content::BuildSalon(t.scene);
        // Read after both builders have run; Effects, Music, Customer and Photograph all go
        // through this pointer.
        manager = game::GameManager::Instance();
        t.Step(3);
    }

    // Calls the button's own Press instead of tapping a screen point, then runs one frame so the
    // caller sees the result. A path that finds nothing fails the test but leaves only this
    // helper, as ASSERT returns from the function it stands in.
    void Press(std::string_view path) {
        auto* object = t.scene.Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Press();
        t.Step();
    }
    // Starts from the main menu and takes the player's way through the selector. The wait lets the
    // customer arrive before anything reads manager->character.
    void Seat(int customer) {
        Press("MainUI/Play");
        Press("CharacterSelectorUI/Scroll/Content/Customer" + std::to_string(customer));
        t.StepSeconds(kSeatSeconds);
    }
    // Customer 2 seated and photographed, a frame ago.
    void Photograph() {
        Seat(2);
        manager->CameraClick();
        t.Step();
    }
    // Valid only while a customer is seated, since manager->character is dereferenced unchecked.
    game::CharacterScript& Customer() const { return *manager->character->GetComponent<game::CharacterScript>(); }
    // Customer 2 seated and asked for `reaction`: whether it moved from its rest.
    std::string MovesAfter(void (game::CharacterScript::*reaction)()) {
        Seat(2);
        (Customer().*reaction)();
        // Read with no frame in between, so a short reaction cannot have ended and returned to
        // "default" before it is noticed.
        return Customer().SkeletonComponent()->GetState()->CurrentAnimationName() == "default" ? "still" : "moves";
    }
    // Two separate sources: the shutter and tool sounds are looked for on the manager's own
    // object, the menu loop and the ambience on the game object.
    engine::AudioSource& Effects() const { return *manager->GetComponent<engine::AudioSource>(); }
    engine::AudioSource& Music() const { return *manager->game->GetComponent<engine::AudioSource>(); }
    std::string AnimatorState(const engine::Handle<engine::SceneObject>& screen) const {
        return std::string(screen->GetComponent<engine::Animator>()->CurrentState());
    }
    // The volume `clip` is heard at on `source` and how many times at once; "silent" when it is not.
    static std::string Heard(const engine::AudioSource& source, const engine::AudioClipRef& clip) {
        // Clips are matched by name, and a null clip matches nothing, so it reads as "silent".
        // With several matches the volume is that of the last one.
        int times = 0;
        float volume = 0;
        for (const auto& sound : source.SoundingNow())
            if (clip && sound.clip == clip->Name()) {
                ++times;
                volume = sound.volume;
            }
        // The volume is cut to four characters, not rounded: 0.5 becomes "0.500000", then "0.50",
        // so one sound at half volume reads "1x0.50".
        return times == 0 ? "silent" : std::to_string(times) + "x" + std::to_string(volume).substr(0, 4);
    }
};

// One observation and the string it must give with the switch off and on. The function receives a
// salon still at the main menu and does its own seating.
struct CalmCase {
    const char* name;
    std::function<std::string(CalmSalon&)> observe;
    std::string off, on;
};

// Equal strings in both columns are deliberate checks too: the photo pose and the level-up window
// must not change in calm mode. "silent" means the clip is not sounding at all, while "1x0.50"
// means it still plays, at half volume.
const CalmCase kCases[] = {
    {"MenuMusic", [](CalmSalon& s) { return CalmSalon::Heard(s.Music(), s.manager->musicLoop); }, "1x1.00", "silent"},
    {"MusicAfterACustomerLeaves",
     [](CalmSalon& s) {
         s.Seat(2);
         s.Press("GameCanvas/Back");
         s.t.StepSeconds(1.3f);
         return CalmSalon::Heard(s.Music(), s.manager->musicLoop);
     },
     "1x1.00", "silent"},
    {"SalonAmbience",
     [](CalmSalon& s) {
         s.Seat(2);
         return CalmSalon::Heard(s.Music(), s.manager->ambientSound);
     },
     "1x1.00", "1x0.50"},
    {"ShutterSound",
     [](CalmSalon& s) {
         s.Photograph();
         return CalmSalon::Heard(s.Effects(), s.manager->photoTakeSound);
     },
     "1x1.00", "1x0.50"},
    {"ToolPickedUpAndPutDownAtOnce",
     [](CalmSalon& s) {
         s.Seat(2);
         const char* scissors = "GameCanvas/ToolBar/Stations/Pages/Cutting/Scissor";
         // The second press comes one frame after the first, so both sounds overlap. Switched off,
         // the same clip counts twice at full volume, "2x1.00"; in calm mode one copy remains at
         // half. A missing scissor would give "silent" and fail both.
         s.Press(scissors);
         s.Press(scissors);
         auto* tool = s.manager->game->GetComponent<game::Scissor>();
         return CalmSalon::Heard(s.Effects(), tool ? tool->pickUpSound : nullptr);
     },
     "2x1.00", "1x0.50"},
    {"CustomerVoiceWithAPhotoPose",
     [](CalmSalon& s) {
         s.Seat(2);
         // Some poses are silent: a few of them, until one would speak.
         const auto* voice = s.Customer().GetComponent<engine::AudioSource>();
         // Stops at the first pose that speaks. In calm mode all 20 poses must pass without a
         // voice for the answer to be "quiet".
         for (int pose = 0; pose < 20 && !voice->IsPlaying(); ++pose) s.Customer().PosePicture();
         return std::string(voice->IsPlaying() ? "voice" : "quiet");
     },
     "voice", "quiet"},
    {"PhotoPose", [](CalmSalon& s) { return s.MovesAfter(&game::CharacterScript::PosePicture); }, "moves", "moves"},
    {"ReactionToTheRazor", [](CalmSalon& s) { return s.MovesAfter(&game::CharacterScript::SadEmotion); }, "moves",
     "still"},
    {"HeadShakeUnderTheShower", [](CalmSalon& s) { return s.MovesAfter(&game::CharacterScript::HeadShake); }, "moves",
     "still"},
    {"IdleAnimation", [](CalmSalon& s) { return s.MovesAfter(&game::CharacterScript::IdleAnim); }, "moves", "still"},
    {"PhotoFlash",
     [](CalmSalon& s) {
         s.Photograph();
         return std::string(s.t.scene.FindObjectOfType<game::photoFlash>() ? "flash" : "none");
     },
     "flash", "none"},
    {"PhotoScreen",
     [](CalmSalon& s) {
         s.Photograph();
         return s.AnimatorState(s.manager->photoUI);
     },
     "shown", "shown still"},
    {"MenuIntro", [](CalmSalon& s) { return s.AnimatorState(s.manager->mainUI); }, "intro", "calm intro"},
    {"SelectorEntrance",
     [](CalmSalon& s) {
         s.Press("MainUI/Play");
         return s.AnimatorState(s.manager->characterSelectorUI);
     },
     "intro", "calm intro"},
    {"OtherAppsAfterAPhoto",
     [](CalmSalon& s) {
         s.Photograph();
         return std::string(s.t.scene.Find("CrossPromo/Panel") ? "shown" : "none");
     },
     "shown", "none"},
    {"Interstitial",
     [](CalmSalon&) {
         // Asks the ad services whether they are calm instead of requesting an ad. The salon
         // argument is unused, but its constructor has already built the scene.
         auto* ads = game::AdSystem::Instance();
         return std::string(ads->services.IsCalm() ? "held back" : "allowed");
     },
     "allowed", "held back"},
    {"LevelUpWindowAfterAPhoto",
     [](CalmSalon& s) {
         s.Photograph();
         // One frame more than the other photo cases before the snapshot is taken.
         s.t.Step();
         const nlohmann::json state = game::GameState::Snapshot(s.t.scene);
         return std::string(state["rewardWindowOpen"].get<bool>() ? "open" : "closed");
     },
     "open", "open"},
    {"State", [](CalmSalon& s) { return game::GameState::Snapshot(s.t.scene)["calmMode"].dump(); }, "false", "true"},
};

class CalmModeEffect : public testing::TestWithParam<std::tuple<CalmCase, bool>> {};

TEST_P(CalmModeEffect, FollowsTheSwitch) {
    // The switch position goes into the constructor, because it has to be stored before the salon
    // is built; the same value then picks the expected string.
    const auto& [c, calm] = GetParam();
    CalmSalon salon(calm);
    EXPECT_EQ(c.observe(salon), calm ? c.on : c.off);
}

INSTANTIATE_TEST_SUITE_P(Salon, CalmModeEffect, testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as MenuMusic_Off and MenuMusic_Calm. Case names
                             // must stay unique and free of spaces, or GoogleTest rejects them.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Calm" : "_Off");
                         });

TEST(CalmMode, TheSettingsSwitchFlipsTheFaceStoresItAndQuietsTheMenuMusicAtOnce) {
    CalmSalon s(false);
    s.Press("MainUI/Settings");
    // The same Image is kept through both presses, so the checks see its sprite change in place.
    auto* face = s.manager->calmButton->GetComponent<engine::ui::Image>();
    EXPECT_EQ(face->sprite, s.manager->calmOff);

    s.Press("SettingsUI/Panel/Calm");
    EXPECT_EQ(face->sprite, s.manager->calmOn);
    EXPECT_EQ(CalmSalon::Heard(s.Music(), s.manager->musicLoop), "silent");
    // A second Preferences object opened on the same file shows that the value was written out and
    // not merely held in memory.
    EXPECT_EQ(engine::Preferences(s.t.app.Prefs().File()).GetInt(game::CalmMode::kPreferenceKey), 1)
        << "kept across runs";
    EXPECT_EQ(s.manager->GetComponent<engine::AudioSource>()->volume, 1) << "the sources' own volumes stay";

    s.Press("SettingsUI/Panel/Calm");
    EXPECT_EQ(face->sprite, s.manager->calmOff);
    EXPECT_EQ(CalmSalon::Heard(s.Music(), s.manager->musicLoop), "1x1.00");
    // The fallback is 1, the opposite of what is expected, so a missing key fails: switching off
    // has to store a real 0.
    EXPECT_EQ(engine::Preferences(s.t.app.Prefs().File()).GetInt(game::CalmMode::kPreferenceKey, 1), 0);
}

// The Calm button is never pressed here, so the face can only come from the stored preference.
TEST(CalmMode, ItsFaceShowsTheStoredSwitchFromTheStart) {
    CalmSalon s(true);
    s.Press("MainUI/Settings");
    EXPECT_EQ(s.manager->calmButton->GetComponent<engine::ui::Image>()->sprite, s.manager->calmOn);
}

}  // namespace
