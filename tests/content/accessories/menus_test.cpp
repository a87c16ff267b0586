// The accessory bar's menus on the salon screens: a tap on a pile opens its
// menu and a second tap closes it, a choice hands the item to the pile, a press
// outside closes, codes without a menu, the colour pickers' own flags, and the
// pickers counting as a tool in hand.
#include <gtest/gtest.h>

#include "content/accessories/DressWorld.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/tools/IsToolSelected.h"

namespace {

using dresstest::DressWorld;

// Ties a pile to the panel its tap shows and to the name the menu reports in openedMenuName, the
// log and the state snapshot. The three are separate strings: the Braids pile shows BraidPicker
// and reports braidAccessories.
struct MenuCase {
    const char* pile;
    const char* panel;
    const char* name;
};

TEST(AccessoryMenus, ATapOnAPileOpensItsMenuAndASecondTapClosesIt) {
    const MenuCase cases[] = {
        {"Outfits", "FreeClothingMenu", "freeClothing"},
        {"Outfits2", "VipClothingMenu", "vipClothing"},
        {"Hats", "HatPicker", "hats"},
        {"Necklaces", "NecklacePicker", "necklaces"},
        {"Scarves", "ScarfPicker", "scarves"},
        {"Earrings", "EarringPicker", "earrings"},
        {"Braids", "BraidPicker", "braidAccessories"},
        {"Glasses", "GlassesPicker", "freeGlasses"},
        {"Glasses2", "VipGlassesPicker", "vipGlasses"},
        {"Masks", "MaskPicker", "masks"},
    };
    // All cases share one world, so each has to leave the bar closed. A menu left open would show
    // up in the next round's count of visible panels.
    DressWorld w;
    game::ClothingMenu& menu = w.Menu();
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.pile);
        w.Tap(w.PileAt(c.pile));
        engine::SceneObject* panel = w.t.scene.Find(std::string("GameCanvas/") + c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(menu.openedMenuName, c.name);
        EXPECT_EQ(menu.menuOpened, w.Pile(c.pile).menuToOpen);
        // The menu remembers which pile opened it, so that a later choice is handed to that pile.
        EXPECT_EQ(menu.accessoryToChange.Get(), &w.Pile(c.pile).GetObject());
        EXPECT_TRUE(w.t.log.Contains(std::string("custom_openmenu[accessorymenu:") + c.name + "]"));
        EXPECT_EQ(game::GameState::Snapshot(w.t.scene)["dress"]["openMenu"], c.name);
        // Counts the active panels among all menus instead of trusting menuOpened, which is only a
        // number and does not show what is on the screen.
        int shown = 0;
        for (const auto& other : menu.accessoryMenus) shown += other->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << "one menu at a time";
        w.Tap(w.PileAt(c.pile));
        // A closed panel is switched off, not destroyed, and Find passes over it, so a null result
        // here means closed.
        EXPECT_EQ(w.t.scene.Find(std::string("GameCanvas/") + c.panel), nullptr) << "closed again";
        EXPECT_EQ(menu.menuOpened, 0);
        EXPECT_TRUE(game::GameState::Snapshot(w.t.scene)["dress"]["openMenu"].is_null());
    }
}

TEST(AccessoryMenus, APickerClosedByAChoiceScrollsBackAndThePileOffersTheChoice) {
    DressWorld w;
    w.Tap(w.PileAt("Hats"));
    // Fetched while the picker is open, as Find no longer returns it once it is closed. The
    // pointer stays usable for the checks after the choice.
    engine::SceneObject* picker = w.t.scene.Find("GameCanvas/HatPicker");
    ASSERT_NE(picker, nullptr);
    // The number is an index into the manager's list of hats, not a menu code, so the sixth hat is
    // expected on the pile.
    w.Menu().AccessorySelected(5);
    w.t.Step();
    EXPECT_EQ(w.Pile("Hats").prefabToInstance, w.manager->hatAccessories[5]);
    EXPECT_FALSE(picker->ActiveSelf());
    // Position 1 is where a closed picker is left, so it does not open again at the spot the
    // player had scrolled to.
    EXPECT_FLOAT_EQ(picker->GetComponent<engine::ui::ScrollRect>()->HorizontalNormalizedPosition(), 1);
}

TEST(AccessoryMenus, APricedItemNotBoughtLeavesThePileAndTheMenuAsTheyWere) {
    DressWorld w;
    w.Tap(w.PileAt("Hats"));
    const game::AccessoryItemRef offered = w.Pile("Hats").prefabToInstance;
    // Only the price mark is set. isUnlockedByCoins stays off, so choosing the hat hands nothing
    // over and the menu stays open.
    w.manager->hatAccessories[2]->isUnlockableByCoins = true;
    w.Menu().AccessorySelected(2);
    w.t.Step();
    EXPECT_EQ(w.Pile("Hats").prefabToInstance, offered);
    EXPECT_TRUE(w.t.scene.Find("GameCanvas/HatPicker"));
    w.manager->hatAccessories[2]->isUnlockableByCoins = false;
}

// The shipped items table sells hat_08 for 75 coins, glasses_07 for 60 and
// necklace_06 for 35; the glasses are listed in both glasses pickers.
TEST(AccessoryMenus, APricedItemIsBoughtBehindItsLockHandedToThePileAndKept) {
    // Declared outside the inner block because the text has to outlive the first world, which is
    // torn down before the second one starts.
    std::string saved;
    {
        DressWorld w;
        const game::AccessoryItemRef hat = w.manager->FindAccessory("hat_08");
        ASSERT_NE(hat, nullptr);
        EXPECT_TRUE(hat->isUnlockableByCoins) << "priced before its menu was ever opened";
        EXPECT_FALSE(hat->isUnlockedByCoins);
        const game::AccessoryItemRef necklace = w.manager->FindAccessory("necklace_06");
        // The refill is random, so one draw proves little. If an unbought hat could come up in one
        // draw out of eight, 200 draws would miss it about twice in a million million runs.
        for (int i = 0; i < 200; ++i) {
            w.Pile("Hats2").RandomizeItems(true);
            w.Pile("Necklaces").RandomizeItems(true);
            ASSERT_NE(w.Pile("Hats2").prefabToInstance, hat) << "a pile never hands out an item not bought";
            ASSERT_NE(w.Pile("Necklaces").prefabToInstance, necklace);
        }
        EXPECT_NE(w.Pile("Hats2").prefabToInstance, nullptr) << "the free items are still offered";

        w.Tap(w.PileAt("Hats"));
        engine::SceneObject* lock = w.t.scene.Find("GameCanvas/HatPicker/Content/hat_08/lock");
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->GetComponentInChildren<engine::ui::Text>()->text, "75");
        EXPECT_EQ(w.t.scene.Find("GameCanvas/HatPicker/Content/hat_01/lock"), nullptr) << "a free item has no lock";
        // 85 coins pay the price of 75 and leave 10, so the check below sees the exact price being
        // taken and not the whole purse.
        game::ProgressionSystem::Find()->playerCoin = 85;
        // The lock is a button of its own on the entry. Pressing it opens the purchase window, and
        // only the Yes there takes the coins.
        w.Press("GameCanvas/HatPicker/Content/hat_08/lock");
        w.Press("CoinPurchaseUI/Shade/Panel/Yes");
        EXPECT_EQ(game::ProgressionSystem::Find()->playerCoin, 10);
        EXPECT_TRUE(hat->isUnlockedByCoins);
        EXPECT_EQ(w.Pile("Hats").prefabToInstance, hat) << "the pile offers the new hat at once";
        EXPECT_FALSE(w.t.scene.Find("GameCanvas/HatPicker")) << "the menu closes";

        // Exactly the price of the glasses: a balance equal to the price is enough.
        game::ProgressionSystem::Find()->playerCoin = 60;
        w.Tap(w.PileAt("Glasses"));
        w.Press("GameCanvas/GlassesPicker/Content/glasses_07/lock");
        w.Press("CoinPurchaseUI/Shade/Panel/Yes");
        w.Tap(w.PileAt("Glasses2"));
        EXPECT_EQ(w.t.scene.Find("GameCanvas/VipGlassesPicker/Content/glasses_07/lock"), nullptr)
            << "bought through one menu, open in the other";
        // Taken while the first world is still alive and after both purchases, so the text holds
        // the two of them.
        saved = w.t.app.Prefs().ToText();
    }
    // DressWorld loads this text before it builds the salon, so the purchases are already known
    // when the items are set up.
    DressWorld again(9, saved);
    for (const char* id : {"hat_08", "glasses_07"}) {
        SCOPED_TRACE(id);
        const game::AccessoryItemRef item = again.manager->FindAccessory(id);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isUnlockedByCoins) << "kept across runs, before any menu opens";
    }
    // The item never bought has to stay locked, which shows that the saved text opens single items
    // and not the whole catalogue.
    EXPECT_FALSE(again.manager->FindAccessory("necklace_06")->isUnlockedByCoins);
}

TEST(AccessoryMenus, AnOutfitChoiceHandsTheOutfitToThePile) {
    DressWorld w;
    w.Tap(w.PileAt("Outfits"));
    // The index counts through clothingAccessories, the full list of outfits, even though the menu
    // was opened from the pile of free ones.
    w.Menu().ClothingSelected(3);
    w.t.Step();
    EXPECT_EQ(w.Pile("Outfits").prefabToInstance, w.manager->clothingAccessories[3]);
    EXPECT_FALSE(w.t.scene.Find("GameCanvas/FreeClothingMenu"));
}

TEST(AccessoryMenus, APressOutsideTheMenuOverOtherUiClosesIt) {
    DressWorld w;
    w.Tap(w.PileAt("Masks"));
    ASSERT_TRUE(w.t.scene.Find("GameCanvas/MaskPicker"));
    // The tool bar is part of the screen's UI but not of the menu, so the tap does not choose
    // anything and only closes the picker.
    w.Tap(w.t.scene.Find("GameCanvas/ToolBar")->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center());
    EXPECT_FALSE(w.t.scene.Find("GameCanvas/MaskPicker"));
    EXPECT_EQ(w.Menu().menuOpened, 0);
}

TEST(AccessoryMenus, PilesWithoutAMenuOpenNothingButCountAsOpenUntilTheNextTap) {
    for (const char* pile : {"Hats2", "Earrings2"}) {
        DressWorld w;
        w.Tap(w.PileAt(pile));
        // These piles carry a menu code with no panel behind it. The tap still stores the code and
        // sets bMenuOpen, while AnyMenuShown stays false because nothing is visible. Code that
        // asks whether a menu is open has to pick the right one of the two.
        EXPECT_EQ(w.Menu().menuOpened, w.Pile(pile).menuToOpen);
        EXPECT_TRUE(w.Menu().bMenuOpen);
        EXPECT_FALSE(w.Menu().AnyMenuShown());
        w.Tap(w.PileAt(pile));
        EXPECT_EQ(w.Menu().menuOpened, 0);
    }
}

TEST(AccessoryMenus, TheColourPickersKeepTheirOwnFlags) {
    DressWorld w;
    game::ClothingMenu& menu = w.Menu();
    w.Press("GameCanvas/AccessoryBar/HairColour");
    EXPECT_TRUE(menu.colorPickerOpen);
    EXPECT_TRUE(w.t.scene.Find("GameCanvas/ColorPicker"));
    EXPECT_EQ(menu.openedMenuName, "colorPicker");
    // A choice stores the colour's number and closes the picker in one go, clearing its flag along
    // with the panel.
    menu.ColorSelected(4);
    w.t.Step();
    EXPECT_EQ(menu.chosenHairColor, 4);
    EXPECT_FALSE(menu.colorPickerOpen);
    EXPECT_FALSE(w.t.scene.Find("GameCanvas/ColorPicker"));

    w.Press("GameCanvas/AccessoryBar/Highlight");
    EXPECT_TRUE(menu.colorPicker2Open);
    EXPECT_TRUE(w.t.scene.Find("GameCanvas/HighlightPicker"));
    menu.CloseClothingMenu();
    w.t.Step();
    EXPECT_TRUE(menu.colorPicker2Open) << "closing the clothing menu leaves the colour pickers alone";
    // Asking for the category that is already open closes it, so the same call serves to open and
    // to shut the highlight picker.
    menu.OpenMenu(game::AccessoryCategory::kHighlightColor);
    w.t.Step();
    EXPECT_FALSE(menu.colorPicker2Open);
    EXPECT_FALSE(w.t.scene.Find("GameCanvas/HighlightPicker"));
}

TEST(AccessoryMenus, AnOpenPickerCountsAsAToolInHandAndBlocksPickingUpItems) {
    DressWorld w;
    const auto& glasses = w.Customer().accessorySlotGlasses;
    // Dressed before the picker opens, since an open picker blocks the handling of items.
    w.PutOn("Glasses", glasses);
    w.Tap(w.PileAt("Hats"));
    w.t.Step();
    EXPECT_TRUE(w.manager->GetComponent<game::IsToolSelected>()->isToolSelected);
    // The same tap would knock the glasses off with no picker open. Here it is used up by closing
    // the picker, and the item stays in its place.
    w.Tap(w.ScreenOf(*glasses));
    EXPECT_EQ(w.Ids(glasses).size(), 1u) << "the tap closed the picker; the glasses stay on";
    w.Menu().CloseClothingMenu();
    // The tool flag is worked out again while the scene steps, so it is read only after the
    // closing has had time to reach it.
    w.t.Step(2);
    EXPECT_FALSE(w.manager->GetComponent<game::IsToolSelected>()->isToolSelected);
}

TEST(AccessoryMenus, TheBackKeyClosesAnOpenMenuBeforeItLeaves) {
    DressWorld w;
    w.Tap(w.PileAt("Hats"));
    w.t.app.input.QueueKey(engine::KeyCode::Escape, true);
    w.t.Step();
    w.t.app.input.QueueKey(engine::KeyCode::Escape, false);
    w.t.Step();
    EXPECT_FALSE(w.t.scene.Find("GameCanvas/HatPicker"));
    // Leaving the editing screen would empty this handle, so a customer still set means that the
    // key was spent on the menu.
    EXPECT_TRUE(w.manager->character) << "still on the editing screen";
}

TEST(AccessoryMenus, AnUpwardDragOutOfAPickerEntryTakesThatItemAndThePileKeepsItsOwn) {
    DressWorld w;
    w.Tap(w.PileAt("Hats"));
    game::Accessory& pile = w.Pile("Hats");
    // Kept for the failure message, so that it names what the pile offered before the drag.
    const game::AccessoryItemRef own = pile.prefabToInstance;
    engine::SceneObject* entry = w.t.scene.Find("GameCanvas/HatPicker/Content/hat_02");
    ASSERT_NE(entry, nullptr);
    const engine::Vector2 from = entry->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    const engine::Vector2 to = w.ScreenOf(*w.Customer().accessorySlotHair);
    // Down out of the menu first (a sideways start would scroll it), then over to the head.
    auto& input = w.t.app.input;
    input.QueueMouseMove(from);
    input.QueueMouseButton(0, true);
    w.t.Step();
    // Four steps of 8 units lead 32 units straight down, enough to count as pulling the entry out
    // rather than scrolling the picker.
    for (int i = 1; i <= 4; ++i) {
        input.QueueMouseMove(from - engine::Vector2{0, 8.0f * static_cast<float>(i)});
        w.t.Step();
    }
    // The second leg is measured from the entry's centre again, not from where the first leg
    // ended: its first step lies one eighth of the way to the head, and the eighth lands on it.
    for (int i = 1; i <= 8; ++i) {
        input.QueueMouseMove(from + (to - from) * (static_cast<float>(i) / 8));
        w.t.Step();
    }
    input.QueueMouseButton(0, false);
    w.t.Step(2);
    EXPECT_EQ(w.Ids(w.Customer().accessorySlotHair), std::vector<std::string>{"hat_02"});
    EXPECT_NE(pile.prefabToInstance, nullptr);
    // The dragged hat came from the picker entry, so it must not turn up as the pile's offer as
    // well. Which other hat the pile shows is left open.
    EXPECT_NE(pile.prefabToInstance->id, "hat_02") << "the pile refilled from its own offer: " << own->id;
}

}  // namespace
