// The scissors on a seated customer: what a stroke cuts, how short, and the
// clippings that fall.
#include "game/tools/Scissor.h"

#include <gtest/gtest.h>

#include <map>

#include "ToolWorld.h"
#include "engine/MeshCollider.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameState.h"
#include "game/hair/HairPool.h"
#include "game/tools/ToolPointer.h"

namespace {

using engine::Vector3;
using game::HairScript;
using tooltest::ToolWorld;

// The length each strand should have after a cut along the line from a to b:
// the shortest cut the scissors' own rule gives at any point of the line that
// touches it (only strands that get shorter are listed).
std::map<HairScript*, float> ExpectedCuts(ToolWorld& w, Vector3 a, Vector3 b) {
    std::map<HairScript*, float> expected;
    std::vector<engine::RaycastHit> hits;
    // On the 8 unit line used below, 400 intervals put the samples 0.02 apart, with both ends
    // included.
    constexpr int kSamples = 400;
    for (int i = 0; i <= kSamples; ++i) {
        const Vector3 p = a + (b - a) * (static_cast<float>(i) / kSamples);
        // The sample goes through screen coordinates and the pointer's own hit test, so it finds
        // strands the way a real touch does.
        game::ToolPointer::HitsAt(w.t.scene, w.Screen(p), hits);
        for (const auto& hit : hits) {
            HairScript* s = game::ToolPointer::StrandOf(hit);
            if (!s) continue;
            float cut = s->GetCutSize(hit.point);
            // Scalp hair has a plain floor: a cut at 0.3 becomes 0.5.
            if (cut < 0.5f && !s->isBajusz) cut = 0.5f;
            // A moustache's floor lies above its threshold: 0.3 becomes 0.45, while 0.42 is not
            // below 0.4 and stays 0.42.
            if (cut < 0.4f && s->isBajusz) cut = 0.45f;
            // A cut has to shorten the strand. One of 0.5 touched at 0.3 gets a cut of 0.5 and is
            // left out.
            if (cut >= s->length) continue;
            // emplace stores only the first cut found for a strand; for later samples on the same
            // strand the smaller value is kept, as a stroke that cuts again can only shorten.
            auto [it, fresh] = expected.emplace(s, cut);
            if (!fresh) it->second = std::min(it->second, cut);
        }
    }
    return expected;
}

TEST(Scissor, AFastStrokeCutsEveryStrandItCrossesWithNoGapsBetweenSteps) {
    ToolWorld w;
    std::vector<HairScript*> row;
    // The 41 roots stand 0.2 apart from x = -4 to x = 4.
    for (int i = 0; i < 41; ++i) row.push_back(&w.Strand({-4 + 0.2f * static_cast<float>(i), 3, 0}, 4));
    w.Tool<game::Scissor>().SetEnabled(true);
    // Each physics step covers 1.8 units, about nine strands, so testing only the pointer's place
    // at each step would leave most of them uncut.
    w.Stroke({-4.5f, 1, 0}, {4.5f, 1, 0}, 0.1f);  // five physics steps for nine units
    // The line runs 2 below the roots, and the cut falls slightly nearer the root than the touch.
    for (HairScript* s : row) EXPECT_NEAR(s->length, 1.9f, 0.15f) << "every strand is cut where the line crossed it";
}

TEST(Scissor, AFastStrokeAcrossASeatedCustomersHeadCutsTheStrandsOnTheLine) {
    ToolWorld w;
    w.Seat(4);
    w.Tool<game::Scissor>().SetEnabled(true);
    const Vector3 from{-4, 1.6f, 0}, to{4, 1.6f, 0};
    std::map<HairScript*, float> before;
    for (HairScript* s : w.Strands()) before[s] = s->length;
    // This must run before the stroke, because it works from the lengths and places the strands
    // have now.
    const auto expected = ExpectedCuts(w, from, to);
    // Without this the checks below would pass on an empty map.
    ASSERT_GT(expected.size(), 10u) << "the line should cross a good part of the head";
    w.Stroke(from, to, 0.1f);
    // The customer moves a little while it is cut: strands that the line only grazed may slip away.
    std::size_t cut = 0;
    for (const auto& [strand, length] : expected)
        if (strand->length < before[strand]) {
            ++cut;
            EXPECT_NEAR(strand->length, length, 0.35f);
            EXPECT_TRUE(strand->isCut);
        }
    // Whole-number form of nine in ten: of 20 strands expected, at least 18 must be cut.
    EXPECT_GE(cut * 10, expected.size() * 9);
    // The snapshot counts all cut strands, so this equality also fails if one outside the expected
    // set was marked as cut.
    EXPECT_EQ(game::GameState::Snapshot(w.t.scene)["strands"]["cut"], cut) << "the state counts the cut strands";
    for (HairScript* s : w.Strands())
        if (!expected.contains(s)) {
            // For a strand that was not there before the stroke, before[s] gives 0, so a newly
            // appeared one fails here too.
            EXPECT_EQ(s->length, before[s]) << "only the strands on the line are cut";
        }
    EXPECT_TRUE(w.manager->character->GetComponent<game::CharacterScript>()->characterChangesMade);
}

TEST(Scissor, AStrandIsCutInTheStepThePointerCrossesIt) {
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    w.Tool<game::Scissor>().SetEnabled(true);
    w.Hold({0, 0.5f, 0});  // 1.5 down the strand
    EXPECT_NEAR(s.length, 1.4f, 0.1f) << "cut a little toward the root of the touched point";
    EXPECT_TRUE(s.isCut);
}

// A strand shorter than 1.5 has one control point in use: its cut size is the
// distance from the root to the touched point.
struct CutCase {
    // Used in the failure message to name the rule that was broken.
    const char* what;
    float length;
    float touchedDown;  // how far below the root the pointer touches
    bool moustache;
    float expected;
};

class ScissorCuts : public testing::TestWithParam<CutCase> {};

TEST_P(ScissorCuts, KeepTheLeastLengthOfTheirKind) {
    ToolWorld w;
    const CutCase& c = GetParam();
    HairScript& s = w.Strand({0, 2, 0}, c.length, [&](HairScript& h) { h.isBajusz = c.moustache; });
    w.Tool<game::Scissor>().SetEnabled(true);
    // The press and one more step with the button down give the scissors time to cut before the
    // length is read.
    w.Press({0, 2 - c.touchedDown, 0});
    w.t.Step();
    EXPECT_NEAR(s.length, c.expected, 0.02f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Scissor, ScissorCuts,
                         testing::Values(CutCase{"scalp hair touched at 0.3 keeps 0.5", 1.4f, 0.3f, false, 0.5f},
                                         CutCase{"scalp hair touched at 0.8 is cut there", 1.4f, 0.8f, false, 0.8f},
                                         CutCase{"a moustache keeps a cut from 0.4", 1.4f, 0.42f, true, 0.42f},
                                         CutCase{"a moustache below 0.4 keeps 0.45", 1.4f, 0.3f, true, 0.45f},
                                         CutCase{"a strand no longer than the cut stays", 0.5f, 0.3f, false, 0.5f}));

TEST(Scissor, TheCutTipFallsTumblingAndIsSwitchedOffBelowTheFloor) {
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 3.2f);
    auto& scissor = w.Tool<game::Scissor>();
    scissor.SetEnabled(true);
    w.Hold({0, 0.5f, 0});
    // What the strand lost is what the clipping must measure, whatever the exact place of the cut.
    const float cutOff = 3.2f - s.length;
    w.Release();
    ASSERT_TRUE(scissor.go);
    auto* clipping = scissor.go->GetComponent<HairScript>();
    ASSERT_NE(clipping, nullptr);
    EXPECT_TRUE(clipping->isClone);
    EXPECT_NEAR(clipping->length, cutOff, 1e-4f);
    // About 1.8 of the 3.2 comes off, leaving about 1.4.
    EXPECT_NEAR(cutOff / 3.2f, 0.56f, 0.01f);
    // The share of texture is not the share of length: the piece has 0.56 of the length but only
    // 0.4 of the texture.
    EXPECT_NEAR(clipping->remainingSize, 0.4f, 1e-4f) << "the strand keeps 0.6 of its texture, not less than half";
    EXPECT_EQ(s.remainingSize, 1);
    EXPECT_FALSE(clipping->baseMC->IsEnabled()) << "a falling tip is never cut again";
    auto* body = scissor.go->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GravityScale(), 9.82f);
    // The height is taken before the half second of falling, since the clipping keeps moving with
    // each step.
    const float startY = scissor.go->transform.Position().y;
    w.t.StepSeconds(0.5f);
    EXPECT_LT(scissor.go->transform.Position().y, startY) << "it falls";
    w.t.StepSeconds(3);
    // The clipping is switched off and not destroyed, so go can still be read here.
    EXPECT_FALSE(scissor.go->ActiveSelf()) << "below the floor it is switched off";
}

TEST(Scissor, AClippingIsNeverShorterThanPointFour) {
    ToolWorld w;
    // The drawn ribbon ends about 0.34 short of the length (the root inset).
    HairScript& s = w.Strand({0, 2, 0}, 1.45f);
    auto& scissor = w.Tool<game::Scissor>();
    scissor.SetEnabled(true);
    // A touch 1.08 below the root leaves roughly 0.37 of the 1.45 to fall, just under the least
    // length of a clipping.
    w.Hold({0, 2 - 1.08f, 0});
    ASSERT_LT(s.length, 1.45f);
    // This shows that the piece cut off really is shorter than 0.4; otherwise the next check would
    // prove nothing about the minimum.
    EXPECT_LT(1.45f - s.length, 0.4f);
    EXPECT_FLOAT_EQ(scissor.go->GetComponent<HairScript>()->length, 0.4f);
}

TEST(Scissor, WithNoSpareStrandsTheCutStillHappensAndSaysSo) {
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    // Without this reference the pool has nothing to give for a clipping. It is cleared before the
    // cut, so the first clipping asked for already fails.
    game::HairPool::Instance()->refHair = nullptr;
    w.Tool<game::Scissor>().SetEnabled(true);
    w.Hold({0, 0.5f, 0});
    // The strand is shortened all the same: a clipping that cannot be made must not undo or
    // prevent the cut.
    EXPECT_LT(s.length, 2);
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "no spare strand for a clipping"));
}

TEST(Scissor, PutAwayInTheMiddleOfAStrokeItFallsSilent) {
    ToolWorld w;
    w.Strand({0, 2, 0}, 4);
    auto& scissor = w.Tool<game::Scissor>();
    scissor.SetEnabled(true);
    w.Hold({0, 0.5f, 0});
    auto* source = w.manager->GetComponent<engine::AudioSource>();
    // There has to be a clip playing now, or its absence after the tool is put away would say
    // nothing. No release is sent in this test, so the silence must come from putting the tool
    // away.
    ASSERT_TRUE(source->Clip()) << "cutting sounds";
    w.manager->PutToolsAway();
    EXPECT_FALSE(scissor.IsEnabled());
    EXPECT_FALSE(source->Clip());
}

}  // namespace
