// UI rectangles: anchors, pivot, anchored position and size inside the parent,
// the parent's scale, and the canvas scaler's factor.
#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenCenter.h"

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using uitest::Placement;

namespace {

struct LayoutCase {
    const char* name;
    // Braced placements give the anchor minimum, anchor maximum, pivot, position and size, in that
    // order.
    Placement placement;
    Rect expected;
};

class RectLayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTable, PlacesTheRectangleInsideTheScreen) {
    uitest::UiScene ui;
    const LayoutCase& c = GetParam();
    auto& rt = ui.Rect("r", c.placement);
    EXPECT_EQ(rt.ScreenRect(), c.expected) << c.name;
}

// The size is the anchor span plus the given size, and the pivot picks a point at its own fraction
// of that span, which the position then shifts. In the last row the anchors span 200 to 600 of the
// 800-pixel width, pivot 1 picks 600, the offset makes it 605, and the width of 400 + 0 puts the
// left edge at 205.
INSTANTIATE_TEST_SUITE_P(
    UiLayout, RectLayoutTable,
    testing::Values(
        LayoutCase{"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {350, 275, 100, 50}},
        LayoutCase{"bottom left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        LayoutCase{"top right, inward", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {690, 530, 100, 50}},
        LayoutCase{"stretched with an inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {10, 20, 780, 560}},
        LayoutCase{"bar across the middle", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 30}}, {0, 310, 800, 30}},
        LayoutCase{
            "pivot at its top left", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}}, {400, 250, 100, 50}},
        LayoutCase{
            "pivot weights the anchor span", {{0.25f, 0}, {0.75f, 0}, {1, 0}, {5, 0}, {0, 10}}, {205, 0, 400, 10}}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        std::string n = info.param.name;
        // gtest allows only letters, digits and underscores here, so "bottom left" becomes
        // "bottom_left"; names must still differ afterwards. The cast is needed because isalnum is
        // undefined for negative char values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(UiLayout, ChildrenFollowTheParentAndItsScaleAroundThePivot) {
    uitest::UiScene ui;
    auto& parent = ui.Rect("parent", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    // In the parent's units the child is 100 - 20 = 80 wide and starts 10 in. Doubled around the
    // parent's pivot at 100, that gives 100 + 2 * 10 = 120 and a width of 160.
    auto& child = ui.Rect("child", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, &parent.GetObject());
    EXPECT_EQ(parent.ScreenRect(), (Rect{100, 100, 200, 200}));
    EXPECT_EQ(child.ScreenRect(), (Rect{120, 120, 160, 160}));
    // The local rectangle stays in canvas units, whatever the scale above.
    EXPECT_EQ(child.LocalRect(), (Rect{-40, -40, 80, 80}));

    // No frame runs before the next check, so the child's rectangle must already reflect the
    // parent's new position.
    parent.anchoredPosition = {0, 0};
    EXPECT_EQ(child.ScreenRect(), (Rect{20, 20, 160, 160})) << "layout follows changes at once";
}

TEST(UiLayout, TheCanvasScaleTurnsCanvasUnitsIntoPixels) {
    uitest::UiScene ui;
    auto& scaler = ui.canvasObject->AddComponent<engine::ui::CanvasScaler>();
    // Both axes give the same ratio, 800 / 400 and 600 / 300, so the factor is 2 however width and
    // height are weighted.
    scaler.referenceResolution = {400, 300};
    auto& box = ui.Rect("box", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
    auto& full = ui.Rect("full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    EXPECT_EQ(box.ScreenRect(), (Rect{20, 20, 100, 100}));
    EXPECT_EQ(full.ScreenRect(), (Rect{0, 0, 800, 600}));
    EXPECT_EQ(full.LocalRect().width, 400);
}

struct ScalerCase {
    float match;
    float expected;
};

class CanvasScalerTable : public testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTable, BlendsWidthAndHeightOnALogScale) {
    engine::ui::CanvasScaler scaler;
    scaler.referenceResolution = {800, 600};
    scaler.matchWidthOrHeight = GetParam().match;
    // 1600 x 900: twice as wide, one and a half times as high.
    EXPECT_NEAR(scaler.ScaleFactorFor(1600, 900), GetParam().expected, 1e-5f);
}

// The blend is 2^(1 - match) * 1.5^match, so a half gives the square root of 2 * 1.5 = 3. Matches
// of -3 and 7 are clamped to 0 and 1.
INSTANTIATE_TEST_SUITE_P(UiLayout, CanvasScalerTable,
                         testing::Values(ScalerCase{0, 2.0f}, ScalerCase{1, 1.5f}, ScalerCase{0.5f, std::sqrt(3.0f)},
                                         ScalerCase{-3, 2.0f}, ScalerCase{7, 1.5f}));

// A zero width on either side leaves no usable ratio, so the factor falls back to 1.
TEST(UiLayout, ADegenerateScreenOrReferenceScalesByOne) {
    engine::ui::CanvasScaler scaler;
    EXPECT_EQ(scaler.ScaleFactorFor(0, 600), 1);
    scaler.referenceResolution = {0, 600};
    EXPECT_EQ(scaler.ScaleFactorFor(800, 600), 1);
}

TEST(UiLayout, TheScriptAimsAtTheCentreOfAControl) {
    uitest::UiScene ui;
    // Anchored and pivoted at the bottom right, it covers 690 to 790 across and 10 to 50 up, hence
    // the centre at 740, 30.
    auto& play = ui.Rect("Play", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 40}});
    auto center = engine::ui::ScreenCenterOf(play.GetObject());
    ASSERT_TRUE(center);
    EXPECT_EQ(*center, (Vector2{740, 30}));
    // A plain scene object has no UI rectangle, so it yields an empty result.
    auto& world = ui.t.scene.CreateObject("chair");
    EXPECT_FALSE(engine::ui::ScreenCenterOf(world));
}

}  // namespace
