// The strand's chain of control points: growing, shortening, spacing, jitter and
// the sampling queries along it.
#include <gtest/gtest.h>

#include "HairWorld.h"
#include "support/Near.h"

using engine::Vector3;
using game::GameManager;
using game::HairScript;
using hairtest::HairWorld;
using testsupport::ExpectNear;

namespace {

// Chain positions are exact up to float rounding.
constexpr float kTight = 1e-5f;

// The head is at the origin, so a root at (3, 4) points along (0.6, 0.8), the same 3-4-5 triangle
// scaled to 1. The loose bounds leave room for the sag that a fresh strand, unlike a loaded one,
// begins with.
TEST(Strand, FreshStrandStartsWithOnePointOneSegmentFromTheRootAwayFromTheHead) {
    HairWorld w;
    HairScript& s = w.Strand({3, 4, 0});
    EXPECT_EQ(s.hairColor, HairScript::HairColor::brown);
    EXPECT_EQ(s.hairStyle, HairScript::HairStyle::straight);
    EXPECT_FLOAT_EQ(s.length, 1);
    EXPECT_EQ(s.nControlPointsActivated, 1);
    EXPECT_GE(s.gravityTimer, 0) << "a short sag right after start";
    EXPECT_NEAR(s.controlPoints[0].Magnitude(), 1, 0.05f);
    EXPECT_GT(Vector3::Dot(s.controlPoints[0].Normalized(), Vector3{0.6f, 0.8f, 0}), 0.99f);
}

// By the usual rule this root would send the hair up and to the right, so a point straight below
// it shows that the moustache flag overrides the direction away from the head.
TEST(Strand, MoustacheHairPointsDown) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({1, 0.5f, 0}, [](HairScript& h) { h.isBajusz = true; });
    EXPECT_LT(s.controlPoints[0].y, -0.99f);
}

TEST(Strand, LengtheningActivatesTheNextPointStraightOnWithTheLastColours) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) {
        h.length = 1.4f;
        h.colorsBase[0] = {0.2f, 0.4f, 0.6f, 1};
        h.scolorsHighlight[0] = {0.9f, 0.1f, 0.1f, 1};
    });
    ASSERT_EQ(s.nControlPointsActivated, 1);
    // Tilts the only point away from the vertical, so that continuing the line from the root can
    // be told from simply growing upward. Length 1.4 rounds to one point and 1.6 to two; the new
    // one lands at twice (0.6, 0.8).
    s.controlPoints[0] = {0.6f, 0.8f, 0};
    s.length = 1.6f;
    s.Refresh(true, false);
    ASSERT_EQ(s.nControlPointsActivated, 2);
    ExpectNear(s.controlPoints[1], {1.2f, 1.6f, 0}, kTight);
    EXPECT_EQ(s.colorsBase[1], s.colorsBase[0]);
    EXPECT_EQ(s.scolorsHighlight[1], (engine::Color{0.9f, 0.1f, 0.1f, 1}));
}

TEST(Strand, ShorteningKeepsDroppedPointsInPlace) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 5; });
    ASSERT_EQ(s.nControlPointsActivated, 5);
    // A copy and not a reference, since the rebuilds below change the strand's own array.
    const auto grown = s.controlPoints;
    s.length = 2;
    s.Refresh(false, false);  // a tool's rebuild: the jitter moves only the points in use
    EXPECT_EQ(s.nControlPointsActivated, 2);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(s.controlPoints[i], grown[i]) << "point " << i;
    // The jitter has moved the two points still in use. They are put back because regrowth extends
    // the line through the last points, and a shifted pair would send points 2 to 4 elsewhere.
    s.controlPoints[0] = grown[0];
    s.controlPoints[1] = grown[1];
    s.length = 5;
    s.Refresh(true, false);
    EXPECT_EQ(s.nControlPointsActivated, 5);
    // Growing continues the chain straight on from its last points, so the points
    // of a straight strand come back where they were.
    for (int i = 2; i < 5; ++i) ExpectNear(s.controlPoints[i], grown[i], kTight);
}

// A length and the two states that override it, with the number of control points that a rebuild
// should leave in use.
struct ActiveCase {
    float length;
    bool shaved, stubble;
    int active;
};

class StrandActivePoints : public testing::TestWithParam<ActiveCase> {};

TEST_P(StrandActivePoints, FollowTheLength) {
    const ActiveCase& c = GetParam();
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    s.length = c.length;
    s.isShaved = c.shaved;
    s.isStubble = c.stubble;
    s.Refresh(true, false);
    EXPECT_EQ(s.nControlPointsActivated, c.active);
}

// The length is rounded to the nearest whole, so 1.49 gives one point and 1.5 gives two, and is
// then held between 1 and 10: zero and -3 still give one, 30 gives ten. Shaved and stubble strands
// have none, whatever their length.
INSTANTIATE_TEST_SUITE_P(Strand, StrandActivePoints,
                         testing::Values(ActiveCase{0, false, false, 1}, ActiveCase{1.49f, false, false, 1},
                                         ActiveCase{1.5f, false, false, 2}, ActiveCase{2.4f, false, false, 2},
                                         ActiveCase{9.5f, false, false, 10}, ActiveCase{30, false, false, 10},
                                         ActiveCase{-3, false, false, 1}, ActiveCase{5, true, false, 0},
                                         ActiveCase{5, false, true, 0}));

TEST(Strand, SpacingPullsAStretchedPointBackToOneSegment) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 3; });
    // Point 1 is three units from point 0 and must come back along the same line to y = 2. Point 2
    // is then about 1.0002 from it, close enough to one segment that it must stay untouched to the
    // last bit.
    s.controlPoints[1] = {0, 4, 0};
    s.controlPoints[2] = Vector3{0.02f, 3, 0};  // one segment from where point 1 goes, within the tolerance
    const Vector3 nearlyRight = s.controlPoints[2];
    s.Refresh(true, false);
    ExpectNear(s.controlPoints[1], {0, 2, 0}, kTight);
    EXPECT_EQ(s.controlPoints[2], nearlyRight);
}

TEST(Strand, JitterMovesOnlyInThePlaneAndOnlyForTools) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 3; });
    // A depth that the jitter must preserve. It puts the point about 1.03 from its neighbours,
    // which the spacing still tolerates; otherwise the first rebuild would already move it and the
    // exact comparison would fail.
    s.controlPoints[1].z = 0.25f;
    const auto before = s.controlPoints;
    s.Refresh(true, false);
    EXPECT_EQ(s.controlPoints, before);
    s.Refresh(false, false);
    EXPECT_NE(s.controlPoints[0], before[0]);
    EXPECT_FLOAT_EQ(s.controlPoints[1].z, 0.25f);
    // A single rebuild may shift a coordinate by no more than half the frame time.
    EXPECT_LE(std::fabs(s.controlPoints[0].x - before[0].x), 0.5f * testsupport::TestScene::kFrame);
}

TEST(Strand, SamplesPastTheExtensionFoldBackIntoIt) {
    HairWorld w;
    // Point i lies at length i + 1, so the tenth and last point is at 10 and the extension covers
    // 10 to 11.
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 12; });
    ASSERT_EQ(s.nControlPointsActivated, 10);
    // The extension segment runs from point 9 on by one more segment; a position
    // restarts at each whole segment, so 11.5 lies where 10.5 does.
    ExpectNear(s.GetPositionAtLength(10.5f), {0, 10.5f, 0}, kTight);
    ExpectNear(s.GetPositionAtLength(11.5f), s.GetPositionAtLength(10.5f), kTight);
}

TEST(Strand, SamplingBetweenPointsIsLinear) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 3; });
    s.controlPoints[0] = {0, 1, 0};
    s.controlPoints[1] = {1, 1, 0};
    Vector3 p, d, n;
    // Length 1.25 is a quarter of the way from point 0 at length 1 to point 1 at length 2, hence x
    // = 0.25. Below length 1 the root itself is the start of the segment, so 0.5 lies halfway to
    // point 0.
    s.GetValuesAtLength(1.25f, p, d, n);
    ExpectNear(p, {0.25f, 1, 0}, kTight);
    ExpectNear(d, {1, 0, 0}, kTight);
    ExpectNear(n, {0, 1, 0}, kTight);
    ExpectNear(s.GetPositionAtLength(0.5f), {0, 0.5f, 0}, kTight);
}

TEST(Strand, NormalOfAnUpwardDirectionPointsLeft) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0});
    ExpectNear(s.GetDirectionAtLength(0.5f), {0, 1, 0}, kTight);
    // The normal is the direction turned a quarter to the left, (x, y) to (-y, x). The side on
    // which each ribbon vertex lies depends on this sign.
    ExpectNear(s.GetNormalAtLength(0.5f), {-1, 0, 0}, kTight);
}

TEST(Strand, ColourPastTheLastPointIsTheLastActiveEntryAndWithoutPointsTheFirst) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 3; });
    s.colorsShadow[0] = {0.1f, 0, 0, 1};
    s.colorsShadow[1] = {0.2f, 0, 0, 1};
    s.colorsShadow[2] = {0.3f, 0, 0, 1};
    // Lies beyond the three active entries and must never be read: length 7 yields entry 2, not
    // this one. Length 1.5 mixes entries 0 and 1 evenly, 0.15.
    s.colorsShadow[5] = {0.9f, 0, 0, 1};
    EXPECT_FLOAT_EQ(s.GetColorAtLength(7, GameManager::ColorType::SHADOW, false).r, 0.3f);
    EXPECT_FLOAT_EQ(s.GetColorAtLength(1.5f, GameManager::ColorType::SHADOW, false).r, 0.15f);
    s.scolorsBase[0] = {0, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(s.GetColorAtLength(0.5f, GameManager::ColorType::BASE, true).b, 0.5f);
    // Without active points there is no last entry, so the lookup must fall back to entry 0
    // instead of index -1.
    s.nControlPointsActivated = 0;
    EXPECT_FLOAT_EQ(s.GetColorAtLength(7, GameManager::ColorType::SHADOW, false).r, 0.1f);
}

TEST(Strand, AStrandFromASaveKeepsItsLook) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) {
        h.hairStyle = HairScript::HairStyle::curly;
        h.hairColor = HairScript::HairColor::pink;
        h.length = 4;
        h.phase = 0.125f;
        h.brightnessOffset = 0.5f;
    });
    EXPECT_EQ(s.hairStyle, HairScript::HairStyle::curly);
    EXPECT_EQ(s.hairColor, HairScript::HairColor::pink);
    EXPECT_FLOAT_EQ(s.length, 4);
    EXPECT_FLOAT_EQ(s.phase, 0.125f);
    EXPECT_FLOAT_EQ(s.brightnessOffset, 0.5f);
    // A loaded strand skips the short sag that a fresh one gets, so its saved shape does not move
    // on loading.
    EXPECT_FLOAT_EQ(s.gravityTimer, 0);
}

TEST(Strand, StrandsShareTheAtlasMaterial) {
    HairWorld w;
    HairScript& a = w.Strand();
    HairScript& b = w.Strand();
    // Checked first, because empty handles would compare equal to each other and let the loop
    // below pass.
    ASSERT_TRUE(w.manager->hairAtlasMaterial);
    for (HairScript* s : {&a, &b})
        for (const auto* r : {&s->baseRenderer, &s->shadowRenderer, &s->highLightRenderer, &s->solidRenderer})
            EXPECT_EQ((*r)->material, w.manager->hairAtlasMaterial);
}

}  // namespace
