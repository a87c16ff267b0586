// Colour painting while the colouring tool is on: only points near the paint
// cloud blend, highlight-only mode paints only the highlights, stubble takes
// its colour at once.
#include <gtest/gtest.h>

#include "HairWorld.h"
#include "game/hair/HairColoringTool.h"

using game::GameManager;
using game::HairScript;
using hairtest::HairWorld;
using hairtest::MeshOf;

namespace {

// Paints strands by calling Refresh while the colouring tool is enabled, then compares the
// strand's colour arrays with what they held before. PaintWorld adds the tool and its cloud object
// to the shared hair world; a test builds a strand, places the cloud, enables the tool and only
// then refreshes. GreyStrand gives strands whose six colour sets start as one grey, so a changed
// entry shows where paint arrived.
struct PaintWorld : HairWorld {
    game::HairColoringTool* tool = nullptr;
    engine::SceneObject* cloud = nullptr;
    PaintWorld() {
        tool = &tools->AddComponent<game::HairColoringTool>();
        cloud = &t.scene.CreateObject("cloud");
        tool->coloringParticle = *cloud;
        // Starts disabled, so loading a strand cannot paint it before the cloud is placed; the
        // test of the disabled tool relies on this too.
        tool->SetEnabled(false);
    }
};

// Compared exactly, so an entry that was not painted must still hold these very values.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

HairScript& GreyStrand(PaintWorld& w, engine::Vector3 root) {
    return w.LoadedStrand(root, [](HairScript& h) {
        h.length = 3;
        h.hairColor = HairScript::HairColor::blue;
        h.brightnessOffset = 0;
        for (auto* set : {&h.colorsBase, &h.colorsShadow, &h.colorsHighlight, &h.scolorsBase, &h.scolorsShadow,
                          &h.scolorsHighlight})
            set->assign(10, kGrey);
    });
}

TEST(StrandPaint, BlendsOnlyThePointsNearTheCloud) {
    PaintWorld w;
    HairScript& s = GreyStrand(w, {0, 1, 0});
    // Control points are local to the strand and the cloud is placed in world space, hence
    // TransformPoint. The 5 units of z would put the cloud out of reach if depth counted.
    w.cloud->transform.SetPosition(s.GetTransform().TransformPoint(s.controlPoints[0]) + engine::Vector3{0, 0, 5});
    w.tool->SetEnabled(true);
    s.Refresh(true, false);
    const engine::Color blue = w.manager->GetHairColor(6, GameManager::ColorType::BASE);
    EXPECT_NE(s.colorsBase[0], kGrey) << "the point under the cloud (its depth does not count)";
    // Blending may stop part of the way, so the test asks for a blue channel nearer to the target,
    // not equal to it.
    EXPECT_LT(std::fabs(s.colorsBase[0].b - blue.b), std::fabs(kGrey.b - blue.b));
    EXPECT_EQ(s.colorsBase[2], kGrey) << "two segments away is out of reach";
    EXPECT_NE(s.scolorsBase[0], kGrey) << "the secondary set is painted alike";
    EXPECT_EQ(MeshOf(s.baseMF).Colors()[2], s.colorsBase[0]) << "painted colours go to the mesh";
}

TEST(StrandPaint, NothingIsPaintedWhileTheToolIsOff) {
    PaintWorld w;
    HairScript& s = GreyStrand(w, {0, 1, 0});
    w.cloud->transform.SetPosition(s.GetTransform().TransformPoint(s.controlPoints[0]));
    s.Refresh(true, false);
    EXPECT_EQ(s.colorsBase[0], kGrey);
}

TEST(StrandPaint, HighlightOnlyModeRecoloursOnlyTheHighlights) {
    PaintWorld w;
    HairScript& s = GreyStrand(w, {0, 1, 0});
    // Right on the first point, so base and shadow stay grey because of the mode and not because
    // of distance.
    w.cloud->transform.SetPosition(s.GetTransform().TransformPoint(s.controlPoints[0]));
    w.manager->ColorOnlyHighlight(true);
    w.tool->SetEnabled(true);
    s.Refresh(true, false);
    EXPECT_EQ(s.colorsBase[0], kGrey);
    EXPECT_EQ(s.colorsShadow[0], kGrey);
    EXPECT_NE(s.colorsHighlight[0], kGrey) << "the drawn highlights show the new colour";
    EXPECT_NE(s.scolorsHighlight[0], kGrey);
}

TEST(StrandPaint, StubbleTakesItsColourAtOnce) {
    PaintWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) {
        h.isStubble = true;
        h.hairColor = HairScript::HairColor::red;
        // With no offset, the result can be compared directly with the palette's red.
        h.brightnessOffset = 0;
    });
    w.cloud->transform.SetPosition({100, 100, 0});  // far away: stubble does not need the cloud
    w.tool->SetEnabled(true);
    s.Refresh(true, false);
    engine::Color red = w.manager->GetHairColor(4, GameManager::ColorType::BASE);
    EXPECT_FLOAT_EQ(s.colorsBase[0].r, red.r);
    EXPECT_FLOAT_EQ(s.colorsBase[0].g, red.g);
    EXPECT_FLOAT_EQ(s.colorsBase[0].a, red.a);
}

TEST(StrandPaint, BackHairIsPaintedDarker) {
    PaintWorld w;
    HairScript& front = GreyStrand(w, {0, 1, 0});
    HairScript& back = GreyStrand(w, {0, 1, 0});
    back.isBehindCharacter = true;
    // Both strands share a root and a hair colour, which leaves isBehindCharacter as the
    // difference under test.
    front.isStubble = back.isStubble = true;  // instant colour, so the targets show directly
    w.tool->SetEnabled(true);
    front.Refresh(true, false);
    back.Refresh(true, false);
    auto luminance = [](engine::Color c) { return c.r + c.g + c.b; };
    EXPECT_LT(luminance(back.colorsBase[0]), luminance(front.colorsBase[0]));
    EXPECT_LT(luminance(back.colorsShadow[0]), luminance(front.colorsShadow[0]));
}

}  // namespace
