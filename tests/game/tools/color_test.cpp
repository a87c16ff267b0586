// The colour brush: the target colour and blend speed it gives the strands in
// its two reaches, the progress it earns, the colour buttons' choice and the
// highlight-only mode.
#include <gtest/gtest.h>

#include "ToolWorld.h"
#include "game/core/GameState.h"
#include "game/tools/ColorHair.h"
#include "game/tools/toolSelector.h"

namespace {

using game::ColorHair;
using game::HairScript;
using Color = HairScript::HairColor;
using tooltest::ToolWorld;

// The order of the front-most strand touched, the strand's own order, and the blend speed expected
// from the two.
struct SpeedCase {
    int front, own;
    float speed;
};

class BlendSpeed : public testing::TestWithParam<SpeedCase> {};

TEST_P(BlendSpeed, FallsWithTheDistanceBehindTheFrontMostStrand) {
    EXPECT_FLOAT_EQ(ColorHair::ColoringSpeed(GetParam().front, GetParam().own), GetParam().speed);
}

// Equal orders give the full 8 and the last row, 7500 behind, still gives 3, so distant strands
// keep blending. The fall is not one straight line: 2 behind costs 0.02, but 300 behind costs 2
// and not 3.
INSTANTIATE_TEST_SUITE_P(ColorHair, BlendSpeed,
                         testing::Values(SpeedCase{7500, 7500, 8}, SpeedCase{7500, 7200, 6}, SpeedCase{301, 299, 7.98f},
                                         SpeedCase{7500, 0, 3}));

// The brush is not enabled here as the clipper is in its tests; choosing a colour through the
// selector does that.
struct BrushWorld : ToolWorld {
    ColorHair& brush = Tool<ColorHair>();
    game::toolSelector& selector = Tool<game::toolSelector>();
};

TEST(ColorHair, PaintsTheStrandsInReachWithTheChosenColour) {
    BrushWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    // Three units to the side is out of the brush's reach, so this strand must keep its black.
    HairScript& far = w.Strand({3, 2, 0}, 4);
    w.selector.SelectHairColor(9);
    ASSERT_TRUE(w.brush.IsEnabled());
    w.Hold({0, 1, 0});
    EXPECT_EQ(s.hairColor, Color::pink);
    EXPECT_FLOAT_EQ(s.coloringSpeed, ColorHair::kFrontSpeed);
    EXPECT_EQ(far.hairColor, Color::black);
    EXPECT_GT(w.brush.progress, 0);
    EXPECT_TRUE(w.brush.coloringParticle->ActiveSelf());
    w.Release();
    w.t.Step();
    EXPECT_FLOAT_EQ(w.progression->hairColorProgress, w.brush.progress);
}

TEST(ColorHair, PaintingTheSameColourAgainStillCountsAsUse) {
    BrushWorld w;
    // Blue is set before the strand starts and is the colour that button 6 stands for, so the
    // brush finds nothing to change.
    HairScript& s = w.Strand({0, 2, 0}, 4, [](HairScript& h) { h.hairColor = Color::blue; });
    w.selector.SelectHairColor(6);
    w.Hold({0, 1, 0});
    EXPECT_EQ(s.hairColor, Color::blue);
    EXPECT_FLOAT_EQ(s.coloringSpeed, 10) << "the speed is set only with a new colour";
    EXPECT_GT(w.brush.progress, 0);
}

TEST(ColorHair, StubbleTakesTheColourAtFullSpeedButEarnsNothing) {
    BrushWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4, [](HairScript& h) { h.isStubble = true; });
    w.selector.SelectHairColor(4);
    // Aims at the middle of the strand's own collider, so the press meets the stubble wherever
    // that collider lies.
    w.Hold(s.baseMC->GetTransform().TransformPoint(s.baseMC->LocalBounds().Center()));
    EXPECT_EQ(s.hairColor, Color::red);
    EXPECT_FLOAT_EQ(s.coloringSpeed, ColorHair::kFrontSpeed);
    EXPECT_EQ(w.brush.progress, 0);
}

TEST(ColorHair, AColourOutsideTheTablesIsRefusedAndTheChoiceKept) {
    BrushWorld w;
    w.selector.SelectHairColor(3);
    // One below the range, the first index past the end (9 is still a colour) and one far outside.
    // Selector and brush are both asked, since each has to refuse by itself.
    for (int bad : {-1, 10, 1000}) {
        w.selector.SelectHairColor(bad);
        w.brush.SelectColor(bad);
        EXPECT_EQ(w.brush.col, 3) << bad;
    }
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "there is no hair colour 10"));
    EXPECT_TRUE(w.brush.IsEnabled());
}

TEST(ColorHair, TheHighlightBrushKeepsItsModeAcrossColoursUntilPutAway) {
    BrushWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    w.selector.SelectColorBrush(true);
    // The mode is chosen before the colour, so this also checks that picking a colour does not
    // reset it.
    w.selector.SelectHairColor(6);
    EXPECT_TRUE(w.manager->colorOnlyHighlight);
    // Both colours are copied before painting, to be compared after the blend has had half a
    // second to show.
    const engine::Color base = s.colorsBase[1], highlight = s.colorsHighlight[1];
    w.Hold({0, 1, 0});
    w.t.StepSeconds(0.5f);
    EXPECT_EQ(s.colorsBase[1], base) << "the drawn base keeps its colour";
    EXPECT_NE(s.colorsHighlight[1], highlight) << "the highlights take the new colour";
    w.Release();
    w.selector.DeselectTool();
    w.t.Step();
    EXPECT_FALSE(w.manager->colorOnlyHighlight);
    EXPECT_FALSE(w.brush.coloringParticle->ActiveSelf());
}

TEST(ColorHair, TheStateCountsTheNewColourOnASeatedHead) {
    BrushWorld w;
    w.Seat(5);
    const auto before = game::GameState::Snapshot(w.t.scene)["strands"]["byColor"];
    // No strand has colour 9 at the start, so those counted after the stroke were painted by it.
    EXPECT_FALSE(before.contains("9"));
    w.selector.SelectHairColor(9);
    w.Stroke({-1, 3, 0}, {1, 3, 0}, 0.5f);
    const auto after = game::GameState::Snapshot(w.t.scene)["strands"]["byColor"];
    ASSERT_TRUE(after.contains("9"));
    // The stroke has to reach at least four strands; colouring a single one would not pass.
    EXPECT_GT(after["9"].get<int>(), 3);
}

}  // namespace
