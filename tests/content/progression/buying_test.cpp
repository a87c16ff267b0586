// Buying with coins on the salon's own screens: the lock badge with its price,
// too few coins, the coin dialog, one purchase per tap, the purchase kept across
// a restart; and the reward window's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/progression/ProgressionScreens.h"
#include "content/salon/SalonScene.h"
#include "engine/Preferences.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/progression/IAPMenu.h"
#include "game/progression/ProgressionLock.h"
#include "game/progression/ProgressionSystem.h"
#include "support/TestScene.h"

namespace {

// One row for each way an item can stand: Crown is locked and costs 40, GiftedCrown has a price
// but is unlocked by default, and Bow costs nothing.
constexpr const char* kItems =
    "Name,Level,Type,Theme,UnlockedByDefault,Note,Price\n"
    "Crown,2,Hat,,0,,40\n"
    "GiftedCrown,0,Hat,,1,,40\n"
    "Bow,0,Hat,,1,,0\n";

// The salon with one more entry on the editing screen, standing for the
// accessory `item`; `saved` is the preference text of an earlier run.
struct ShopWorld {
    testsupport::TestScene t;
    game::GameManager* manager = nullptr;
    game::ProgressionSystem* progression = nullptr;
    game::IAPMenu* entry = nullptr;

    // Saved preferences go in before the salon is built, so it starts from them. The test table
    // then replaces the salon's own before the entry gets its lock and the first frames run, so
    // the entry is judged by these rows. The template's name selects the row, while the object is
    // called CrownEntry whatever the item.
    explicit ShopWorld(const char* item = "Crown", const std::string& saved = {}) {
        if (!saved.empty()) t.app.Prefs().FromText(saved, "an earlier run");
        content::BuildSalon(t.scene);
        manager = game::GameManager::Instance();
        progression = game::ProgressionSystem::Of(manager);
        progression->items = game::CsvItemsObject::Parse(kItems);
        engine::SceneObject& object = t.scene.CreateObject("CrownEntry", &manager->gameCanvas->transform);
        object.AddComponent<engine::ui::Image>();
        entry = &content::AddLock(object);
        entry->unlocksThisPrefab = engine::MakeTemplate(item, [](engine::SceneObject&) {});
        // Goes straight to the editing screen, with no customer seated.
        manager->mainUI->SetActive(false);
        manager->gameCanvas->SetActive(true);
        t.Step(3);
    }
    engine::SceneObject* Badge() const { return entry->purchaseImage.Get(); }
    void TapBadge() {
        Badge()->GetComponent<engine::ui::Button>()->Press();
        t.Step();
    }
    // Unlike TapBadge this steps no frame, so a test can act again before the dialog has reacted.
    void Press(std::string_view path) {
        auto* object = t.scene.Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Press();
    }
    bool DialogShown() const { return manager->coinPurchaseUI->ActiveSelf(); }
};

}  // namespace

TEST(Buying, APricedItemShowsItsPriceAndTooFewCoinsPlayTheMessage) {
    ShopWorld w;
    ASSERT_TRUE(w.Badge()->ActiveSelf());
    EXPECT_EQ(w.Badge()->GetComponentInChildren<engine::ui::Text>()->text, "40");
    EXPECT_FALSE(w.entry->isUnlocked);
    EXPECT_EQ(w.entry->GetComponent<game::ProgressionLock>()->unlockThisAtLevel, 2);

    // One coin short of the price, the closest amount that must still be refused.
    w.progression->playerCoin = 39;
    w.TapBadge();
    // The message is an animation, and gets a few frames to reach its shown state.
    w.t.Step(5);
    EXPECT_FALSE(w.DialogShown());
    EXPECT_TRUE(w.manager->noCoinsMessage->GetComponent<engine::Animator>()->IsInState("shown"));
    EXPECT_EQ(w.progression->playerCoin, 39);
}

TEST(Buying, OneTapOnYesBuysTheItemOnceAndItIsKeptAtOnce) {
    ShopWorld w;
    // 85 coins would pay for two purchases at 40. A second one would therefore go through and
    // leave 5, so the 45 expected below proves that only one was made.
    w.progression->playerCoin = 85;
    w.TapBadge();
    ASSERT_TRUE(w.DialogShown());
    EXPECT_EQ(w.t.scene.Find("CoinPurchaseUI/Shade/Panel/Question")->GetComponent<engine::ui::Text>()->text,
              "Would you like to buy this item for 40 coins?");
    // The press reaches the button twice before the dialog goes.
    w.Press("CoinPurchaseUI/Shade/Panel/Yes");
    // Called in the same frame as the press, as a second tap would do; it must find nothing left
    // to buy.
    w.progression->PurchaseItem();
    w.t.Step(2);
    EXPECT_EQ(w.progression->playerCoin, 45);
    EXPECT_FALSE(w.DialogShown());
    EXPECT_FALSE(w.Badge()->ActiveSelf());
    EXPECT_TRUE(w.entry->isUnlocked);
    ASSERT_EQ(w.progression->purchasedItems.size(), 1u);

    // Nothing else saved the progress: the purchase is on the disk already.
    engine::Preferences onDisk(w.t.app.Prefs().File());
    // A second Preferences object reads the file itself, so values held only in the running game's
    // memory would not be found. The key ends in the name of the entry's object, not of the item.
    EXPECT_EQ(onDisk.GetInt("itemNameCrownEntry"), 1);
    EXPECT_EQ(onDisk.GetInt(game::ProgressionSystem::kCoinsKey), 45);

    ShopWorld again("Crown", w.t.app.Prefs().ToText());
    again.t.Step(2);
    EXPECT_TRUE(again.entry->isUnlocked);
    EXPECT_FALSE(again.Badge()->ActiveSelf());
    EXPECT_EQ(again.progression->playerCoin, 45);
}

TEST(Buying, ExactlyThePriceIsEnoughAndNoLeaves) {
    ShopWorld w;
    // No takes nothing and leaves the entry locked, so the same 40 coins can still buy it on the
    // second tap and end at 0.
    w.progression->playerCoin = 40;
    w.TapBadge();
    w.Press("CoinPurchaseUI/Shade/Panel/No");
    w.t.Step();
    EXPECT_FALSE(w.DialogShown());
    EXPECT_EQ(w.progression->playerCoin, 40);
    EXPECT_FALSE(w.entry->isUnlocked);
    w.TapBadge();
    w.Press("CoinPurchaseUI/Shade/Panel/Yes");
    w.t.Step();
    EXPECT_EQ(w.progression->playerCoin, 0);
    EXPECT_TRUE(w.entry->isUnlocked);
    w.t.Step();
    EXPECT_TRUE(w.t.log.Contains("Coin earned: -40")) << "a spend is reported as a negative earning";
}

TEST(Buying, CoinsSpentAfterTheDialogOpenedAreCheckedAgain) {
    ShopWorld w;
    w.progression->playerCoin = 40;
    w.TapBadge();
    // The coins drop after the dialog has let the purchase through its first check, so only a
    // check at the moment of Yes can refuse it.
    w.progression->playerCoin = 10;
    w.Press("CoinPurchaseUI/Shade/Panel/Yes");
    w.t.Step();
    EXPECT_EQ(w.progression->playerCoin, 10);
    EXPECT_TRUE(w.DialogShown()) << "the dialog stays for a cancel";
    EXPECT_TRUE(w.t.log.Contains("failed to make purchase, not enough coins: 40"));
}

// `item` is the name looked up in the table; `usable` and `badge` are the expected unlocked state
// and whether the price badge shows.
struct EntryCase {
    const char* item;
    bool usable;
    bool badge;
};

class EntryWithoutPrice : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryWithoutPrice, IsUsableWithoutABadge) {
    ShopWorld w(GetParam().item);
    EXPECT_EQ(w.entry->isUnlocked, GetParam().usable);
    EXPECT_EQ(w.Badge()->ActiveSelf(), GetParam().badge);
}

// Three separate reasons for having no badge: unlocked by default in spite of a price, a price of
// 0, and no row in the table at all.
INSTANTIATE_TEST_SUITE_P(Entries, EntryWithoutPrice,
                         testing::Values(EntryCase{"GiftedCrown", true, false}, EntryCase{"Bow", true, false},
                                         EntryCase{"NotInTheTable", true, false}));

TEST(Buying, EveryCustomerAndTheGalleryAreUsable) {
    ShopWorld w;
    // The test table has no customers, so the shipped one is put back for this check.
    w.progression->items = game::CsvItemsObject::Load(w.t.app.GetResources());
    w.manager->OpenCharacterSelectorUI();
    w.t.Step(2);
    for (int c = 1; c <= 9; ++c) {
        // Searched from the selector's own transform, so the path starts below it.
        engine::Transform* card =
            w.manager->characterSelectorUI->transform.Find("Scroll/Content/Customer" + std::to_string(c));
        ASSERT_NE(card, nullptr);
        const auto* menu = card->GetObject().GetComponent<game::IAPMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isUnlocked);
        EXPECT_EQ(card->GetObject().GetComponent<game::ProgressionLock>()->itemType, "Character");
        EXPECT_TRUE(card->GetObject().GetComponent<engine::ui::Button>()->interactable);
    }
    EXPECT_TRUE(w.manager->mainUI->transform.Find("Gallery")->GetObject().GetComponent<game::IAPMenu>()->isUnlocked);
}

TEST(RewardWindow, CollectPaysAndTheVideoButtonWithoutAVideoSaysSo) {
    ShopWorld w;
    // Exactly the experience needed for one level, so one reward is waiting.
    w.progression->AddXP(w.progression->xpNeededToLevelUp);
    w.t.Step(2);
    ASSERT_NE(w.t.scene.Find("RewardUI/Card/Claim"), nullptr);
    // The level is counted from 0 but shown from 1: the title says 2 while the snapshot below says
    // 1.
    EXPECT_EQ(w.t.scene.Find("RewardUI/Card/Title")->GetComponent<engine::ui::Text>()->text, "Level 2!");
    w.Press("RewardUI/Card/Double");
    w.t.Step(3);
    EXPECT_TRUE(w.manager->noAdMessage->GetComponent<engine::Animator>()->IsInState("shown"));
    w.Press("RewardUI/Card/Claim");
    w.t.Step();
    // The failed try at doubling neither paid nor used up the reward: the plain amount is paid
    // once, by Claim.
    EXPECT_EQ(w.progression->playerCoin, game::ProgressionSystem::kRewardCoins);
    EXPECT_EQ(w.t.scene.Find("RewardUI/Card/Claim"), nullptr);
    EXPECT_EQ(w.t.scene.Find("GameCanvas/Coins/Amount")->GetComponent<engine::ui::Text>()->text,
              std::to_string(game::ProgressionSystem::kRewardCoins));

    const nlohmann::json state = game::GameState::Snapshot(w.t.scene);
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["coins"], game::ProgressionSystem::kRewardCoins);
    EXPECT_EQ(state["pendingRewards"], 0);
    EXPECT_EQ(state["rewardWindowOpen"], false);
}

TEST(Progression, ThePhotoAndBackdropExperienceStartAgainOnTheMainMenu) {
    ShopWorld w;
    // Both flags are set by hand, as if this visit had already paid for a photo and a backdrop. A
    // frame on the editing screen must keep them; only the return to the main menu clears them.
    w.progression->photoXpExhausted = true;
    w.progression->bgXpExhausted = true;
    w.t.Step();
    EXPECT_TRUE(w.progression->photoXpExhausted) << "still the same salon visit";
    w.manager->gameCanvas->SetActive(false);
    w.manager->mainUI->SetActive(true);
    w.t.Step();
    EXPECT_FALSE(w.progression->photoXpExhausted);
    EXPECT_FALSE(w.progression->bgXpExhausted);
}

TEST(RewardWindow, ARewardNotCollectedBeforeTheGameClosedIsOfferedAgainOnceOnTheNextStart) {
    std::string saved;
    {
        ShopWorld w;
        w.progression->AddXP(w.progression->xpNeededToLevelUp);
        w.t.Step(2);
        ASSERT_TRUE(w.progression->rewardWindow->ActiveSelf());
        // Closed here: the level-up itself saved everything.
        saved = engine::Preferences(w.t.app.Prefs().File()).ToText();
    }
    // Carries the preferences from the second start to the third, so that the third sees the
    // reward as collected.
    std::string afterCollect;
    {
        ShopWorld again("Crown", saved);
        again.t.Step(2);
        // The level comes back from the save, so the window opens for the old level-up and not for
        // a new one.
        EXPECT_EQ(again.progression->playerLevel, 1);
        ASSERT_TRUE(again.progression->rewardWindow->ActiveSelf()) << "the reward waits for its collect";
        again.Press("RewardUI/Card/Claim");
        again.t.Step();
        EXPECT_EQ(again.progression->playerCoin, game::ProgressionSystem::kRewardCoins);
        afterCollect = engine::Preferences(again.t.app.Prefs().File()).ToText();
    }
    ShopWorld third("Crown", afterCollect);
    third.t.Step(2);
    EXPECT_FALSE(third.progression->rewardWindow->ActiveSelf()) << "collected once, never again";
    EXPECT_EQ(third.progression->playerCoin, game::ProgressionSystem::kRewardCoins);
}

TEST(RewardWindow, ADamagedCountOfWaitingRewardsPaysNoMoreThanTheLevelsReached) {
    // Each level reached can owe at most one reward, so with level 2 the stored count of 5000 is
    // cut to 2.
    ShopWorld w("Crown", R"({"playerLevel": {"int": 2}, "pendingLevelRewards": {"int": 5000}})");
    EXPECT_EQ(w.progression->pendingRewards, 2);
}
