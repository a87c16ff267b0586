// The strand between rebuilds: collider slots, facing, sagging, falling cut pieces,
// and the operations tools call (ToolEffect, CombDetect, Morph, GetCutSize,
// CopyFrom, UpdatePoso).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HairWorld.h"
#include "engine/Physics.h"

using engine::Vector3;
using game::HairScript;
using hairtest::HairWorld;

namespace {

// One row of the slot table: a strand position and a frame time, with the frames on which that
// strand may update its collider. The expected lists fit a slot whenever the frame number modulo
// the period equals row plus column modulo the period, with a period of two frames at 60 per
// second and four at 20.
struct SlotCase {
    int row, column;
    float frameSeconds;
    std::vector<int> slotFrames;  // of frames 0..7
};

class StrandColliderSlot : public testing::TestWithParam<SlotCase> {};

TEST_P(StrandColliderSlot, FallsOnTheStrandsOwnFrames) {
    const SlotCase& c = GetParam();
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    s.row = c.row;
    s.column = c.column;
    w.t.Step(30, c.frameSeconds);  // settle the smoothed frame time
    std::vector<int> due;
    for (int f = 0; f < 8; ++f)
        if (s.IsColliderSlot(f)) due.push_back(f);
    EXPECT_EQ(due, c.slotFrames);
}

// Traced for row 1, column 2: the sum is 3, so a period of two gives the odd frames, and a period
// of four leaves only 3 and 7. Row 2, column 3 sums to 5, which modulo 4 is 1, hence 1 and 5.
// Neighbouring strands so take turns instead of updating their colliders together.
INSTANTIATE_TEST_SUITE_P(Strand, StrandColliderSlot,
                         testing::Values(SlotCase{1, 2, 1.0f / 60, {1, 3, 5, 7}}, SlotCase{1, 2, 1.0f / 20, {3, 7}},
                                         SlotCase{0, 0, 1.0f / 60, {0, 2, 4, 6}}, SlotCase{2, 3, 1.0f / 20, {1, 5}}));

// Shoots a ray along +z through x = 0 at the given height and reports whether it met anything at
// all. It does not check whose collider was hit, so the tests that use it keep a single strand in
// the world.
bool ColliderHitsAt(HairWorld& w, float y) {
    std::vector<engine::RaycastHit> hits;
    return engine::Physics::RaycastAll(w.t.scene, {{0, y, -10}, {0, 0, 1}}, hits) > 0;
}

TEST(Strand, ColliderCatchesUpOneSlotAfterTheRebuildsStop) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 0.01f, 0});
    // Four consecutive frames contain a slot at both periods in the slot cases above, so the first
    // collider is in place before it is probed.
    w.t.Step(4);
    ASSERT_TRUE(ColliderHitsAt(w, 0.6f)) << "the fresh strand's collider";
    ASSERT_FALSE(ColliderHitsAt(w, 3.5f));
    // Rebuilt in two consecutive slots: the collider keeps its old shape.
    for (int slot = 0; slot < 2; ++slot) {
        while (!s.IsColliderSlot(s.frame)) w.t.Step();
        // Both lengths, 4.5 and then 5.5, reach past 3.5, so a miss there can only mean that the
        // collider still has the shape from before the rebuilds.
        s.length = 4.5f + slot;
        s.Refresh(true, false);
        w.t.Step();
        EXPECT_FALSE(ColliderHitsAt(w, 3.5f)) << "slot " << slot;
    }
    // Then it rests: the next slot takes the new mesh.
    while (!s.IsColliderSlot(s.frame)) w.t.Step();
    // The loop stops while the slot is still to come; this step is the one that runs it.
    w.t.Step();
    EXPECT_TRUE(ColliderHitsAt(w, 3.5f));
    EXPECT_FALSE(s.refreshCollider);
}

TEST(Strand, AnAccessoryRebuildLeavesTheColliderAlone) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    w.t.Step(4);
    // Set by hand so that the check below proves the accessory rebuild clears it. The steps before
    // let the collider work left from loading finish, so refreshCollider would be set only if this
    // Refresh asked for it.
    s.refreshedLastFrame = true;
    s.Refresh(true, true);
    EXPECT_FALSE(s.refreshedLastFrame);
    EXPECT_FALSE(s.refreshCollider);
}

TEST(Strand, CutPieceDisablesItsColliderInItsSlot) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.isClone = true; });
    s.Refresh(true, false);
    w.t.Step(4);
    EXPECT_FALSE(s.baseMC->IsEnabled());
}

TEST(Strand, ToolEffectSetsAShortSag) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    // Each call may give a timer from half to twice the argument, so the range is tested many
    // times. It also shows that the timer is set and not added to: fifty additions of at least
    // 0.005 would reach 0.25, far above the upper bound.
    for (int i = 0; i < 50; ++i) {
        s.ToolEffect(0.01f);
        EXPECT_GE(s.gravityTimer, 0.005f);
        EXPECT_LE(s.gravityTimer, 0.02f);
    }
}

// The strand starts out sideways because a vertical one would show little of the pull. Three
// seconds outlast the sag if the timer stays within twice the argument, as in the test above, and
// the timer must stop at exactly zero.
TEST(Strand, SagPullsThePointsDownAndFades) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({1, 0, 0}, [](HairScript& h) { h.length = 3; });
    const Vector3 tip = s.controlPoints[2];
    s.ToolEffect(1);
    w.t.StepSeconds(3);
    EXPECT_FLOAT_EQ(s.gravityTimer, 0);
    EXPECT_LT(s.controlPoints[2].y, tip.y - 0.1f) << "a sideways strand swings down";
    // Control points are relative to the root, so the magnitude of point 0 is its distance from
    // it. The wide margin allows for the movement of the sag while still catching a chain that
    // stretches as it falls.
    EXPECT_NEAR(s.controlPoints[0].Magnitude(), 1, 0.35f) << "and stays one segment from the root";
}

TEST(Strand, CombDetectMarksCombedForAWhile) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    // The mark lasts the 0.5 seconds passed in. One frame plus 0.25 seconds leaves it on; another
    // 0.3 brings the total past 0.55, so it is off and the timer rests at zero instead of going
    // negative.
    s.CombDetect(0.5f);
    EXPECT_TRUE(s.IsCombed());
    w.t.Step();
    EXPECT_TRUE(s.refreshCollider) << "combing rebuilds by the frame's end";
    w.t.StepSeconds(0.25f);
    EXPECT_TRUE(s.IsCombed());
    w.t.StepSeconds(0.3f);
    EXPECT_FALSE(s.IsCombed());
    EXPECT_FLOAT_EQ(s.combTimer, 0);
}

TEST(Strand, MorphPushesTheTipHardestAndTheRootLeast) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) {
        h.length = 9.5f;
        h.pivotRate = 0;
    });
    ASSERT_EQ(s.nControlPointsActivated, 10);
    const auto before = s.controlPoints;
    // Centre on the strand (in world space it sits 1 above the head), push 0.01 right.
    const Vector3 centre = s.GetTransform().TransformPoint({0, 5, 7});
    // All ten points lie well inside the range of 100, and the expected shifts hold no loss for
    // distance from the centre, only a factor that grows along the strand. The tip moves 2.5 *
    // 0.01 = 0.025 and point 0 moves 0.208 of that, 0.0052.
    s.Morph(centre, {0.01f, 0, 0}, 100, 1, 0);
    EXPECT_NEAR(s.controlPoints[9].x - before[9].x, 2.5f * 0.01f, 1e-5f);
    EXPECT_NEAR(s.controlPoints[0].x - before[0].x, 2.5f * 0.208f * 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(s.lastMorphRange, 100);
    EXPECT_GT(s.morphed, 0);
}

TEST(Strand, MorphOutOfRangeNeitherRebuildsNorMarks) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    w.t.Step(4);
    // Both marks are cleared by hand first, so that anything Morph sets would show. The centre is
    // about 70 units away against a range of 1, so no point can be touched.
    s.refreshCollider = false;
    s.morphed = 0;
    const auto before = s.controlPoints;
    s.Morph({50, 50, 0}, {1, 0, 0}, 1, 1, 0.5f);
    EXPECT_EQ(s.controlPoints, before);
    EXPECT_FALSE(s.refreshCollider);
    EXPECT_FLOAT_EQ(s.morphed, 0);
}

TEST(Strand, CutHalfwayBetweenTwoPointsFallsBetweenTheirLengths) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 6; });
    // Point 0 is one segment from the root, so points 2 and 3 lie at three and four segments and
    // their middle at 3.5. The probe is moved 0.2 sideways, and half of that, 0.1, comes off the
    // result: 3.4 for a segment of length 1.
    const Vector3 between = (s.controlPoints[2] + s.controlPoints[3]) * 0.5f;
    const Vector3 world = s.GetTransform().TransformPoint(between + Vector3{0.2f, 0, 0});
    EXPECT_NEAR(s.GetCutSize(world), 3.5f * s.SegmentLength() - 0.1f, 1e-4f);
}

TEST(Strand, CutOfAOnePointStrandIsTheDistanceFromTheRoot) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    ASSERT_EQ(s.nControlPointsActivated, 1);
    const Vector3 root = s.GetTransform().Position();
    // With a single point there is no pair to measure between, so the plain distance counts:
    // offsets of 0.3 and 0.4 give 0.5.
    EXPECT_NEAR(s.GetCutSize(root + Vector3{0.3f, 0.4f, 0}), 0.5f, 1e-5f);
}

struct FallCase {
    float y;
    bool stillOn;
};

class CutPieceFall : public testing::TestWithParam<FallCase> {};

TEST_P(CutPieceFall, SwitchesOffOnceOutOfView) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.isClone = true; });
    s.GetTransform().SetPosition({0, GetParam().y, 0});
    w.t.Step();
    EXPECT_EQ(s.GetObject().ActiveSelf(), GetParam().stillOn);
}

// The two heights bracket the limit at 15 below the origin. One step is enough for the piece to
// switch its whole object off, not just its renderers.
INSTANTIATE_TEST_SUITE_P(Strand, CutPieceFall, testing::Values(FallCase{-14.9f, true}, FallCase{-15.1f, false}));

TEST(Strand, CopyTakesTheShapeAndColoursAsItsOwn) {
    HairWorld w;
    HairScript& source = w.LoadedStrand({0, 1, 0}, [](HairScript& h) {
        h.length = 4;
        h.hairStyle = HairScript::HairStyle::wavy;
        h.hairColor = HairScript::HairColor::green;
        h.isCut = true;
    });
    source.colorsHighlight[2] = {0.5f, 0.5f, 0, 1};
    // The copy stands at another root than the source, so equal control points show that CopyFrom
    // takes them as values relative to the root, without converting them through world space.
    HairScript& copy = w.LoadedStrand({2, 1, 0});
    copy.CopyFrom(source);
    EXPECT_EQ(copy.controlPoints, source.controlPoints);
    EXPECT_EQ(copy.colorsHighlight, source.colorsHighlight);
    EXPECT_EQ(copy.nControlPointsActivated, source.nControlPointsActivated);
    EXPECT_EQ(copy.hairStyle, HairScript::HairStyle::wavy);
    EXPECT_EQ(copy.hairColor, HairScript::HairColor::green);
    EXPECT_TRUE(copy.isCut);
    EXPECT_TRUE(copy.firstUpdate);
    source.controlPoints[0].x += 1;
    EXPECT_NE(copy.controlPoints[0], source.controlPoints[0]) << "the copy's arrays are its own";
}

// The maximum is compared with its sign: 2.5 raises it from 1, but -3 does not, although that root
// lies farther from the middle.
TEST(Strand, UpdatePosoRaisesTheCustomersWidestRoot) {
    HairWorld w;
    w.owner->posMax = 1;
    HairScript& right = w.LoadedStrand({2.5f, 0, 0});
    HairScript& left = w.LoadedStrand({-3, 0, 0});
    right.UpdatePoso();
    left.UpdatePoso();
    EXPECT_FLOAT_EQ(right.poso, 2.5f);
    EXPECT_FLOAT_EQ(left.poso, -3);
    EXPECT_FLOAT_EQ(w.owner->posMax, 2.5f);
    // UpdatePoso changes the customer's maximum; a strand's own posMax follows only when it is
    // rebuilt.
    left.Refresh(true, false);
    EXPECT_FLOAT_EQ(left.posMax, 2.5f) << "rebuilds copy it from the customer";
}

TEST(Strand, SideStrandsAreThinnerThanMiddleOnes) {
    HairWorld w;
    w.owner->posMax = 2;
    HairScript& middle = w.LoadedStrand({0, 2, 0}, [](HairScript& h) { h.length = 4; });
    HairScript& side = w.LoadedStrand({2, 0, 0}, [](HairScript& h) { h.length = 4; });
    // Both positions must be known before either rebuild, because the width depends on where the
    // strand lies relative to the maximum. In the middle the full 0.5 remains; at the maximum of 2
    // it shrinks to 0.55 of that, 0.275.
    middle.UpdatePoso();
    side.UpdatePoso();
    middle.Refresh(true, false);
    side.Refresh(true, false);
    EXPECT_FLOAT_EQ(middle.wfb, 0.5f);
    EXPECT_NEAR(side.wfb, 0.5f * 0.55f, 1e-5f);
}

struct FacingCase {
    const char* name;
    Vector3 root;
    Vector3 point0;
    bool facial, moustache;
    bool layersUp;
};

class StrandFacing : public testing::TestWithParam<FacingCase> {};

TEST_P(StrandFacing, TellsTheLayersWhichWayItPoints) {
    const FacingCase& c = GetParam();
    HairWorld w;
    HairScript& s = w.LoadedStrand(c.root, [&](HairScript& h) {
        h.isFacialHair = c.facial;
        h.isBajusz = c.moustache;
    });
    // The point is placed after loading, so the following step must work out the facing from the
    // chain as it is now, not from the root's position.
    s.controlPoints[0] = c.point0;
    w.t.Step();
    for (const auto* ls : {&s.baseLS, &s.shadowLS, &s.highLightLS, &s.solidLS})
        EXPECT_EQ((*ls)->isUpFacing, c.layersUp);
}

// Facial hair turns the answer round, so a hanging beard counts as up-facing. A moustache is
// facial hair too but is exempt, and hanging it gives the same result as scalp hair.
INSTANTIATE_TEST_SUITE_P(Strand, StrandFacing,
                         testing::Values(FacingCase{"outward", {0, 1, 0}, {0, 1, 0}, false, false, true},
                                         FacingCase{"hanging", {0, 1, 0}, {0, -1, 0}, false, false, false},
                                         FacingCase{"beardInverts", {0, 1, 0}, {0, -1, 0}, true, false, true},
                                         FacingCase{"moustacheDoesNot", {0, 1, 0}, {0, -1, 0}, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Strand, SolidLayerHidesOnUpFacingStrandsOfTheFourthRow) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.row = 3; });
    EXPECT_FALSE(s.solid->ActiveSelf());
    // Rows count from zero, so 3 is the fourth. The new row takes effect at the next step without
    // a Refresh.
    s.row = 2;
    w.t.Step();
    EXPECT_TRUE(s.solid->ActiveSelf());
}

// Tools that comb and bend a strand in one frame leave it rebuilt once, at the
// frame's end, exactly as if it had been rebuilt at every touch.
TEST(Strand, ACombStrokeRebuildsOnceAFrameWithTheSameResultAsAtEveryTouch) {
    HairWorld w;
    // Returns a pointer because a lambda with a deduced return type would otherwise return the
    // strand by value instead of the one in the world.
    auto make = [&] {
        return &w.LoadedStrand({0.5f, 1, 0}, [](HairScript& h) {
            h.length = 7;
            // This and the brightness offset are fixed on both strands so that neither can make
            // texture coordinates or colours differ.
            h.mirrored = false;
            h.brightnessOffset = 0;
        });
    };
    HairScript& atEveryTouch = *make();
    HairScript& once = *make();
    const std::vector<Vector3> before = once.controlPoints;
    for (int frame = 0; frame < 90; ++frame) {
        const float along = static_cast<float>(frame) / 30.0f;
        // Both strands share the same root, so one world centre serves them both. It climbs from 1
        // to about 6.9 along a strand of length 7 while swinging up to 2 to either side.
        const Vector3 centre = once.GetTransform().TransformPoint({2 * std::sin(along * 3), 1 + 2 * along, 0});
        const Vector3 push{0.05f * std::cos(along * 5), 0.03f, 0};
        // Two pushes in a frame, as two tools would give, and the comb's mark.
        for (int touch = 0; touch < 2; ++touch) {
            atEveryTouch.Morph(centre, push, 3, 1.7f, 0.5f);
            // The first argument keeps the random jitter out; with it the extra rebuilds would
            // move this strand's points and the two could never match exactly.
            atEveryTouch.Refresh(true, false);
            once.Morph(centre, push, 3, 1.7f, 0.5f);
        }
        atEveryTouch.CombDetect(0.5f);
        atEveryTouch.Refresh(true, false);
        once.CombDetect(0.5f);
        w.t.Step();
        // Compared without tolerance, and fatal on failure, because each frame's stroke starts
        // from the points of the frame before and one difference would carry into all later
        // frames.
        ASSERT_EQ(once.controlPoints, atEveryTouch.controlPoints) << "frame " << frame;
        for (game::HairLayer layer : game::kHairLayers) {
            const engine::Mesh& a = *once.Layer(layer).filter->mesh;
            const engine::Mesh& b = *atEveryTouch.Layer(layer).filter->mesh;
            ASSERT_EQ(a.Vertices(), b.Vertices()) << "frame " << frame;
            ASSERT_EQ(a.UV(), b.UV());
            ASSERT_EQ(a.Colors(), b.Colors());
            ASSERT_EQ(a.Triangles(), b.Triangles());
        }
    }
    // Guards against an empty success: two strands that never moved would pass every comparison
    // above.
    const int tip = once.ActiveCount() - 1;
    EXPECT_GT(Vector3::Distance(once.controlPoints[tip], before[tip]), 1) << "the stroke bent the strand";
}

}  // namespace
