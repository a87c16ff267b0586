// The play flow on the real salon screens, on the scene clock: seating a customer
// from the selector, leaving with the picture and style saved, continuing the
// last style, the selector's resets, and the back key on every screen.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/loader/LoaderScene.h"
#include "content/salon/SalonScene.h"
#include "engine/Files.h"
#include "engine/ui/Button.h"
#include "game/character/CharacterScript.h"
#include "game/core/CharacterLoader.h"
#include "game/core/CharacterSelectorUI.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/hair/HairScript.h"
#include "game/services/GrownUpGate.h"
#include "game/tools/SalonTool.h"
#include "support/TestScene.h"

namespace fs = std::filesystem;

namespace {

// Seating: 0.5 s + 0.5 s + a frame; leaving: about 1 s of waits and four frames.
constexpr float kSeatSeconds = 1.2f;
constexpr float kLeaveSeconds = 1.3f;

// Drives the salon without a render backend. Tests press buttons by path, let scene time pass for
// the waits of seating and leaving, then compare the manager's fields, the log and the files of
// the last states.
struct SalonWorld {
    testsupport::TestScene t;
    game::GameManager* manager = nullptr;
    std::time_t clockSeconds = 1735826709;  // 2025-01-02 14:05:09 UTC

    // The manager can be fetched only once BuildSalon has made it, and the clock is replaced
    // before the first frames run. The lambda holds `this`, so a world must stay where it was
    // built. It adds before it returns: the first reading is 14:05:10, not 14:05:09.
    SalonWorld() {
        content::BuildLasting(t.scene);
        content::BuildSalon(t.scene);
        manager = game::GameManager::Instance();
        // Pictures are named by the second they are taken in: each leave is a second later.
        manager->wallClock = [this] { return clockSeconds += 1; };
        t.Step(3);
    }

    // Active objects only, as a player sees them.
    engine::SceneObject* Find(std::string_view path) const { return t.scene.Find(path); }
    // Fails the test when the path leads to no active object; the object found must carry a
    // Button. The frame stepped afterwards lets the effects of the press show. Tests that need
    // several presses within one frame call the Button directly instead.
    void Press(std::string_view path) {
        auto* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Press();
        t.Step();
    }
    void BackKey() {
        t.app.input.QueueKey(engine::KeyCode::Escape, true);
        t.Step();
        t.app.input.QueueKey(engine::KeyCode::Escape, false);
        t.Step();
    }
    // A screen that is not a string in the snapshot becomes an empty string, so a comparison fails
    // instead of the conversion throwing.
    std::string Screen() {
        const nlohmann::json state = game::GameState::Snapshot(t.scene);
        return state["screen"].is_string() ? state["screen"].template get<std::string>() : "";
    }
    void SeatFromSelector(int customer) {
        Press("MainUI/Play");
        Press("CharacterSelectorUI/Scroll/Content/Customer" + std::to_string(customer));
        t.StepSeconds(kSeatSeconds);
    }
    void Leave() {
        Press("GameCanvas/Back");
        t.StepSeconds(kLeaveSeconds);
    }
    // Null while nobody is seated, which is how tests check that seating worked before they touch
    // the hair.
    game::CharacterScript* Customer() const {
        return manager->character ? manager->character->GetComponent<game::CharacterScript>() : nullptr;
    }
    game::CharacterLoader* Entry(int c) const {
        return manager->characterSelectorUI->GetComponent<game::CharacterSelectorUI>()->Entry(c);
    }
    fs::path Last() const { return t.app.DataFolder() / "Photos" / "Last"; }
    // A folder that does not exist yet sets the error code and gives an empty set, so this can be
    // called before any customer has been left.
    std::set<std::string> LastFiles() const {
        std::set<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(Last(), ec), end; !ec && it != end; it.increment(ec))
            names.insert(it->path().filename().string());
        return names;
    }
};

// True when the customer has exactly one picture, one style and one raw style; files of other
// customers do not count. A name ending in "_3_raw.bytes" does not end in "_3.bytes", so a raw
// file is never counted as the style too.
bool EndsWithSet(const std::set<std::string>& files, char customer) {
    int picture = 0, style = 0, raw = 0;
    for (const std::string& f : files) {
        const std::string tail = std::string("_") + customer;
        picture += f.ends_with(tail + ".png");
        style += f.ends_with(tail + ".bytes");
        raw += f.ends_with(tail + "_raw.bytes");
    }
    return picture == 1 && style == 1 && raw == 1;
}

TEST(PlayFlow, ACardSeatsItsCustomerOnceWhilePressesDuringLoadingAreIgnored) {
    SalonWorld w;
    w.Press("MainUI/Play");
    EXPECT_EQ(w.Screen(), "selector");
    // Pressed through the component so that no frame passes: the second press and the one on
    // another card arrive while the first is still loading.
    auto* card = w.Find("CharacterSelectorUI/Scroll/Content/Customer3")->GetComponent<engine::ui::Button>();
    card->Press();
    // The event goes out before the customer's hair exists.
    EXPECT_TRUE(w.t.log.Contains("custom_selectcharacter[characterID:3]"));
    EXPECT_TRUE(w.manager->isLoading);
    card->Press();
    w.Find("CharacterSelectorUI/Scroll/Content/Customer4")->GetComponent<engine::ui::Button>()->Press();
    // 0.9 s is short of the two half-second waits, so the overlay must still show. The 0.3 s below
    // brings the total to the 1.2 s of a full seating.
    w.t.StepSeconds(0.9f);
    EXPECT_FALSE(w.t.log.Contains("play_button_pressed")) << "the editing screen waits for the hair";
    EXPECT_TRUE(w.manager->isLoading);
    EXPECT_TRUE(w.manager->loadingUI->ActiveSelf());
    w.t.StepSeconds(0.3f);

    EXPECT_FALSE(w.manager->isLoading);
    EXPECT_FALSE(w.manager->loadingUI->ActiveSelf());
    EXPECT_EQ(w.Screen(), "editing");
    EXPECT_EQ(w.manager->lastSelectedDoll, 3);
    EXPECT_EQ(w.t.scene.FindObjectsOfType<game::CharacterScript>().size(), 1u);
    // One log line and one character object show that neither of the extra presses started a
    // second load.
    EXPECT_EQ(w.t.log.Count("dollPrefab: "), 1);
}

TEST(PlayFlow, LeavingSavesOneLastStateSetPerCustomerAndContinuingRestoresIt) {
    SalonWorld w;
    w.SeatFromSelector(3);
    w.Leave();
    EXPECT_EQ(w.Screen(), "menu");
    EXPECT_FALSE(w.manager->character);
    EXPECT_TRUE(EndsWithSet(w.LastFiles(), '3')) << testing::PrintToString(w.LastFiles());
    EXPECT_TRUE(w.Find("MainUI/LoadLast")->ActiveSelf()) << "the continue button shows the last state";
    EXPECT_TRUE(w.t.log.Contains("home_screen_enter"));

    w.SeatFromSelector(6);
    w.Leave();
    // Customer 3 again, from its card: the last style is reopened and left a second time.
    w.Press("MainUI/Play");
    w.Press("CharacterSelectorUI/Scroll/Content/Customer3");
    // Checked right after the press, while the load is still waiting: a card with a saved state
    // reopens that state instead of seating a fresh customer.
    EXPECT_TRUE(w.manager->loadFromPhotos);
    EXPECT_TRUE(w.manager->photoName.starts_with("Last/snap_")) << w.manager->photoName;
    EXPECT_TRUE(w.manager->photoName.ends_with("_3")) << w.manager->photoName;
    EXPECT_EQ(w.manager->dollToSelect, 3);
    w.t.StepSeconds(kSeatSeconds);
    w.Leave();

    const auto files = w.LastFiles();
    // Three visits were left but only two sets of three files remain, because the second set of
    // customer 3 replaced its first.
    EXPECT_EQ(files.size(), 6u) << testing::PrintToString(files);
    EXPECT_TRUE(EndsWithSet(files, '3'));
    EXPECT_TRUE(EndsWithSet(files, '6'));
    EXPECT_EQ(w.manager->lastSelectedDoll, 3);

    // Customer 3 was left last, so the continue button must bring back 3 and not 6.
    w.Press("MainUI/LoadLast");
    EXPECT_TRUE(w.manager->loadLast);
    w.t.StepSeconds(kSeatSeconds);
    EXPECT_EQ(w.Screen(), "editing");
    ASSERT_NE(w.Customer(), nullptr);
    EXPECT_EQ(w.manager->lastSelectedDoll, 3);
    EXPECT_TRUE(w.t.log.Contains("custom_loadlastsave"));
}

TEST(PlayFlow, TheStyleReadBackEqualsTheStyleLeftForEveryCustomer) {
    for (int c = 1; c <= 9; ++c) {
        SCOPED_TRACE(c);
        SalonWorld w;
        w.SeatFromSelector(c);
        ASSERT_NE(w.Customer(), nullptr);
        // A styled customer: every other strand shorter and in another colour.
        struct Strand {
            float length;
            game::HairScript::HairColor color;
        };
        std::vector<Strand> left;
        int i = 0;
        for (const auto& object : w.Customer()->generatedHair) {
            auto* hair = object->GetComponent<game::HairScript>();
            // `i` has already moved on when the colour is worked out: strand 0 gets colour 1,
            // strand 2 gets 3, and strand 10 gets 11 % 10 = 1. Strands with an odd index keep
            // their length and colour.
            if (i++ % 2 == 0) {
                hair->length *= 0.6f;
                hair->hairColor = static_cast<game::HairScript::HairColor>(i % 10);
            }
            // Every strand is noted after the change, so the untouched ones are compared as well.
            left.push_back({hair->length, hair->hairColor});
        }
        w.Leave();
        w.Press("MainUI/LoadLast");
        w.t.StepSeconds(kSeatSeconds);
        ASSERT_NE(w.Customer(), nullptr);
        const auto& back = w.Customer()->generatedHair;
        ASSERT_EQ(back.size(), left.size());
        for (std::size_t s = 0; s < back.size(); ++s) {
            auto* hair = back[s]->GetComponent<game::HairScript>();
            // The length has been through a file and may differ by a rounding; the colour must
            // match exactly.
            EXPECT_NEAR(hair->length, left[s].length, 1e-4f) << "strand " << s;
            EXPECT_EQ(hair->hairColor, left[s].color) << "strand " << s;
        }
    }
}

TEST(PlayFlow, AFailedStyleSaveKeepsTheOlderLastStateWhole) {
    // With a moving clock the second leave would write under new names. With a fixed clock it
    // would use the very names of the older set, so a failed save could damage that set in place.
    for (bool sameSecond : {false, true}) {
        SCOPED_TRACE(sameSecond);
        SalonWorld w;
        if (sameSecond) w.manager->wallClock = [] { return std::time_t{1735826709}; };
        w.SeatFromSelector(2);
        w.Leave();
        const auto before = w.LastFiles();
        ASSERT_TRUE(EndsWithSet(before, '2'));

        w.Press("MainUI/LoadLast");
        w.t.StepSeconds(kSeatSeconds + 1.0f);
        // Both style files have the extension ".bytes", the raw one included, so both writes fail
        // while a picture could still be written.
        engine::Files::SetWriteFaultForTests([](const fs::path& target) { return target.extension() == ".bytes"; });
        w.Leave();
        // The fault is set on the Files class and not on this world, so it is cleared at once to
        // keep it out of later saves.
        engine::Files::SetWriteFaultForTests(nullptr);
        EXPECT_EQ(w.LastFiles(), before) << "no new picture without its style, and the older set stays";
    }
}

// Two customers are left with a saved state, so the test can tell a reset of one entry from a
// reset of all.
TEST(PlayFlow, AnEntrysResetForgetsItsPictureAndBothStyleFilesOnlyAfterTheGate) {
    SalonWorld w;
    w.SeatFromSelector(4);
    w.Leave();
    w.SeatFromSelector(5);
    w.Leave();
    w.Press("MainUI/Play");
    w.t.Step();
    // Found while it is active and kept, since the path no longer finds the button once the reset
    // has hidden it.
    auto* reset = w.Find("CharacterSelectorUI/Scroll/Content/Customer4/Reset");
    ASSERT_TRUE(reset && reset->ActiveInHierarchy());
    // Customer 1 was never left, so there is nothing to reset and no button.
    EXPECT_FALSE(w.Entry(1)->resetButton->ActiveSelf());

    w.Press("CharacterSelectorUI/Scroll/Content/Customer4/Reset");
    auto* gate = game::GrownUpGate::Find(w.t.scene);
    ASSERT_TRUE(gate && gate->IsOpen());
    EXPECT_TRUE(EndsWithSet(w.LastFiles(), '4')) << "nothing goes before the grown-up answers";
    // The gate tells which digits it wants; pressing them in order is the grown-up's answer that
    // lets the reset go on.
    for (int d : gate->Digits()) gate->PressDigit(d);
    w.t.Step(2);

    const auto files = w.LastFiles();
    EXPECT_EQ(files.size(), 3u) << testing::PrintToString(files);
    EXPECT_TRUE(EndsWithSet(files, '5'));
    EXPECT_TRUE(w.Entry(4)->photoPath.empty());
    EXPECT_FALSE(reset->ActiveSelf());
}

TEST(PlayFlow, ResettingAllCustomersEmptiesTheLastStatesAndHidesTheContinueButton) {
    SalonWorld w;
    w.SeatFromSelector(7);
    w.Leave();
    w.Press("MainUI/Settings");
    w.Press("SettingsUI/Panel/ResetAll");
    auto* gate = game::GrownUpGate::Find(w.t.scene);
    ASSERT_TRUE(gate && gate->IsOpen());
    for (int d : gate->Digits()) gate->PressDigit(d);
    w.t.Step(2);
    EXPECT_TRUE(w.LastFiles().empty());
    EXPECT_TRUE(w.Entry(7)->photoPath.empty());
    // Read through the manager because a path finds active objects only, and this button should be
    // hidden.
    EXPECT_FALSE(w.manager->loadLastButton->ActiveSelf());
}

TEST(PlayFlow, LeavingWithAnAccessoryInTheHandDestroysIt) {
    SalonWorld w;
    w.SeatFromSelector(1);
    engine::SceneObject& held = w.t.scene.CreateObject("held accessory");
    // The handles are set by hand to stand for a drag in progress. After leaving, the handle must
    // be empty and the object gone from the scene, not merely let go.
    w.manager->draggedItem = held;
    w.manager->accessoryDragged = true;
    w.Leave();
    EXPECT_FALSE(w.manager->draggedItem);
    EXPECT_FALSE(w.manager->accessoryDragged);
    EXPECT_EQ(w.t.scene.Find("held accessory"), nullptr);
}

TEST(PlayFlow, ClosingTheGameWithACustomerSeatedSavesItsStyleFirst) {
    SalonWorld w;
    w.SeatFromSelector(8);
    // No frame is stepped after this call, so the files must be complete by the time it returns.
    w.t.scene.NotifyApplicationQuit();
    EXPECT_TRUE(EndsWithSet(w.LastFiles(), '8')) << testing::PrintToString(w.LastFiles());
    EXPECT_TRUE(w.t.log.Contains("SaveEverything"));
}

TEST(PlayFlow, ALonePictureOrOneWithoutItsStyleReopensNothing) {
    SalonWorld w;
    // No customer has been left yet, so the folder is made here for the picture to go in.
    fs::create_directories(w.Last());
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G'};
    ASSERT_TRUE(engine::Files::WriteAtomically(w.Last() / "snap_2025-01-02_14-05-09_3.png", png));
    // Looks through the last states again, and removes a picture that has no style files.
    w.manager->LoadThumbnail();
    EXPECT_TRUE(w.LastFiles().empty()) << "a picture alone is what a cut-short save leaves";

    w.SeatFromSelector(2);
    w.Leave();
    // By its name this picture is newer than anything the test clock can produce, so customer 6
    // would be picked if the date alone decided. Without its style it is passed over, and customer
    // 2 stays the last one.
    ASSERT_TRUE(engine::Files::WriteAtomically(w.Last() / "snap_2099-01-01_00-00-00_6.png", png));
    w.manager->LoadThumbnail();
    EXPECT_TRUE(w.Entry(6)->photoPath.empty());
    EXPECT_EQ(w.manager->lastSelectedDoll, 2) << "the newest set that can be reopened";
}

// The back key's rule on each screen.
TEST(PlayFlow, TheBackKeyOnTheMenuClosesTheSettingsFirstThenQuits) {
    SalonWorld w;
    w.Press("MainUI/Settings");
    // The first press is used up by the open settings; only the second, with nothing left to
    // close, asks to quit.
    w.BackKey();
    EXPECT_EQ(w.Screen(), "menu");
    EXPECT_FALSE(w.t.app.QuitRequested());
    w.BackKey();
    EXPECT_TRUE(w.t.app.QuitRequested());
}

TEST(PlayFlow, TheBackKeyReturnsFromTheSelectorAndTheGalleryToTheMenu) {
    // Each screen gets a world of its own, so the log line found at the end belongs to that
    // screen's return.
    for (const char* button : {"MainUI/Play", "MainUI/Gallery"}) {
        SalonWorld w;
        w.Press(button);
        EXPECT_NE(w.Screen(), "menu") << button;
        w.BackKey();
        EXPECT_EQ(w.Screen(), "menu") << button;
        EXPECT_TRUE(w.t.log.Contains("home_screen_enter")) << button;
    }
}

// A tool with no behaviour of its own, enough to be enabled and put down.
class Tongs : public game::SalonTool {};

TEST(PlayFlow, TheBackKeyPutsAToolDownBeforeItLeavesTheCustomer) {
    SalonWorld w;
    auto& tool = w.manager->game->AddComponent<Tongs>();
    w.SeatFromSelector(5);
    // Enabling the tool stands for picking it up. The first back key must only disable it and
    // start no leaving.
    tool.SetEnabled(true);
    w.t.Step();
    w.BackKey();
    EXPECT_FALSE(tool.IsEnabled());
    EXPECT_EQ(w.Screen(), "editing");
    EXPECT_FALSE(w.manager->isLoading);

    w.BackKey();
    EXPECT_TRUE(w.manager->isLoading);
    w.BackKey();  // ignored while the overlay shows
    w.t.StepSeconds(kLeaveSeconds);
    EXPECT_EQ(w.Screen(), "menu");
    // One save in the log shows that the back key pressed during loading did not start a second
    // leave.
    EXPECT_EQ(w.t.log.Count("HAIRSAVE LAST"), 1);
}

}  // namespace
