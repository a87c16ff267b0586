// The two rubber-band strands a generator makes on the customer's authored events.
#include <gtest/gtest.h>

#include <cmath>

#include "GeneratorWorld.h"

using game::HairGenerator;
using game::HairScript;
using hairtest::GeneratorWorld;

namespace {

// Checks the pair of extra strands that CreateRubberBandHair hangs under a generator, apart from
// its grid. They start short and shaved, so the customer's head looks unchanged, but already carry
// the side flags and hair colour they will show later. SetRubberBandHair then lengthens the left
// one and SetRubberBandHairRight the right one, so creation has to come before either call.
// StrandOf dereferences the handle and the component unchecked, so the strand must exist.
HairScript& StrandOf(const engine::Handle<engine::SceneObject>& o) { return *o->GetComponent<HairScript>(); }

TEST(HairGeneratorPonytail, CreatesTwoHiddenPonytailStrands) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator([](HairGenerator& h) { h.hairColor = HairScript::HairColor::red; });
    g.GetTransform().SetLocalEulerAngles({0, 0, 20});
    g.CreateRubberBandHair();
    ASSERT_TRUE(g.rubberLeft && g.rubberRight);
    EXPECT_EQ(g.GetTransform().ChildCount(), 2);
    // One body covers both sides: false is the left strand, true the right, and the mirror and
    // ponytail flags below are compared with that same value.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        const auto& o = right ? g.rubberRight : g.rubberLeft;
        const HairScript& s = StrandOf(o);
        EXPECT_EQ(o->transform.Parent(), &g.GetTransform());
        EXPECT_NEAR(o->transform.LocalEulerAngles().z, 20, 1e-3f);
        EXPECT_TRUE(s.isRubberBandHair && s.isBehindCharacter && s.isShaved);
        EXPECT_FLOAT_EQ(s.length, 0.5f);
        EXPECT_EQ(s.hairColor, HairScript::HairColor::red);
        // Coloured now, so that it shows in the customer's colour once tied.
        const engine::Color red = w.manager->GetHairColor(4, game::GameManager::ColorType::BASE);
        // Strands vary a little around the customer's colour, so the three channel differences are
        // summed and held under 0.6 instead of being compared exactly.
        for (const auto* colors : {&s.colorsBase, &s.scolorsBase})
            for (const engine::Color& c : *colors)
                EXPECT_LT(std::fabs(c.r - red.r) + std::fabs(c.g - red.g) + std::fabs(c.b - red.b), 0.6f);
        EXPECT_EQ(s.mirrored, right);
        EXPECT_EQ(s.ponyTailLeft, !right);
        EXPECT_EQ(s.ponyTailRight, right);
    }
    // They are not grid strands: accessories never index them.
    EXPECT_TRUE(w.owner->generatedHair.empty());
    // Two frames let the strand start; starting must not undo the shaved state that hides it.
    w.t.Step(2);
    EXPECT_TRUE(StrandOf(g.rubberLeft).isShaved);
}

TEST(HairGeneratorPonytail, SettingAPonytailRaisesOnlyThatSide) {
    GeneratorWorld w;
    HairGenerator& g = w.Generator();
    g.SetRubberBandHair();  // nothing to raise yet
    g.SetRubberBandHairRight();
    EXPECT_EQ(g.GetTransform().ChildCount(), 0);
    g.CreateRubberBandHair();
    g.SetRubberBandHair();
    EXPECT_FLOAT_EQ(StrandOf(g.rubberLeft).length, 7.5f);
    EXPECT_FLOAT_EQ(StrandOf(g.rubberLeft).width, 1);
    // The right strand still has its creation length of 0.5, which shows that the left call did
    // not touch it.
    EXPECT_FLOAT_EQ(StrandOf(g.rubberRight).length, 0.5f);
    g.SetRubberBandHairRight();
    EXPECT_FLOAT_EQ(StrandOf(g.rubberRight).length, 7.5f);
    EXPECT_FLOAT_EQ(StrandOf(g.rubberRight).width, 1);
    EXPECT_TRUE(StrandOf(g.rubberRight).isRubberBandHair);
}

}  // namespace
