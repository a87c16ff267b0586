// The tool progress step: experience for every second of work until the tool's
// limit, then its coins once; reset for the next customer.
#include <gtest/gtest.h>

#include "ToolWorld.h"
#include "game/tools/SalonTool.h"

namespace {

using tooltest::ToolWorld;

// The using-declaration makes the inherited step public here, so the tests can call it directly
// without input or frames.
struct Probe : game::SalonTool {
    using SalonTool::ProgressStep;
};

// The state before one step of 0.5 s and what that step should leave and pay.
struct StepCase {
    float before;
    float expectedProgress;
    float expectedXp;
    int expectedCoins;
    bool exhausted;
};

class ProgressStep : public testing::TestWithParam<StepCase> {};

TEST_P(ProgressStep, PaysExperienceUntilTheLimitThenCoinsOnce) {
    ToolWorld w;
    auto& probe = w.root->AddComponent<Probe>();
    probe.earnableCoins = 7;
    probe.progress = GetParam().before;
    // The totals are read first and only differences compared, so the cases do not depend on what
    // the player starts with.
    const float xp = w.progression->currentXp;
    const int coins = w.progression->playerCoin;
    // The limit of 4 is tested before the time is added: from 3.8 the step still pays 0.5 and ends
    // at 4.3. From 4.3 it pays no experience, goes back to 4 and gives the 7 coins.
    probe.ProgressStep(0.5f);
    EXPECT_FLOAT_EQ(probe.progress, GetParam().expectedProgress);
    EXPECT_FLOAT_EQ(w.progression->currentXp - xp, GetParam().expectedXp);
    EXPECT_EQ(w.progression->playerCoin - coins, GetParam().expectedCoins);
    EXPECT_EQ(probe.progressExhausted, GetParam().exhausted);
}

INSTANTIATE_TEST_SUITE_P(SalonTool, ProgressStep,
                         testing::Values(StepCase{0, 0.5f, 0.5f, 0, false},     // working
                                         StepCase{3.8f, 4.3f, 0.5f, 0, false},  // crosses the limit
                                         StepCase{4.3f, 4, 0, 7, true},         // the next pass pays
                                         StepCase{4, 4, 0, 0, false}));         // exactly on it: never pays

TEST(SalonTool, AToolPaysItsCoinsOnlyOncePerCustomerAndStartsAgainAfterAReset) {
    ToolWorld w;
    auto& probe = w.root->AddComponent<Probe>();
    probe.earnableCoins = 3;
    // Thirteen passes reach 3.9 and the fourteenth 4.2, all paying experience. The fifteenth pays
    // the coins and sets progress to 4, where the last five passes find nothing more to pay.
    for (int i = 0; i < 20; ++i) probe.ProgressStep(0.3f);
    EXPECT_EQ(w.progression->playerCoin, 3);
    EXPECT_NEAR(w.progression->currentXp, 4.2f, 1e-4f) << "fourteen passes of 0.3 s reach past 4";
    w.manager->ResetToolProgression();
    EXPECT_EQ(probe.progress, 0);
    EXPECT_FALSE(probe.progressExhausted);
    for (int i = 0; i < 20; ++i) probe.ProgressStep(0.3f);
    // Three coins from before the reset and three from after it.
    EXPECT_EQ(w.progression->playerCoin, 6);
}

}  // namespace
