// The locks of the menus' entries on their own: what an entry looks up, an entry
// with nothing to look up, the lock fader's open menu and the reward window's faces.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/progression/IAPMenu.h"
#include "game/progression/LockFader.h"
#include "game/progression/ProgressionLock.h"
#include "game/progression/ProgressionSystem.h"
#include "game/progression/rewardUI.h"
#include "support/TestScene.h"

namespace {

// The game manager, the progression and the fader share one object, as the components expect to
// work side by side. Entries are added per test and filled in before the first Step, after which
// the lock's results are checked.
struct LockWorld {
    testsupport::TestScene t;
    game::ProgressionSystem* progression = nullptr;
    game::LockFader* fader = nullptr;

    LockWorld() {
        engine::SceneObject& object = t.scene.CreateObject("GameManager");
        object.AddComponent<game::GameManager>();
        progression = &object.AddComponent<game::ProgressionSystem>();
        // The items are set before any frame runs, so the locks find these two lines instead of
        // depending on shipped data. The second cell is the level a lock reports, 3 for Anna.
        progression->items = game::CsvItemsObject::Parse("Sunset,0,Background,,0,,30\nAnna,3,Character,,1,,0\n");
        fader = &object.AddComponent<game::LockFader>();
    }
    game::IAPMenu& Entry(const char* name) {
        engine::SceneObject& entry = t.scene.CreateObject(name);
        auto& menu = entry.AddComponent<game::IAPMenu>();
        entry.AddComponent<game::ProgressionLock>();
        return menu;
    }
};

}  // namespace

// The lookup name comes from the sprite of an image on the button's child. Neither "Backdrop3" nor
// "Picture" is in the items table, so a lookup by object name would miss the line.
TEST(Locks, APhotoBackgroundIsLookedUpByItsSpriteAndPutUpForSale) {
    LockWorld w;
    engine::SceneObject& button = w.t.scene.CreateObject("Backdrop3");
    auto& picture = w.t.scene.CreateObject("Picture", &button.transform).AddComponent<engine::ui::Image>();
    picture.sprite = std::make_shared<engine::Sprite>();
    picture.sprite->name = "Sunset";
    game::IAPMenu& menu = w.Entry("Backdrop3Entry");
    menu.unlocksThisPhotobackground = button;
    EXPECT_EQ(menu.LookupName(), "Sunset");
    w.t.Step(2);
    EXPECT_FALSE(menu.isUnlocked);
    EXPECT_TRUE(menu.isUnlockableByCoins);
    // Two frames have run, so a count of one also shows that the entry is not listed again on the
    // second. The list holds the entry's own object, not the button it unlocks.
    ASSERT_EQ(w.progression->purchasableItems.size(), 1u);
    EXPECT_EQ(w.progression->purchasableItems[0].Get(), &menu.GetObject());
}

// No unlock field is set and the object's own name is not used instead. The lock marks this with
// kNothingToLookUp and "NA", and the entry must still end up unlocked, or plain menu buttons would
// be closed to the player.
TEST(Locks, AnEntryWithNothingToLookUpIsUsable) {
    LockWorld w;
    game::IAPMenu& menu = w.Entry("Gallery");
    w.t.Step(2);
    const auto* lock = menu.GetComponent<game::ProgressionLock>();
    EXPECT_EQ(lock->unlockThisAtLevel, game::ProgressionLock::kNothingToLookUp);
    EXPECT_EQ(lock->itemType, "NA");
    EXPECT_TRUE(menu.isUnlocked);
}

// The player is on level 0 and Anna's line asks for 3. The lock still records that 3, but for a
// character it neither closes the entry nor offers it for coins.
TEST(Locks, ACustomerAboveThePlayersLevelIsStillUsable) {
    LockWorld w;
    engine::SceneObject& card = w.t.scene.CreateObject("Anna");
    game::IAPMenu& menu = w.Entry("AnnaEntry");
    menu.characterUnlock = true;
    menu.unlocksThisCharacter = card;
    w.t.Step(2);
    EXPECT_EQ(menu.GetComponent<game::ProgressionLock>()->unlockThisAtLevel, 3);
    EXPECT_TRUE(menu.isUnlocked);
    EXPECT_TRUE(w.progression->purchasableItems.empty());
}

TEST(Locks, TheFaderFollowsTheOpenMenu) {
    LockWorld w;
    engine::SceneObject& hats = w.t.scene.CreateObject("Hats");
    engine::SceneObject& colours = w.t.scene.CreateObject("Colours");
    // Both menus are closed before the first frame, so the fader has to report no open menu rather
    // than keep or invent one.
    hats.SetActive(false);
    colours.SetActive(false);
    w.fader->accessoryMenus = {hats};
    w.fader->colorPickerMenu = colours;
    w.t.Step();
    EXPECT_FALSE(w.fader->activeMenu);
    hats.SetActive(true);
    w.t.Step();
    EXPECT_EQ(w.fader->activeMenu.Get(), &hats);
    // One menu closes before the other opens, so just one is open on each frame. Which one would
    // win if both were open is not settled here.
    hats.SetActive(false);
    colours.SetActive(true);
    w.t.Step();
    EXPECT_EQ(w.fader->activeMenu.Get(), &colours);
}

TEST(Locks, TheRewardWindowShowsOneFaceAtATime) {
    testsupport::TestScene t;
    engine::SceneObject& window = t.scene.CreateObject("Reward");
    auto& faces = window.AddComponent<game::rewardUI>();
    engine::SceneObject& withAd = t.scene.CreateObject("WithAd");
    engine::SceneObject& withoutAd = t.scene.CreateObject("WithoutAd");
    faces.adObjectstoActivate = {withAd};
    faces.noAdObjectsToActivate = {withoutAd};
    // Both objects start active, so the first pass has to switch one off and the second has to
    // swap them. SetUI takes effect at once, without a Step.
    for (bool adAvailable : {true, false}) {
        faces.SetUI(adAvailable);
        EXPECT_EQ(withAd.ActiveSelf(), adAvailable);
        EXPECT_EQ(withoutAd.ActiveSelf(), !adAvailable);
    }
}
