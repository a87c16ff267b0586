// The progression on its own: restoring and saving the progress, the level bar
// and its level-ups, the caps, the coin and experience rules, the reward and
// its doubling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/progression/ProgressionSystem.h"
#include "support/TestScene.h"

using game::ProgressionSystem;

namespace {

// Thresholds are running totals, not amounts per level: level 1 lasts from 10 to 25 experience, a
// span of 15. The lines end at level 7, which is the cap in these tests, and the level text shows
// one more than the stored number.
constexpr const char* kTable = "Level,TotalXp\n0,10\n1,25\n2,45\n3,70\n4,100\n5,135\n6,175\n7,220\n";

// A game manager with the progression beside it, a level bar with its text, a
// coin counter and a reward window; `prepare` runs before they start.
struct ProgressionWorld {
    testsupport::TestScene t;
    ProgressionSystem* p = nullptr;
    engine::ui::Image* bar = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Text* coinText = nullptr;

    explicit ProgressionWorld(const char* table = kTable, const std::function<void(engine::Preferences&)>& prefs = {}) {
        // Preferences are filled in before the components exist, because the progression restores
        // its values when it starts.
        if (prefs) prefs(t.app.Prefs());
        engine::SceneObject& object = t.scene.CreateObject("GameManager");
        object.AddComponent<game::GameManager>();
        p = &object.AddComponent<ProgressionSystem>();
        p->levels = game::CsvLevelStructure::Parse(table);
        engine::SceneObject& barObject = t.scene.CreateObject("Bar");
        bar = &barObject.AddComponent<engine::ui::Image>();
        bar->type = engine::ui::Image::Type::Filled;
        // The progression is handed only the parent objects, so it has to find this text, and the
        // coin text below, among their children.
        levelText = &t.scene.CreateObject("Level", &barObject.transform).AddComponent<engine::ui::Text>();
        engine::SceneObject& coins = t.scene.CreateObject("Coins");
        coinText = &t.scene.CreateObject("Amount", &coins.transform).AddComponent<engine::ui::Text>();
        engine::SceneObject& window = t.scene.CreateObject("Reward");
        // The window starts closed, so finding it open later proves that the progression opened
        // it.
        window.SetActive(false);
        p->progressionBar = barObject;
        p->coinUI = coins;
        p->rewardWindow = window;
        // This first frame starts the components. A test therefore receives a world whose progress
        // is already restored, and values it writes afterwards are not overwritten by the restore.
        t.Step();
    }
    bool WindowOpen() const { return p->rewardWindow->ActiveSelf(); }
};

}  // namespace

TEST(Progression, AFreshInstallStartsOnTheFirstLevelWithNothing) {
    ProgressionWorld w;
    EXPECT_EQ(w.p->playerLevel, 0);
    EXPECT_EQ(w.p->playerCoin, 0);
    EXPECT_EQ(w.p->currentXp, 0);
    EXPECT_EQ(w.p->previousLevelXp, 0);
    EXPECT_EQ(w.p->xpNeededToLevelUp, 10);
    EXPECT_EQ(w.levelText->text, "1");
    EXPECT_EQ(w.coinText->text, "0");
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0);
}

// Level 1 begins at 10 and ends at 25, so 12 experience fills (12 - 10) / (25 - 10) = 2/15 of the
// bar.
TEST(Progression, TheBarShowsTheShareOfTheCurrentLevel) {
    ProgressionWorld w(kTable, [](engine::Preferences& prefs) {
        prefs.SetInt(ProgressionSystem::kLevelKey, 1);
        prefs.SetFloat(ProgressionSystem::kXpKey, 12);
    });
    EXPECT_NEAR(w.bar->FillAmount(), 2.0f / 15.0f, 1e-4f);
    EXPECT_EQ(w.levelText->text, "2");
}

TEST(Progression, EachThresholdRaisesTheLevelOnceAndWaitsForOneReward) {
    ProgressionWorld w;
    w.p->AddXP(10);
    // Far more frames run than the level-up needs, which shows that a threshold once passed does
    // not raise the level or add a reward again.
    w.t.Step(30);
    EXPECT_EQ(w.p->playerLevel, 1);
    EXPECT_EQ(w.p->pendingRewards, 1);
    EXPECT_TRUE(w.WindowOpen());
    EXPECT_EQ(w.t.app.Prefs().GetInt(ProgressionSystem::kLevelKey), 1) << "a level-up is saved at once";
    EXPECT_EQ(w.p->playerCoin, 0) << "the coins wait for the claim";
}

// The 30 experience passes 10 and 25 but not 45. Each frame raises at most one level, so level 2
// is reached on the second frame and the five frames after it change nothing.
TEST(Progression, ExperienceForTwoLevelsRaisesThemOnTwoFrames) {
    ProgressionWorld w;
    w.p->AddXP(30);
    w.t.Step();
    EXPECT_EQ(w.p->playerLevel, 1);
    w.t.Step();
    EXPECT_EQ(w.p->playerLevel, 2);
    w.t.Step(5);
    EXPECT_EQ(w.p->playerLevel, 2);
    EXPECT_EQ(w.p->pendingRewards, 2);
    w.p->UnlockProcess();
    w.t.Step();
    EXPECT_TRUE(w.WindowOpen()) << "the second reward opens the window again";
    w.p->UnlockProcess();
    // This third claim finds no reward pending and must pay nothing.
    w.p->UnlockProcess();
    EXPECT_EQ(w.p->playerCoin, 2 * ProgressionSystem::kRewardCoins) << "two level-ups pay two rewards, no more";
}

TEST(Progression, TheWindowWaitsUntilThePointerIsLifted) {
    ProgressionWorld w;
    w.t.app.input.QueueMouseButton(0, true);
    // The queued press is taken in by a frame before the experience arrives, so the pointer is
    // already down when the level-up happens.
    w.t.Step();
    w.p->AddXP(10);
    w.t.Step(3);
    EXPECT_FALSE(w.WindowOpen());
    w.t.app.input.QueueMouseButton(0, false);
    w.t.Step();
    EXPECT_TRUE(w.WindowOpen());
}

// 200 + 500 would be 700, but at the cap the experience is held at 219, one below the last
// threshold of 220. The level therefore can't rise again and no reward is added, while the bar
// shows full instead of the computed share.
TEST(Progression, AtTheCapTheBarStaysFullAndTheExperienceIsPinned) {
    ProgressionWorld w(kTable, [](engine::Preferences& prefs) {
        prefs.SetInt(ProgressionSystem::kLevelKey, 7);
        prefs.SetFloat(ProgressionSystem::kXpKey, 200);
    });
    w.p->AddXP(500);
    w.t.Step(3);
    EXPECT_TRUE(w.p->reachedMaxLevel);
    EXPECT_EQ(w.p->playerLevel, 7);
    EXPECT_EQ(w.levelText->text, "8");
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_FLOAT_EQ(w.p->currentXp, 219);
    EXPECT_EQ(w.p->pendingRewards, 0);
}

// Only levels 0 and 1 exist, so 1000 experience gives a single level-up and a single reward, even
// though it is also past level 1's own threshold of 25.
TEST(Progression, AShortTableCapsTheLevelInsteadOfClimbingEveryFrame) {
    ProgressionWorld w("0,10\n1,25\n");
    w.p->AddXP(1000);
    w.t.Step(20);
    EXPECT_EQ(w.p->playerLevel, 1);
    EXPECT_EQ(w.p->pendingRewards, 1);
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
}

// With no thresholds there is no span to divide by, so the bar's fill must not become infinite or
// NaN. The experience is not pinned as it is at a cap, so it is not lost.
TEST(Progression, WithoutATableTheLevelStaysAndTheExperienceIsKept) {
    ProgressionWorld w("");
    w.p->AddXP(50);
    w.t.Step(10);
    EXPECT_EQ(w.p->playerLevel, 0);
    EXPECT_FLOAT_EQ(w.p->currentXp, 50);
    EXPECT_TRUE(std::isfinite(w.bar->FillAmount()));
}

// The saved 40 has no line in the table. It is lowered to 7 and the threshold is read from that
// level's line, 220.
TEST(Progression, ASavedLevelBeyondTheTableIsBroughtBackToTheCap) {
    ProgressionWorld w(kTable, [](engine::Preferences& prefs) { prefs.SetInt(ProgressionSystem::kLevelKey, 40); });
    w.t.Step();
    EXPECT_EQ(w.p->playerLevel, 7);
    EXPECT_FLOAT_EQ(w.p->xpNeededToLevelUp, 220);
}

// The coins and xp fields are the totals expected afterwards, starting from 100 coins and 5
// experience, not the amounts earned.
struct EarningCase {
    const char* name;
    std::function<void(ProgressionSystem&)> act;
    std::int32_t coins;
    float xp;
};

class EarningRules : public testing::TestWithParam<EarningCase> {};

TEST_P(EarningRules, CoinsAndExperienceStayInRange) {
    ProgressionWorld w;
    w.p->playerCoin = 100;
    w.p->currentXp = 5;
    // The action runs before a frame does, so both guards are covered: the Add methods refuse bad
    // amounts at once, and the frame repairs fields written directly. The experience in each case
    // stays below 10, so no level-up interferes.
    GetParam().act(*w.p);
    w.t.Step();
    EXPECT_EQ(w.p->playerCoin, GetParam().coins);
    EXPECT_FLOAT_EQ(w.p->currentXp, GetParam().xp);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EarningRules,
    testing::Values(
        EarningCase{"coinsAdd", [](ProgressionSystem& p) { p.AddCoins(5); }, 105, 5},
        EarningCase{"xpAdds", [](ProgressionSystem& p) { p.AddXP(2.5f); }, 100, 7.5f},
        EarningCase{"negativeCoinsAreNoEarning", [](ProgressionSystem& p) { p.AddCoins(-500); }, 100, 5},
        EarningCase{"negativeXpIsNoEarning", [](ProgressionSystem& p) { p.AddXP(-3); }, 100, 5},
        EarningCase{"nanXpIsNoEarning", [](ProgressionSystem& p) { p.AddXP(std::numeric_limits<float>::quiet_NaN()); },
                    100, 5},
        EarningCase{"infiniteXpIsNoEarning",
                    [](ProgressionSystem& p) { p.AddXP(std::numeric_limits<float>::infinity()); }, 100, 5},
        EarningCase{"coinsSaturate",
                    [](ProgressionSystem& p) {
                        // With 100 coins held, even this first addition would overflow a 32-bit
                        // sum, so the limit has to be applied without computing that sum in 32
                        // bits. The second call adds to a purse that is already full.
                        p.AddCoins(std::numeric_limits<std::int32_t>::max());
                        p.AddCoins(std::numeric_limits<std::int32_t>::max());
                    },
                    ProgressionSystem::kMaxCoins, 5},
        EarningCase{"aDirectWriteBelowZeroIsPutBack", [](ProgressionSystem& p) { p.playerCoin = -20; }, 0, 5},
        EarningCase{"aDirectWriteOfNanXpIsPutBack",
                    [](ProgressionSystem& p) { p.currentXp = std::numeric_limits<float>::quiet_NaN(); }, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Negative saved values are replaced by zero on restore, each independently. A negative level
// would otherwise match no line of the table.
TEST(Progression, DamagedSavedValuesStartFromSafeOnes) {
    ProgressionWorld w(kTable, [](engine::Preferences& prefs) {
        prefs.SetInt(ProgressionSystem::kLevelKey, -3);
        prefs.SetInt(ProgressionSystem::kCoinsKey, -70);
        prefs.SetFloat(ProgressionSystem::kXpKey, -8);
    });
    EXPECT_EQ(w.p->playerLevel, 0);
    EXPECT_EQ(w.p->playerCoin, 0);
    EXPECT_EQ(w.p->currentXp, 0);
}

TEST(Progression, AClaimPaysTheRewardOnceAndClosesTheWindow) {
    ProgressionWorld w;
    w.p->AddXP(10);
    w.t.Step(2);
    w.p->UnlockProcess();
    // A double tap on the claim button is played here: the first call uses up the one pending
    // reward, so this one pays nothing.
    w.p->UnlockProcess();
    w.t.Step();
    EXPECT_EQ(w.p->playerCoin, ProgressionSystem::kRewardCoins);
    EXPECT_FALSE(w.WindowOpen());
    EXPECT_EQ(w.t.app.Prefs().GetInt(ProgressionSystem::kCoinsKey), ProgressionSystem::kRewardCoins)
        << "claimed coins are saved at once";
}

TEST(Progression, TheVideoDoublesOneRewardOnce) {
    ProgressionWorld w;
    w.p->AddXP(30);
    w.t.Step(3);
    ASSERT_EQ(w.p->pendingRewards, 2);
    // What CoinMultiplier does once the ad starts; the ad then answers twice.
    w.p->coinMultiplying = true;
    w.p->Callback(true);
    // One more reward is still pending, so this repeated answer could wrongly use it up. The first
    // answer has ended the doubling, and the second must be ignored: the coins stay at two rewards
    // and one stays pending.
    w.p->Callback(true);
    EXPECT_EQ(w.p->playerCoin, 2 * ProgressionSystem::kRewardCoins);
    EXPECT_EQ(w.p->pendingRewards, 1);
    w.t.Step();
    w.p->UnlockProcess();
    EXPECT_EQ(w.p->playerCoin, 3 * ProgressionSystem::kRewardCoins) << "the next reward is not doubled";
}

// A failed answer ends the doubling without using up the reward. With the flag cleared and the
// window open, the player can claim normally or ask for the video again.
TEST(Progression, AFailedVideoPaysNothingAndLeavesTheWindowOpen) {
    ProgressionWorld w;
    w.p->AddXP(10);
    w.t.Step(2);
    w.p->coinMultiplying = true;
    w.p->Callback(false);
    EXPECT_EQ(w.p->playerCoin, 0);
    EXPECT_TRUE(w.WindowOpen());
    EXPECT_FALSE(w.p->coinMultiplying) << "the child may try again";
    EXPECT_TRUE(w.t.log.Contains("Failed to multiply coin/Unlock character"));
}

TEST(Progression, WithoutAVideoTheDoubleButtonStartsNothing) {
    ProgressionWorld w;
    w.p->AddXP(10);
    w.t.Step(2);
    // No ad can start in this world, so the flag must stay clear. The claim that follows then pays
    // the single amount.
    w.p->CoinMultiplier();
    EXPECT_FALSE(w.p->coinMultiplying);
    w.p->UnlockProcess();
    EXPECT_EQ(w.p->playerCoin, ProgressionSystem::kRewardCoins);
}

TEST(Progression, TheProgressComesBackAfterARestart) {
    std::string saved;
    {
        ProgressionWorld w;
        w.p->AddXP(12);
        w.p->AddCoins(33);
        w.t.Step(3);
        // The reward is claimed before saving, so its coins are part of the saved total and
        // nothing is pending after the restart.
        w.p->UnlockProcess();
        game::GameManager::Instance()->SaveEverything();
        saved = w.t.app.Prefs().ToText();
    }
    ProgressionWorld again(kTable, [&saved](engine::Preferences& prefs) { prefs.FromText(saved, "restart"); });
    EXPECT_EQ(again.p->playerLevel, 1);
    // Experience is stored as a running total: 12 comes back as 12, not as the 2 gained since
    // level 1 began.
    EXPECT_FLOAT_EQ(again.p->currentXp, 12);
    EXPECT_EQ(again.p->playerCoin, 33 + ProgressionSystem::kRewardCoins);
    EXPECT_FLOAT_EQ(again.p->previousLevelXp, 10);
    EXPECT_FLOAT_EQ(again.p->xpNeededToLevelUp, 25);
    EXPECT_EQ(again.p->pendingRewards, 0);
}
