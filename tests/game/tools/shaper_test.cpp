// The irons, the braiders and the rubber band: which strands they shape, the
// fields they write, the progress they earn, and that shaping the same strand
// pass after pass never moves, grows or shrinks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ToolWorld.h"
#include "engine/Material.h"
#include "game/hair/HairLayer.h"
#include "game/tools/BraidedHair.h"
#include "game/tools/CurlHair.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/Rubber.h"
#include "game/tools/StraightHair.h"
#include "game/tools/WavyHair.h"

namespace {

using engine::Vector3;
using game::HairScript;
using Style = HairScript::HairStyle;
using tooltest::ToolWorld;

// One shaping tool with the style and width it should give. The last member points to the
// ProgressionSystem total that should follow the tool's progress; both braiders share one.
struct ShapeCase {
    const char* name;
    Style style;
    float width;
    float game::ProgressionSystem::*field;
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

// Picks the case's tool up as its tool-bar button would (the braiders by their buttons).
game::SalonTool& PickUp(ToolWorld& w, const std::string& name) {
    auto& braider = w.Tool<game::BraidedHair>();
    auto* current = w.root->GetComponent<game::CurrentTool>();
    if (name == "braider1" || name == "braider2") {
        // Both braiders are one component, and the selected button decides which braid it makes.
        // The selection is therefore written before the component is enabled.
        current->currentSelectedTool = (name == "braider1" ? braider.hairbraider1 : braider.hairbraider2).Get();
        braider.SetEnabled(true);
        return braider;
    }
    // The straightener is the default: each name other than "curl", "wavy" and the two braiders
    // ends up here.
    game::StyleIron* tool = &w.Tool<game::StraightHair>();
    if (name == "curl") tool = &w.Tool<game::CurlHair>();
    if (name == "wavy") tool = &w.Tool<game::WavyHair>();
    tool->SetEnabled(true);
    return *tool;
}

TEST_P(Shapes, ATouchGivesTheStrandTheToolsShapeAndEarns) {
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4, [](HairScript& h) {
        // Marked as cut beforehand, so the check below shows that shaping clears the mark.
        h.isCut = true;
        // The strand must start in a style other than the expected one, or the test would pass
        // without any shaping. It starts wavy, except for the wavy iron, where it starts curly.
        h.hairStyle = Style::wavy == GetParam().style ? Style::curly : Style::wavy;
    });
    // A bystander 3 units to the right, which has to keep its straight style and its width of 0.5.
    HairScript& aside = w.Strand({3, 2, 0}, 4);
    game::SalonTool& tool = PickUp(w, GetParam().name);
    w.Hold({0, 1, 0});
    EXPECT_EQ(s.hairStyle, GetParam().style);
    EXPECT_FLOAT_EQ(s.width, GetParam().width);
    EXPECT_FALSE(s.isCut);
    EXPECT_EQ(aside.hairStyle, Style::straight) << "only the strands under the pointer";
    EXPECT_FLOAT_EQ(aside.width, 0.5f);
    EXPECT_GT(tool.progress, 0);
    w.Release();
    w.t.Step();
    // The total is compared only after the release and one more step, when the tool's progress no
    // longer changes.
    EXPECT_FLOAT_EQ(w.progression->*GetParam().field, tool.progress);
}

INSTANTIATE_TEST_SUITE_P(
    Shapers, Shapes,
    testing::Values(ShapeCase{"curl", Style::curly, 0.9f, &game::ProgressionSystem::curlyHairProgress},
                    ShapeCase{"wavy", Style::wavy, 1, &game::ProgressionSystem::wavyHairProgress},
                    ShapeCase{"straight", Style::straight, 0.5f, &game::ProgressionSystem::straightHairProgress},
                    ShapeCase{"braider1", Style::braided, 0.9f, &game::ProgressionSystem::braidedHairProgress},
                    ShapeCase{"braider2", Style::braided2, 0.9f, &game::ProgressionSystem::braidedHairProgress}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shapers, StubbleShavedAndFallingClippingsOnlyFeelTheTouch) {
    ToolWorld w;
    // The strand is a full 4 long although marked as stubble, so the pointer surely meets it and
    // only the mark can keep it from being shaped.
    HairScript& stubble = w.Strand({-1, 2, 0}, 4, [](HairScript& h) { h.isStubble = true; });
    auto& curl = w.Tool<game::CurlHair>();
    curl.SetEnabled(true);
    w.Hold({-1, 1, 0});
    EXPECT_EQ(stubble.hairStyle, Style::straight);
    EXPECT_FLOAT_EQ(stubble.width, 0.5f);
    // refreshMade stays false when the touch shaped nothing, which goes together with the missing
    // progress below.
    EXPECT_FALSE(curl.refreshMade);
    EXPECT_EQ(curl.progress, 0) << "nothing shaped, nothing earned";
    w.Release();

    HairScript& clipping = w.Strand({2, 2, 0}, 4, [](HairScript& h) { h.isClone = true; });
    w.Hold({2, 1, 0});
    EXPECT_EQ(clipping.hairStyle, Style::straight) << "a falling clipping is nobody's hair";
    // The same tool was used on both strands, so a zero here covers the stubble and the clipping
    // together.
    EXPECT_EQ(curl.progress, 0);
}

TEST(Shapers, AStrandAlreadyCurlyIsCurledAgainAndCountsAsUse) {
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4, [](HairScript& h) { h.hairStyle = Style::curly; });
    auto& curl = w.Tool<game::CurlHair>();
    curl.SetEnabled(true);
    w.Hold({0, 1, 0});
    EXPECT_EQ(s.hairStyle, Style::curly);
    // Use is counted by touching a strand that may be shaped, not by a change of its style: here
    // the style is the same before and after.
    EXPECT_TRUE(curl.refreshMade);
    EXPECT_GT(curl.progress, 0);
}

TEST(Shapers, TheStraightenerLogsItsTouchAndTheIronsSteamWhileHeld) {
    ToolWorld w;
    w.Strand({0, 2, 0}, 4);
    auto& iron = w.Tool<game::StraightHair>();
    iron.SetEnabled(true);
    w.Hold({0, 1, 0});
    EXPECT_TRUE(w.t.log.Contains("hairhit: True"));
    EXPECT_TRUE(iron.moduleEnabled);
    ASSERT_TRUE(iron.ps);
    EXPECT_TRUE(iron.ps->IsPlaying());
    EXPECT_FLOAT_EQ(iron.ps->rateOverTime, game::StyleIron::kSteamRate);
    w.Release();
    // The release ends the tool's work at once, while the steam is only checked after the iron has
    // been switched off and a step has run.
    EXPECT_FALSE(iron.moduleEnabled);
    iron.SetEnabled(false);
    w.t.Step();
    // The question is whether new steam comes out; whether steam already in the air has gone is
    // left open.
    EXPECT_FALSE(iron.ps->IsEmitting()) << "with no iron in hand the steam stops";
}

TEST(Shapers, TheSecondBraiderMakesItsSoundOnlyForAStrandThatChangesKind) {
    ToolWorld w;
    HairScript& same = w.Strand({-1, 2, 0}, 4, [](HairScript& h) { h.hairStyle = Style::braided2; });
    HairScript& other = w.Strand({2, 2, 0}, 4, [](HairScript& h) { h.hairStyle = Style::braided; });
    // The cast holds because PickUp returns the BraidedHair component for this name.
    auto& braider = static_cast<game::BraidedHair&>(PickUp(w, "braider2"));
    w.Hold({-1, 1, 0});
    EXPECT_EQ(same.hairStyle, Style::braided2);
    // The field holds the time until which the sound lasts, and a negative value means no sound
    // was started. The unchanged strand has to be touched first, since the second touch sets this
    // time.
    EXPECT_LT(braider.twistSoundUntil, 0) << "already braided2: no braiding sound";
    w.Release();
    w.Hold({2, 1, 0});
    EXPECT_EQ(other.hairStyle, Style::braided2);
    EXPECT_GT(braider.twistSoundUntil, static_cast<float>(w.t.scene.time.time)) << "a braid of the other kind twists";
}

TEST(Shapers, ShapingOneStrandHundredsOfTimesNeverMovesGrowsOrShrinksIt) {
    ToolWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 6);
    // The number of points in use and the tip are noted before the first pass, as the state that
    // all later passes must keep.
    const int active = s.ActiveCount();
    const Vector3 tip = s.controlPoints[active - 1];
    auto& curl = w.Tool<game::CurlHair>();
    auto& straight = w.Tool<game::StraightHair>();
    // Even passes curl and odd ones straighten, so each pass changes the style and the last, 299,
    // leaves the strand straight. Many passes bring out small errors: a growth of only 0.1 percent
    // a pass would take the length from 6 to about 8.1.
    for (int pass = 0; pass < 300; ++pass) {
        // The cast gives both branches a common type; without it the two irons could not stand in
        // one conditional expression.
        game::StyleIron& iron = pass % 2 ? static_cast<game::StyleIron&>(straight) : curl;
        iron.SetEnabled(true);
        w.Hold({0, 0.5f, 0});
        w.Release();
        // Each iron is switched off before the other is switched on, so there are never two in use
        // on the strand.
        iron.SetEnabled(false);
    }
    w.t.Step(4);
    EXPECT_EQ(s.ActiveCount(), active);
    EXPECT_FLOAT_EQ(s.length, 6);
    // Each gap between neighbouring points may differ by 15 percent from the segment length. This
    // catches points that bunch up or spread while the length field itself still reads 6.
    const float segment = s.SegmentLength();
    for (int i = 1; i < active; ++i)
        EXPECT_NEAR(engine::Vector3::Distance(s.controlPoints[i], s.controlPoints[i - 1]), segment, 0.15f * segment)
            << "point " << i;
    EXPECT_LT(engine::Vector3::Distance(s.controlPoints[active - 1], tip), 0.5f) << "the tip stays where it hung";
}

TEST(Rubber, OnlyAHiddenPonytailStrandIsTiedBackToAFullPonytail) {
    ToolWorld w;
    // This strand is a ponytail but not stubble, and the next is stubble but not a ponytail. Each
    // has one of the two marks of a hidden ponytail, and neither may be tied on that alone.
    HairScript& shown = w.Strand({-1, 2, 0}, 4, [](HairScript& h) { h.isRubberBandHair = true; });
    HairScript& ordinary = w.Strand({2, 2, 0}, 4, [](HairScript& h) { h.isStubble = true; });
    auto& rubber = w.Tool<game::Rubber>();
    rubber.SetEnabled(true);
    w.Hold({-1, 1, 0});
    w.Release();
    EXPECT_FLOAT_EQ(shown.length, 4) << "a ponytail strand that shows is left alone";
    w.Hold({2, 1, 0});
    w.Release();
    EXPECT_TRUE(ordinary.isStubble) << "stubble that is no ponytail is left alone";

    // This one has both marks and is the only strand here that should change. It stands away from
    // the first two, so the touch does not reach them.
    HairScript& hidden = w.Strand({0.5f, 3, 0}, 4, [](HairScript& h) {
        h.isRubberBandHair = true;
        h.ponyTailLeft = true;
        h.isStubble = true;
    });
    // A hidden strand keeps only a stub at its root: touch its middle.
    w.Hold(hidden.baseMC->GetTransform().TransformPoint(hidden.baseMC->LocalBounds().Center()));
    // Tying has to clear the hidden state as well as set length, width and style, or the strand
    // would still count as stubble.
    EXPECT_FALSE(hidden.isStubble);
    EXPECT_FALSE(hidden.isShaved);
    EXPECT_FLOAT_EQ(hidden.length, game::Rubber::kPonytailLength);
    EXPECT_FLOAT_EQ(hidden.width, game::Rubber::kPonytailWidth);
    EXPECT_EQ(hidden.hairStyle, Style::rubberBand);
    EXPECT_TRUE(w.t.log.Contains("PONYTAIL LEFT FOUND"));
    EXPECT_EQ(rubber.progress, 0) << "the rubber band pays nothing";
}

// Customer 1 wears ponytail strands: the rubber band over where they wait
// hidden ties both. Returns them, tied.
std::vector<HairScript*> TieTheFirstCustomersPonytails(ToolWorld& w) {
    std::vector<HairScript*> ponytails;
    for (HairScript* s : w.t.scene.FindObjectsOfType<HairScript>())
        if (s->isRubberBandHair) ponytails.push_back(s);
    // gtest's ASSERT macros cannot be used in a function that returns a value, so a wrong count is
    // only recorded here and the callers assert it again.
    EXPECT_EQ(ponytails.size(), 2u);
    // The hold below reads the first element, so an empty list has to leave early.
    if (ponytails.empty()) return ponytails;
    w.Tool<game::Rubber>().SetEnabled(true);
    // One hold just above the first strand's root has to tie both of them.
    w.Hold(ponytails[0]->GetTransform().Position() + Vector3{0, 0.25f, 0});
    w.Release();
    // A few steps run after the release, so that callers measure the ponytails after the scene has
    // updated.
    w.t.Step(4);
    return ponytails;
}

TEST(Rubber, ACustomersPonytailsAreTiedBesideItsCrownAndHangToTheirSides) {
    ToolWorld w;
    game::CharacterScript& customer = w.Seat(1);
    // Cleared by hand after seating, so the check at the end shows that tying ponytails does not
    // count as a change to the customer.
    customer.characterChangesMade = false;
    const std::vector<HairScript*> ponytails = TieTheFirstCustomersPonytails(w);
    ASSERT_EQ(ponytails.size(), 2u);
    // The head sways a little while it sits: the crown as it is now, give or take.
    const Vector3 crown = customer.accessorySlotHair->transform.Position();
    for (HairScript* s : ponytails) {
        EXPECT_FALSE(s->isShaved);
        // Left is toward smaller x: a left ponytail's root belongs at the crown's x minus
        // kSideOffset, a right one's at plus kSideOffset.
        const float side = s->ponyTailLeft ? -1.0f : 1.0f;
        EXPECT_NEAR(s->GetTransform().Position().x, crown.x + side * game::Rubber::kSideOffset, 0.05f);
        EXPECT_NEAR(s->GetTransform().Position().y, crown.y - game::Rubber::kDownOffset, 0.05f);
        // Control points are in the strand's own space and must be brought into world space before
        // they can be compared with the crown.
        const Vector3 tip = s->GetTransform().TransformPoint(s->controlPoints[s->ActiveCount() - 1]);
        EXPECT_LT(tip.y, crown.y - 2) << "a ponytail hangs down";
        // Both sides are booleans, so this fails for a left ponytail hanging right as well as for
        // a right one hanging left.
        EXPECT_EQ(tip.x < crown.x, s->ponyTailLeft) << "each to its own side";
    }
    EXPECT_FALSE(customer.characterChangesMade);
}

// What a child sees of a tied ponytail: every layer drawn, among the back hair,
// as hair from the atlas (not one texel of it) in the customer's hair colour.
TEST(Rubber, ATiedPonytailShowsAsHairInTheCustomersColour) {
    ToolWorld w;
    w.Seat(1);
    const std::vector<HairScript*> ponytails = TieTheFirstCustomersPonytails(w);
    ASSERT_EQ(ponytails.size(), 2u);
    const engine::Texture& atlas = *w.manager->hairAtlas;
    // The limits start reversed, so the first back strand found replaces both. If there were none
    // they would stay reversed, and the order checks below would fail instead of passing
    // unnoticed.
    int backFirst = std::numeric_limits<int>::max(), backLast = std::numeric_limits<int>::min();
    for (HairScript* s : w.Strands())
        if (s->isBehindCharacter) {
            backFirst = std::min(backFirst, s->baseRenderer->sortingOrder);
            backLast = std::max(backLast, s->baseRenderer->sortingOrder);
        }
    for (HairScript* s : ponytails) {
        // Adds the side, and further down the layer, to each failure message, since the same
        // checks run for every ponytail and layer.
        SCOPED_TRACE(s->ponyTailLeft ? "left" : "right");
        EXPECT_TRUE(s->GetObject().ActiveInHierarchy());
        EXPECT_EQ(s->hairBase->layer, engine::Layers::Default);
        const engine::Color hair =
            w.manager->GetHairColor(static_cast<int>(s->hairColor), game::GameManager::ColorType::BASE);
        for (game::HairLayer layer : game::kHairLayers) {
            SCOPED_TRACE(static_cast<int>(layer));
            const HairScript::LayerParts parts = s->Layer(layer);
            // All that is dereferenced below is checked here first, so a missing part fails the
            // test instead of crashing it.
            ASSERT_TRUE(parts.renderer && parts.filter && parts.filter->mesh);
            EXPECT_TRUE(parts.renderer->IsEnabled());
            EXPECT_TRUE(parts.renderer->material && parts.renderer->material->MainTexture());
            // The ponytail need not lie strictly between the back strands, but its draw order must
            // be within 1000 of their range.
            EXPECT_GE(parts.renderer->sortingOrder, backFirst - 1000);
            EXPECT_LE(parts.renderer->sortingOrder, backLast + 1000);
            const engine::Mesh& mesh = *parts.filter->mesh;
            ASSERT_FALSE(mesh.Triangles().empty());
            // There must be one colour for each vertex, or the colour check at the end would miss
            // some of them.
            ASSERT_EQ(mesh.Colors().size(), mesh.UV().size());
            // Down the middle of the ribbon the base layer reads solid hair, along a whole row.
            const std::size_t pairs = mesh.UV().size() / 2;
            float first = 1, last = 0;
            int solid = 0;
            // Vertices come in pairs across the ribbon, and the average of a pair lies on its
            // middle line. The first and last pairs are skipped. Writing pair + 1 < pairs avoids
            // the wrap-around that pairs - 1 would give for an unsigned zero.
            for (std::size_t pair = 1; pair + 1 < pairs; ++pair) {
                const engine::Vector2 uv = (mesh.UV()[2 * pair] + mesh.UV()[2 * pair + 1]) * 0.5f;
                first = std::min(first, uv.x);
                last = std::max(last, uv.x);
                // A texture coordinate of exactly 1 would give a column one past the last, so the
                // index is held to Width - 1, and the row likewise.
                const int x = std::min(atlas.Width() - 1, static_cast<int>(uv.x * static_cast<float>(atlas.Width())));
                const int y = std::min(atlas.Height() - 1, static_cast<int>(uv.y * static_cast<float>(atlas.Height())));
                if (atlas.GetPixel(x, y).a > 128) ++solid;
            }
            // A ribbon that read a single texel over and over would give a difference of 0 here.
            EXPECT_GT(last - first, 0.3f) << "the texture runs along the ponytail";
            if (layer == game::HairLayer::Base) {
                // With 10 pairs the loop looks at pairs 1 to 8, so all 8 samples must be solid.
                // The other layers are not held to this and may have gaps.
                EXPECT_EQ(solid, static_cast<int>(pairs) - 2);
            }
            // Every layer is compared with the base colour, so the limit is wide: 0.1 off in each
            // channel adds up to 0.3 and passes, 0.25 in each gives 0.75 and fails. The alpha must
            // be exactly 1.
            int offColour = 0;
            for (const engine::Color& c : mesh.Colors())
                if (c.a != 1 || std::fabs(c.r - hair.r) + std::fabs(c.g - hair.g) + std::fabs(c.b - hair.b) > 0.6f)
                    ++offColour;
            EXPECT_EQ(offColour, 0) << "of " << mesh.Colors().size() << " vertices";
        }
    }
}

}  // namespace
