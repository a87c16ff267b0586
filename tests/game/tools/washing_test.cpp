// The shampoo, the shaving cream and the shower: foam that piles up a frame at
// a time but never without bound and stays on the head, cream that the razor
// shaves through, water that pushes and wets only what is below it after its
// delay, rinses the foam, and a head that flies home when let go.
#include <gtest/gtest.h>

#include "ToolStrands.h"
#include "game/core/GameState.h"
#include "game/tools/Bubbles.h"
#include "game/tools/Razor.h"
#include "game/tools/ShavingCream.h"
#include "game/tools/Shower.h"
#include "game/tools/toolSelector.h"

namespace {

using engine::Vector3;
using game::HairScript;
using tooltest::ToolWorld;

// Presses a washing tool on a seated customer for a set time, then judges it by the particles on
// the customer's own emitters, the tool's progress and sound, and the tips of nearby strands. Foam
// and cream are counted on the customer rather than the tool, so the counts can be followed after
// the tool is released and while the razor or the shower takes them away. A missing emitter counts
// as -1, which keeps it apart from an emitter that is merely empty.
int Particles(const engine::Handle<engine::SceneObject>& emitter) {
    return emitter ? emitter->GetComponent<engine::ParticleSystem>()->ParticleCount() : -1;
}

TEST(Bubbles, FoamPilesUpAFrameAtATimeOverHairStaysOnTheHeadAndIsCapped) {
    ToolWorld w;
    game::CharacterScript& customer = w.Seat(4);
    auto& shampoo = w.Tool<game::Bubbles>();
    shampoo.SetEnabled(true);
    w.Press(tooltest::PointOnHair(w, false));
    // About one bubble a frame: the press and 29 steps should leave between 28 and 32.
    w.t.Step(29);
    EXPECT_NEAR(Particles(customer.bubbles), 30, 2);
    // Some 30 spraying frames give half of the progress, so one frame is worth about 1/60.
    EXPECT_NEAR(shampoo.progress, 0.5f, 0.04f) << "every spraying frame is work";
    EXPECT_EQ(shampoo.Source()->Clip(), shampoo.sound);
    EXPECT_TRUE(shampoo.Source()->IsPlaying());
    // Held for long: the foam stops at its cap instead of piling up.
    w.t.StepSeconds(6);
    // Exact, unlike the count above: the foam must reach the cap and hold there, neither passing
    // it nor thinning out.
    EXPECT_EQ(Particles(customer.bubbles), game::ParticleSpray::kMaxSprayParticles);
    w.Release();
    EXPECT_FALSE(shampoo.moduleEnabled);
    EXPECT_EQ(shampoo.Source()->Clip(), nullptr) << "the loop stops with the spray";
    // Five more seconds with the spray off must not cost a single bubble.
    w.t.StepSeconds(5);
    EXPECT_EQ(Particles(customer.bubbles), game::ParticleSpray::kMaxSprayParticles) << "foam stays until it bursts";
    const nlohmann::json state = game::GameState::Snapshot(w.t.scene);
    EXPECT_EQ(state["foam"]["bubbles"], game::ParticleSpray::kMaxSprayParticles);
    EXPECT_EQ(state["foam"]["shavingCream"], 0);
    EXPECT_EQ(state["particles"]["byEmitter"]["bubbles"], game::ParticleSpray::kMaxSprayParticles);
    // Only a lower bound, because the total may include particles from other emitters.
    EXPECT_GE(state["particles"]["total"], game::ParticleSpray::kMaxSprayParticles);
}

TEST(Bubbles, NothingIsSprayedOrEarnedOffTheHair) {
    ToolWorld w;
    game::CharacterScript& customer = w.Seat(4);
    auto& shampoo = w.Tool<game::Bubbles>();
    shampoo.SetEnabled(true);
    w.Press({7.5f, -3.5f, 0});
    w.t.Step(20);
    // Zero and not -1: the emitter is there but has received nothing.
    EXPECT_EQ(Particles(customer.bubbles), 0);
    EXPECT_EQ(shampoo.progress, 0);
    w.Release();
}

TEST(ShavingCream, CoversTheBeardWithItsDelayedLoopAndTheRazorShavesThroughIt) {
    ToolWorld w;
    game::CharacterScript& customer = w.Seat(4);
    auto& cream = w.Tool<game::ShavingCream>();
    cream.SetEnabled(true);
    const Vector3 chin = tooltest::PointOnHair(w, true);
    w.Press(chin);
    w.t.Step(29);
    // Kept as the baseline for the checks below, since the exact number may vary by a few dabs.
    const int dabs = Particles(customer.shavingCream);
    EXPECT_NEAR(dabs, 30, 2);
    EXPECT_TRUE(cream.soundPlaying);
    EXPECT_EQ(cream.Source()->Clip(), cream.loopSound);
    EXPECT_GT(cream.progress, 0.4f);
    w.Release();
    EXPECT_FALSE(cream.soundPlaying);
    EXPECT_EQ(cream.Source()->Clip(), nullptr);
    w.t.StepSeconds(2);
    EXPECT_EQ(Particles(customer.shavingCream), dabs) << "the cream stays on the face";

    // The cream is put away before the razor comes out, so the second press at the chin cannot add
    // new dabs to the count.
    cream.SetEnabled(false);
    w.Tool<game::Razor>().SetEnabled(true);
    w.Press(chin);
    w.t.StepSeconds(0.5f);
    w.Release();
    // With 30 dabs, fewer than 15 may remain after half a second of shaving on the spot where they
    // were sprayed.
    EXPECT_LT(Particles(customer.shavingCream), dabs / 2) << "the blade clears the cream it passes";
}

// The base class is built before the members, so Tool can already be called in the initializer of
// shower. The constructor body runs last and picks the shower up.
struct ShowerWorld : ToolWorld {
    game::Shower& shower = Tool<game::Shower>();
    ShowerWorld() { Tool<game::toolSelector>().SelectShower(); }
};

TEST(Shower, AShortPressNeitherPushesNorWets) {
    ShowerWorld w;
    HairScript& below = tooltest::Sideways(w, {0, -1, 0});
    const Vector3 tip = tooltest::Tip(below);
    w.Press({1, 1, 0});
    // Half a second is shorter than the water's delay; the next test holds for 1.5 seconds and
    // does see a push.
    w.t.StepSeconds(0.5f);
    w.Release();
    // Two further frames would reveal a push that arrived only after the release.
    w.t.Step(2);
    EXPECT_NEAR(tooltest::Tip(below).y, tip.y, 1e-3f);
}

// Seen from the press at (1, 1), the first strand is placed 1 across and 2 down, the second 4
// across at the same height, and the third 2 up. Only the first meets both conditions, so only its
// tip may drop.
TEST(Shower, TheWaterPushesDownOnlyTheStrandsBelowTheHeadAndNearIt) {
    ShowerWorld w;
    HairScript& below = tooltest::Sideways(w, {0, -1, 0});
    HairScript& aside = tooltest::Sideways(w, {5, -1, 0});
    HairScript& above = tooltest::Sideways(w, {0, 3, 0});
    const float belowY = tooltest::Tip(below).y, asideY = tooltest::Tip(aside).y, aboveY = tooltest::Tip(above).y;
    w.Press({1, 1, 0});
    w.t.StepSeconds(1.5f);
    EXPECT_TRUE(w.shower.isPlaying);
    EXPECT_LT(tooltest::Tip(below).y, belowY - 0.5f);
    EXPECT_NEAR(tooltest::Tip(aside).y, asideY, 1e-3f);
    EXPECT_NEAR(tooltest::Tip(above).y, aboveY, 1e-3f);
    EXPECT_GT(w.shower.progress, 0.5f);
    // Fatal, because the next two checks read through psShower.
    ASSERT_TRUE(w.shower.psShower);
    EXPECT_GT(w.shower.psShower->ParticleCount(), 0) << "the water runs";
    EXPECT_LE(w.shower.psShower->ParticleCount(), w.shower.psShower->maxParticles);
    w.Release();
}

TEST(Shower, TheHeadStaysAboveMaxDragAndFliesHomeWhenLetGoThenPutsItselfAway) {
    ShowerWorld w;
    w.Press({-5, -4, 0});
    w.t.Step(3);
    const Vector3 held = w.shower.showerHead->transform.Position();
    // The press at y = -4 lies below the limit, so the head is held at -2 instead of following it
    // down.
    EXPECT_FLOAT_EQ(held.y, -2);
    EXPECT_FLOAT_EQ(held.z, 0);
    w.Release();
    EXPECT_TRUE(w.shower.IsEnabled()) << "it stays in hand while it flies back";
    EXPECT_FALSE(w.shower.isPlaying);
    EXPECT_NE(w.shower.Source()->Clip(), w.shower.sound) << "the water loop stops when let go";
    const Vector3 home = w.shower.showerOriginalPos->transform.Position();
    // The division drops the last partial step, so one extra frame covers it and one is spare: a
    // way of 10.5 steps gives 10 + 2 = 12 frames.
    const int frames = static_cast<int>(Vector3::Distance(held, home) / game::Shower::kReturnStep) + 2;
    w.t.Step(frames);
    EXPECT_FALSE(w.shower.IsEnabled());
    EXPECT_FALSE(w.shower.showerHead->ActiveSelf());
    EXPECT_EQ(w.shower.showerHead->transform.Position(), home);
}

TEST(Shower, RinsesTheFoamOffTheHead) {
    ToolWorld w;
    game::CharacterScript& customer = w.Seat(4);
    auto& shampoo = w.Tool<game::Bubbles>();
    shampoo.SetEnabled(true);
    const Vector3 hair = tooltest::PointOnHair(w, false);
    w.Press(hair);
    w.t.StepSeconds(1);
    w.Release();
    const int foam = Particles(customer.bubbles);
    // Makes sure there is enough foam for the quarter below to mean something: from 60 bubbles,
    // fewer than 15 may stay.
    ASSERT_GT(foam, 40);
    w.Tool<game::toolSelector>().SelectShower();
    // Held 1.5 above the foamed spot, since the water reaches only what is below it, and for long
    // enough to outlast the delay.
    w.Press(hair + Vector3{0, 1.5f, 0});
    w.t.StepSeconds(1.5f);
    w.Release();
    EXPECT_LT(Particles(customer.bubbles), foam / 4);
}

TEST(Shower, PuttingItAwayStopsTheWaterAndSendsTheHeadHome) {
    ShowerWorld w;
    w.Press({-3, 2, 0});
    w.t.Step(10);
    // Deselected while the button is still down. The test steps no frames before its checks, so
    // the head must be home at once rather than flying back as it does when let go.
    w.Tool<game::toolSelector>().DeselectTool();
    EXPECT_FALSE(w.shower.IsEnabled());
    EXPECT_FALSE(w.shower.isPlaying);
    EXPECT_FALSE(w.shower.psShower->IsEmitting());
    EXPECT_EQ(w.shower.showerHead->transform.Position(), w.shower.showerOriginalPos->transform.Position());
    EXPECT_EQ(w.shower.Source()->Clip(), nullptr);
    w.Release();
}

}  // namespace
