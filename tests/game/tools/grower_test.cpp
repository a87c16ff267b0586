// The hair grower: which strands it grows in which mode and how fast, the
// limits it stops at, the strands it brings back from shaved, and its two
// separate rewards.
#include <gtest/gtest.h>

#include <algorithm>

#include "ToolWorld.h"
#include "game/tools/HairGrower.h"

namespace {

using engine::Vector3;
using game::HairScript;
using tooltest::ToolWorld;

constexpr float kFrame = testsupport::TestScene::kFrame;

// The mode is written before the grower is enabled, so the tool never runs a frame in the wrong
// mode.
struct GrowerWorld : ToolWorld {
    game::HairGrower& grower = Tool<game::HairGrower>();
    explicit GrowerWorld(bool facial) {
        grower.growFacial = facial;
        grower.SetEnabled(true);
    }
    // Holds the pointer `below` the strand's root for `frames` frames.
    void HoldOn(const HairScript& strand, int frames, float below = 0.5f) {
        // The pointer is moved before the button goes down, so the press frame already finds it at
        // the strand. A `below` of 0 touches the root itself.
        MoveTo(strand.GetTransform().Position() + Vector3{0, -below, 0});
        t.app.input.QueueMouseButton(0, true);
        t.Step(frames);
        Release();
    }
};

// One strand under one setting of the tool. Growth is expected only where facialMode and
// facialStrand agree; the two mixed cases have a perSecond of 0.
struct GrowCase {
    const char* name;
    bool facialMode;
    bool facialStrand;
    bool behind;
    float length;
    float perSecond;  // 0: not grown
    float limit;      // never grown past
};

class Grows : public testing::TestWithParam<GrowCase> {};

TEST_P(Grows, TheStrandsOfItsModeAtTheirSpeedAndNeverPastTheirLimit) {
    const GrowCase& c = GetParam();
    GrowerWorld w(c.facialMode);
    HairScript& s = w.Strand({0, 2, 0}, c.length, [&c](HairScript& h) {
        h.isFacialHair = c.facialStrand;
        h.isBehindCharacter = c.behind;
    });
    constexpr int kFrames = 30;
    // The touch stays in the upper half of a strand shorter than 1. For the lengths listed below,
    // 1 and up, it comes to 0.5.
    w.HoldOn(s, kFrames, std::min(0.5f, c.length / 2));
    // The press frame decides where it started; every later held frame grows.
    const float expected = std::min(c.limit, c.length + c.perSecond * kFrame * (kFrames - 1));
    // The tolerance is one frame of growth, plus a little for rounding. With a perSecond of 0 it
    // is zero as well, so a strand of the wrong kind must keep its length exactly.
    EXPECT_NEAR(s.length, expected, c.perSecond * kFrame * 1.01f) << c.name;
    // Checked on its own, since the tolerance above would let a strand end one frame of growth
    // past its limit.
    EXPECT_LE(s.length, c.limit) << c.name;
}

INSTANTIATE_TEST_SUITE_P(HairGrower, Grows,
                         testing::Values(GrowCase{"head hair in front", false, false, false, 2, 8, 10},
                                         GrowCase{"head hair behind", false, false, true, 2, 4, 10},
                                         GrowCase{"beard in head mode", false, true, false, 1, 0, 10},
                                         GrowCase{"beard", true, true, false, 1, 4, 2},
                                         GrowCase{"head hair in beard mode", true, false, false, 1, 0, 10},
                                         GrowCase{"head hair near its maximum", false, false, false, 9.5f, 8, 10},
                                         GrowCase{"beard near its limit", true, true, false, 1.8f, 4, 2}),
                         [](const testing::TestParamInfo<GrowCase>& info) {
                             // gtest takes no spaces in the name of a case, so "beard in head
                             // mode" becomes "beard_in_head_mode". The names must stay different
                             // from each other after this change.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// Head hair comes back in the style it had, while a beard comes back straight.
struct ReviveCase {
    bool facialMode;
    HairScript::HairStyle styleAfter;
};

class Revives : public testing::TestWithParam<ReviveCase> {};

TEST_P(Revives, AShavedStrandGrowsBackAsANormalOne) {
    GrowerWorld w(GetParam().facialMode);
    HairScript& s = w.Strand({0, 2, 0}, 1.5f, [&](HairScript& h) { h.isFacialHair = GetParam().facialMode; });
    // Shaved to the skin: too short for the ray, found by the circle.
    s.length = 0.05f;
    s.isShaved = true;
    // Curly is chosen because it differs from straight: the beard case can only pass if growing
    // back really resets the style, and the head case only if it does not.
    s.hairStyle = HairScript::HairStyle::curly;
    s.Refresh(false, false);
    w.t.Step(4);
    // At a length of 0.05 the default touch, 0.5 below the root, would be far off the strand, so
    // the pointer is held on the root.
    w.HoldOn(s, 20, 0);
    EXPECT_FALSE(s.isShaved);
    EXPECT_FALSE(s.isStubble);
    EXPECT_GT(s.length, 0.5f);
    EXPECT_EQ(s.hairStyle, GetParam().styleAfter);
    EXPECT_EQ(s.hairBase->layer, engine::Layers::Default) << "the ray casts see it again";
}

INSTANTIATE_TEST_SUITE_P(HairGrower, Revives,
                         testing::Values(ReviveCase{false, HairScript::HairStyle::curly},
                                         ReviveCase{true, HairScript::HairStyle::straight}));

TEST(HairGrower, HeadAndBeardWorkPaySeparately) {
    GrowerWorld w(true);
    // At 1.9 the beard is 0.1 short of its limit of 2, which growing at 4 a second covers in 0.025
    // s. For nearly all of the hold it is full, and the progress must still run.
    HairScript& beard = w.Strand({0, 2, 0}, 1.9f, [](HairScript& h) { h.isFacialHair = true; });
    // The press frame earns nothing, so 31 frames give 30 that pay, about half a second.
    w.HoldOn(beard, 31);
    EXPECT_NEAR(w.grower.beardProgress, 0.5f, 0.02f) << "pays while the circle holds a strand, full or not";
    EXPECT_EQ(w.grower.progress, 0);
    // Only the mode changes, not the strand: head mode does not grow a beard, yet holding one
    // counts toward the head reward.
    w.grower.growFacial = false;
    w.HoldOn(beard, 31);
    EXPECT_NEAR(w.grower.progress, 0.5f, 0.02f);
    w.manager->ResetToolProgression();
    EXPECT_EQ(w.grower.progress, 0);
    EXPECT_EQ(w.grower.beardProgress, 0);
}

TEST(HairGrower, TheSparkleAndTheLoopStopWithThePress) {
    GrowerWorld w(false);
    w.Strand({0, 2, 0}, 2);
    w.MoveTo({0, 1.5f, 0});
    w.t.app.input.QueueMouseButton(0, true);
    w.t.Step(5);
    ASSERT_TRUE(w.grower.ps);
    EXPECT_TRUE(w.grower.ps->emissionEnabled);
    EXPECT_TRUE(w.grower.Source()->IsPlaying());
    EXPECT_EQ(w.grower.Source()->Clip(), w.grower.sound);
    w.Release();
    EXPECT_FALSE(w.grower.ps->emissionEnabled);
    // Only the grower's own sound has to be gone; what the source holds instead is left open.
    EXPECT_NE(w.grower.Source()->Clip(), w.grower.sound);
}

}  // namespace
