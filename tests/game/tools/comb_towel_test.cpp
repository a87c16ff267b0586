// The comb, the brush and the towel: which strands a stroke collects, the
// bending across the stroke, the progress of the front pass only, and the
// stroke state a release or putting the tool away clears.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ToolWorld.h"
#include "game/tools/HairComb.h"
#include "game/tools/Towel.h"

namespace {

using engine::Vector3;
using game::HairScript;
using tooltest::ToolWorld;

// Comb and brush are one component told apart by isRedComb, which is set before enabling so the
// tool starts in the right mode. A name other than "towel" or "comb" gives the brush.
game::StrokeTool& PickUp(ToolWorld& w, const std::string& name) {
    if (name == "towel") {
        w.Tool<game::Towel>().SetEnabled(true);
        return w.Tool<game::Towel>();
    }
    auto& comb = w.Tool<game::HairComb>();
    comb.isRedComb = name == "comb";
    comb.SetEnabled(true);
    return comb;
}

// The tool keeps handles to scene objects and not to the scripts, so the strand's object is what
// gets compared.
bool Collected(const game::StrokeTool& tool, const HairScript& strand) {
    for (const auto& handle : tool.detectedHairs)
        if (handle.Get() == &strand.GetObject()) return true;
    return false;
}

struct ReachCase {
    const char* tool;
    float distance;
    bool collected;
};

class Reach : public testing::TestWithParam<ReachCase> {};

// The press starts on one strand; a second hangs `distance` to its side.
TEST_P(Reach, AStrokeCollectsTheStrandsWithinItsToolsReach) {
    ToolWorld w;
    HairScript& touched = w.Strand({0, 2, 0}, 4);
    HairScript& beside = w.Strand({GetParam().distance, 2, 0}, 4);
    game::StrokeTool& tool = PickUp(w, GetParam().tool);
    w.Hold({0, 1, 0});
    EXPECT_TRUE(Collected(tool, touched));
    EXPECT_TRUE(touched.IsCombed());
    EXPECT_EQ(Collected(tool, beside), GetParam().collected);
    EXPECT_EQ(beside.IsCombed(), GetParam().collected);
    EXPECT_GT(tool.progress, 0) << "a front stroke earns";
    w.Release();
    // The release alone must empty the list and clear the flags, or the next stroke would begin
    // with the strands of this one.
    EXPECT_TRUE(tool.detectedHairs.empty());
    EXPECT_FALSE(tool.bClicking || tool.bFrontOfCharacter || tool.bBehindCharacter);
}

// A strand's ribbon is about half a unit wide, so its edge is a quarter nearer.
INSTANTIATE_TEST_SUITE_P(StrokeTools, Reach,
                         testing::Values(ReachCase{"comb", 0.8f, false}, ReachCase{"brush", 1, true},
                                         ReachCase{"brush", 1.8f, false}, ReachCase{"towel", 2.4f, true},
                                         ReachCase{"towel", 3.4f, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // distance is written in tenths: the two brush rows become brush_10
                             // and brush_18. Without the number they would clash.
                             return std::string(info.param.tool) + "_" +
                                    std::to_string(static_cast<int>(info.param.distance * 10));
                         });

TEST(StrokeTools, APressThatMeetsNoStrandCollectsNothingUntilItDoes) {
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    game::StrokeTool& brush = PickUp(w, "brush");
    // Off the customer on the side the accessory bar leaves free.
    w.Press({-5, 1, 0});
    w.t.Step(3);
    EXPECT_FALSE(brush.bClicking);
    EXPECT_TRUE(brush.detectedHairs.empty());
    // The button has been down since the press beside the strand, so this is the same stroke
    // moving on and not a new one.
    w.MoveTo({0, 1, 0});
    w.t.Step(2);
    EXPECT_TRUE(Collected(brush, s)) << "collection starts once the ray meets a strand";
}

// The behind pass collects; only the front pass pays, once a frame.
TEST(StrokeTools, APressBehindTheCustomerCollectsAndEarnsOnlyThroughTheFrontPass) {
    ToolWorld w;
    HairScript& back = w.Strand({0, 2, 0}, 4, [](HairScript& h) { h.isBehindCharacter = true; });
    game::StrokeTool& comb = PickUp(w, "comb");
    w.Press({0, 1, 0});
    EXPECT_TRUE(comb.bBehindCharacter);
    EXPECT_FALSE(comb.bFrontOfCharacter);
    EXPECT_TRUE(Collected(comb, back));
    const float before = comb.progress;
    w.t.Step(6);
    // Each frame pays its own length once, so six frames add six frame times. If the behind pass
    // paid as well, the sum would be twelve.
    EXPECT_NEAR(comb.progress - before, 6 * testsupport::TestScene::kFrame, 1e-4f);
}

TEST(StrokeTools, StubbleAndShavedStrandsAreNeverCollected) {
    ToolWorld w;
    HairScript& front = w.Strand({0, 2, 0}, 4);
    // Both side strands hang half a unit away, and the towel collects at 2.4, so distance cannot
    // be why they are left out.
    HairScript& stubble = w.Strand({0.5f, 2, 0}, 4, [](HairScript& h) { h.isStubble = true; });
    HairScript& shaved = w.Strand({-0.5f, 2, 0}, 4, [](HairScript& h) { h.isShaved = true; });
    game::StrokeTool& towel = PickUp(w, "towel");
    w.Hold({0, 1.8f, 0});
    EXPECT_TRUE(Collected(towel, front));
    EXPECT_FALSE(Collected(towel, stubble));
    EXPECT_FALSE(Collected(towel, shaved));
}

// The tip's sideways place after a stroke, for a strand hanging from (0, 2).
float TipXAfter(const char* tool, Vector3 from, Vector3 to) {
    // A new world for each call, so that the bend of one stroke does not carry over into the next
    // measurement.
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    PickUp(w, tool);
    w.Stroke(from, to, 0.4f);
    // The last active control point is the tip; it is stored relative to the strand and has to be
    // transformed to give a world position.
    return s.GetTransform().TransformPoint(s.controlPoints[s.ActiveCount() - 1]).x;
}

TEST(StrokeTools, AStrandBendsOnlyWhileThePointerCrossesIt) {
    for (const char* tool : {"comb", "brush", "towel"}) {
        SCOPED_TRACE(tool);
        EXPECT_GT(TipXAfter(tool, {0, 0.5f, 0}, {1.5f, 0.5f, 0}), 0.2f) << "across: the tip follows";
        // This stroke runs up the line of the strand, from y -1 to 1.5 at x 0, so it has no
        // sideways part to bend with.
        EXPECT_NEAR(TipXAfter(tool, {0, -1, 0}, {0, 1.5f, 0}), 0, 0.05f) << "along the strand: no bend";
    }
}

TEST(StrokeTools, APointerThatJumpsMovesStrandsAtAUnitSpeedOnly) {
    ToolWorld w;
    w.Strand({0, 2, 0}, 4);
    game::StrokeTool& comb = PickUp(w, "comb");
    w.Press({0, 1, 0});
    // Forty units in one frame would give a huge velocity; it has to come out with length 1, still
    // moving the strands but not flinging them.
    w.MoveTo({40, 1, 0});
    w.t.Step();
    EXPECT_NEAR(comb.velocity.Magnitude(), 1, 1e-4f);
}

TEST(StrokeTools, TheTowelLetsGoOfStrandsWhoseRubHasRunOut) {
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    auto& towel = static_cast<game::Towel&>(PickUp(w, "towel"));
    w.Hold({0, 1, 0});
    ASSERT_TRUE(Collected(towel, s));
    // The button stays down, so no release clears the list. The strand can only leave because its
    // half second runs out, which the 0.7 seconds below exceed.
    w.MoveTo({8, 1, 0});
    w.t.StepSeconds(0.7f);
    EXPECT_FALSE(Collected(towel, s)) << "out of reach for longer than its half second";
    ASSERT_TRUE(towel.towel);
    EXPECT_TRUE(towel.towel->ActiveSelf()) << "the towel follows the pointer";
}

TEST(StrokeTools, PuttingTheCombAwayEndsTheStrokeAndHidesItsPictures) {
    ToolWorld w;
    w.Strand({0, 2, 0}, 4);
    auto& comb = static_cast<game::HairComb&>(PickUp(w, "comb"));
    w.Hold({0, 1, 0});
    ASSERT_FALSE(comb.detectedHairs.empty());
    EXPECT_TRUE(comb.redComb->ActiveSelf());
    EXPECT_FALSE(comb.comb->ActiveSelf()) << "comb mode shows the red comb only";
    // Also done with the button still down: disabling the tool must do the clearing that a release
    // would have done.
    comb.SetEnabled(false);
    EXPECT_TRUE(comb.detectedHairs.empty());
    EXPECT_FALSE(comb.bClicking);
    EXPECT_FALSE(comb.redComb->ActiveSelf());
}

// Combing, brushing and rubbing one strand back and forth hundreds of times bends
// it, but never stretches, shrinks or folds it up onto its root.
TEST(StrokeTools, HundredsOfStrokesNeverStretchShrinkOrCollapseAStrand) {
    for (const char* tool : {"comb", "brush", "towel"}) {
        SCOPED_TRACE(tool);
        ToolWorld w;
        HairScript& s = w.Strand({0, 2, 0}, 6);
        const int active = s.ActiveCount();
        PickUp(w, tool);
        for (int pass = 0; pass < 300; ++pass) {
            // The strand hangs from y 2 to -4, and the passes cycle through 1.5, 0.5, -0.5, -1.5
            // and -2.5, so they hit it from near the root to well down its length.
            const float y = 1.5f - static_cast<float>(pass % 5);
            // Even passes go right and odd ones left, so the pulls alternate and do not just pile
            // up on one side.
            const float side = pass % 2 == 0 ? 2.0f : -2.0f;
            w.Stroke({-side, y, 0}, {side, y, 0}, 0.1f);
        }
        w.t.Step(4);
        EXPECT_EQ(s.ActiveCount(), active);
        EXPECT_FLOAT_EQ(s.length, 6);
        const float segment = s.SegmentLength();
        // Starts at the root, the origin of the control points, so the first segment is measured
        // like the rest.
        Vector3 previous;
        for (int i = 0; i < active; ++i) {
            const Vector3 p = s.controlPoints[i];
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "point " << i;
            // Each segment may be off by 15 percent while bent. Neighbours are compared and not
            // the distance from the root, because a bend shortens that one without any stretching.
            EXPECT_NEAR(Vector3::Distance(p, previous), segment, 0.15f * segment) << "point " << i;
            previous = p;
        }
        // Right segment lengths do not rule out a strand folded back and forth onto its root, so
        // the tip must also lie more than two segments away from it.
        EXPECT_GT(s.controlPoints[active - 1].Magnitude(), 2 * segment) << "the strand still reaches away";
    }
}

}  // namespace
