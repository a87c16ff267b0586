// The hair dryer and the gel: the dryer's press sequence (a tap only clicks,
// blowing starts on the second held frame, the loop and the air stop on
// release or when it is put away), a push that falls off with distance, and
// the gel that sprays where the finger touches and earns nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "ToolStrands.h"
#include "game/tools/blowDryer.h"
#include "game/tools/hairGel.h"
#include "game/tools/toolSelector.h"

namespace {

using engine::Vector3;
using game::HairScript;
using tooltest::ToolWorld;

// The dryer member is set up before the constructor body runs, so the body can enable it at once
// and each test on this world starts with the dryer in hand.
struct DryerWorld : ToolWorld {
    game::blowDryer& dryer = Tool<game::blowDryer>();
    DryerWorld() { dryer.SetEnabled(true); }
};

TEST(blowDryer, AQuickTapOnlyClicks) {
    DryerWorld w;
    w.MoveTo({0, 0, 0});
    // Press and release are both queued before the first step, so the button is never meant to
    // stay down; progress must then be exactly 0, not merely small.
    w.t.app.input.QueueMouseButton(0, true);
    w.t.app.input.QueueMouseButton(0, false);
    w.t.Step(3);
    EXPECT_FALSE(w.dryer.isBlowing);
    EXPECT_EQ(w.dryer.progress, 0);
    EXPECT_FALSE(w.dryer.blowdryer->ActiveSelf());
}

TEST(blowDryer, BlowsFromTheSecondHeldFrameAndPushesNearStrandsMoreThanFarOnes) {
    DryerWorld w;
    // Seen from the pointer at (0, 0.5), this root is about 1.1 units away and the far one, at (6,
    // -3), about 6.9.
    HairScript& nearStrand = tooltest::Sideways(w, {1, 0, 0});
    HairScript& farStrand = tooltest::Sideways(w, {6, -3, 0});
    // The tips are copied before the press, because the strands themselves move while the air
    // blows.
    const Vector3 nearTip = tooltest::Tip(nearStrand), farTip = tooltest::Tip(farStrand);
    w.Press({0, 0.5f, 0});
    EXPECT_FALSE(w.dryer.isBlowing) << "the first frame clicks";
    w.t.Step();
    EXPECT_TRUE(w.dryer.isBlowing);
    EXPECT_TRUE(w.t.log.Contains("STARTSOUND"));
    w.t.StepSeconds(0.5f);
    EXPECT_TRUE(w.dryer.blowdryer->ActiveSelf()) << "the air shows at the pointer";
    EXPECT_EQ(w.dryer.Source()->Clip(), w.dryer.loopSound);
    const float nearMoved = Vector3::Distance(tooltest::Tip(nearStrand), nearTip);
    const float farMoved = Vector3::Distance(tooltest::Tip(farStrand), farTip);
    EXPECT_GT(nearMoved, 3 * farMoved);
    // Blowing time is the half second plus the single step before it; the tolerance of 0.05 takes
    // in that extra frame.
    EXPECT_NEAR(w.dryer.progress, 0.5f, 0.05f) << "blowing is work, strands or not";
    // A NaN or infinite coordinate makes the squared magnitude non-finite too, so one check covers
    // the whole point.
    for (const HairScript* s : {&nearStrand, &farStrand})
        for (int i = 0; i < s->ActiveCount(); ++i)
            EXPECT_TRUE(std::isfinite(s->controlPoints[static_cast<std::size_t>(i)].SqrMagnitude()));
    w.Release();
    w.t.Step(2);
    EXPECT_FALSE(w.dryer.isBlowing);
    EXPECT_FALSE(w.dryer.blowdryer->ActiveSelf());
    EXPECT_EQ(w.dryer.Source()->Clip(), nullptr) << "the loop stops on release";
}

TEST(blowDryer, APointRightAtTheNozzleIsNotFlungAway) {
    DryerWorld w;
    HairScript& s = tooltest::Sideways(w, {0, 0, 0});
    // Pointer and tip start at the same place, so their distance is zero; a push direction divided
    // by that distance would not be a number.
    w.Press(tooltest::Tip(s));
    w.t.Step(3);
    w.Release();
    for (int i = 0; i < s.ActiveCount(); ++i)
        EXPECT_TRUE(std::isfinite(s.controlPoints[static_cast<std::size_t>(i)].SqrMagnitude()));
    EXPECT_LT(Vector3::Distance(tooltest::Tip(s), {0, 0, 0}), 2 * s.length) << "pushed, not flung";
}

TEST(blowDryer, PuttingItAwayWhileItBlowsStopsTheAirAndTheLoop) {
    DryerWorld w;
    w.Press({0, 0, 0});
    w.t.StepSeconds(0.5f);
    ASSERT_TRUE(w.dryer.isBlowing);
    // The button is still down here and is released only at the end of the test, so the air has to
    // stop because the tool went away, not because the finger did.
    w.Tool<game::toolSelector>().DeselectTool();
    w.t.Step();
    EXPECT_FALSE(w.dryer.isBlowing);
    EXPECT_FALSE(w.dryer.blowdryer->ActiveSelf());
    EXPECT_EQ(w.dryer.Source()->Clip(), nullptr);
    EXPECT_FLOAT_EQ(w.dryer.Source()->volume, 1) << "the shared source gets its volume back";
    w.Release();
}

TEST(blowDryer, KeepsOnlyTheSeatedCustomersStrands) {
    DryerWorld w;
    w.Seat(4);
    EXPECT_FALSE(w.dryer.hair.empty());
    w.manager->PutToolsAway();
    w.manager->BackButton();
    w.t.StepSeconds(3);
    // The list may keep its entries or be empty; what matters is that an entry left in it no
    // longer refers to a live strand.
    for (const auto& strand : w.dryer.hair) EXPECT_FALSE(strand) << "no strand of a customer that has left";
}

TEST(hairGel, SpraysWhereTheFingerTouchesHairAndEarnsNothing) {
    ToolWorld w;
    game::CharacterScript& customer = w.Seat(4);
    auto& gel = w.Tool<game::hairGel>();
    gel.SetEnabled(true);
    const float xp = w.progression->currentXp;
    w.Press(tooltest::PointOnHair(w, false));
    // The press frame and these 29 steps make 30 held frames, for which about 30 particles are
    // expected, one a frame.
    w.t.Step(29);
    EXPECT_NEAR(customer.hairGel->GetComponent<engine::ParticleSystem>()->ParticleCount(), 30, 2);
    EXPECT_FLOAT_EQ(w.progression->currentXp, xp);
    w.Release();
    // This is read straight after the release, with no further step in between.
    EXPECT_FALSE(gel.moduleEnabled);
}

}  // namespace
