// Scroll views: normalized position both ways, inertia, springing back, and the
// scroll bar kept in step.
#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using engine::TouchPhase;
using engine::Vector2;

namespace {

// A 200 x 200 view at the bottom left over a 600-wide, 800-high content hung
// from the view's top left corner, so it starts showing the top left.
struct ScrollView : uitest::UiScene {
    engine::ui::Image& view = Image("view", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    // With anchor and pivot both at the top left, an anchored position of 0, 0 lines up the two
    // top left corners. That leaves 400 hidden across and 600 hidden down, the ranges the tests
    // below count in.
    engine::ui::RectTransform& content =
        Rect("content", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 800}}, &view.GetObject());
    // Must stay declared after the view and the content, because its initialiser calls Setup,
    // which uses both.
    engine::ui::ScrollRect& scroll = Setup();

    engine::ui::ScrollRect& Setup() {
        auto& s = view.GetObject().AddComponent<engine::ui::ScrollRect>();
        s.content = &content;
        return s;
    }
};

TEST(UiScroll, NormalizedPositionRunsFromTheLeftBottomToTheRightTopEnd) {
    ScrollView ui;
    EXPECT_FLOAT_EQ(ui.scroll.HorizontalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(ui.scroll.VerticalNormalizedPosition(), 1);

    ui.scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(ui.content.anchoredPosition.y, 600) << "moved up by the hidden height";
    // Vertical positions count from the bottom while the content moves up from the top, so y is
    // 600 * (1 - 0.25) = 450. Horizontally x is -400 times the position.
    ui.scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ui.content.anchoredPosition.y, 450);
    ui.scroll.SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(ui.content.anchoredPosition.x, -400);
    EXPECT_FLOAT_EQ(ui.scroll.NormalizedPosition().x, 1);
    EXPECT_FLOAT_EQ(ui.scroll.NormalizedPosition().y, 0.25f);
}

TEST(UiScroll, ContentSmallerThanTheViewSitsAtAnEnd) {
    ScrollView ui;
    // The anchors coincide, so this is the full size: 100 in a view of 200 hides nothing, and the
    // position has no range to divide by.
    ui.content.sizeDelta = {100, 100};
    EXPECT_EQ(ui.scroll.HorizontalNormalizedPosition(), 0);
    ui.scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_EQ(ui.content.anchoredPosition.x, 0) << "nothing hidden, nothing to move";
}

TEST(UiScroll, ReleasedContentGlidesWithAVelocityThatDecays) {
    ScrollView ui;
    // Starting at the right end, x = -400, leaves 400 of free travel to the right. The glide
    // covers only about 108, so no edge interferes with the decay.
    ui.scroll.SetHorizontalNormalizedPosition(1);
    ui.scroll.velocity = {250, 0};
    ui.t.StepSeconds(1);
    // Velocity falls to decelerationRate (0.135) of itself per second; the
    // content travels the integral, v0 (1 - r) / ln(1 / r).
    EXPECT_NEAR(ui.scroll.velocity.x, 250 * 0.135f, 1.5f);
    float travelled = ui.content.anchoredPosition.x + 400;
    EXPECT_NEAR(travelled, 250 * (1 - 0.135f) / std::log(1 / 0.135f), 3);
    ui.t.StepSeconds(3);
    EXPECT_EQ(ui.scroll.velocity.x, 0) << "slow enough, it stops";
}

TEST(UiScroll, ContentPulledPastItsEdgeSpringsBack) {
    ScrollView ui;
    // Horizontally the content may rest between -400 and 0, so 80 opens a gap at the left edge
    // that the default movement closes over several frames.
    ui.content.anchoredPosition = {80, 0};
    ui.t.StepSeconds(1);
    EXPECT_NEAR(ui.content.anchoredPosition.x, 0, 0.5f);
    EXPECT_EQ(ui.scroll.velocity.x, 0);

    ui.scroll.movementType = engine::ui::ScrollRect::Movement::Clamped;
    ui.content.anchoredPosition = {80, 0};
    ui.t.Step();
    EXPECT_EQ(ui.content.anchoredPosition.x, 0) << "clamped content stops at the edge at once";
}

TEST(UiScroll, AFlickLeavesTheContentMovingAndADisabledViewStill) {
    ScrollView ui;
    ui.scroll.vertical = false;
    ui.Finger(0, TouchPhase::Began, {150, 100});
    // The first move, to 130, starts the drag and becomes its origin. The last one is at 50, so
    // the content has moved 50 - 130 = -80, not the -100 measured from the press.
    for (int x = 130; x >= 50; x -= 20) ui.Finger(0, TouchPhase::Moved, {float(x), 100});
    EXPECT_FLOAT_EQ(ui.content.anchoredPosition.x, -80) << "follows from where the drag began";
    EXPECT_LT(ui.scroll.velocity.x, -300) << "20 pixels a frame at 60 frames a second";
    EXPECT_EQ(ui.content.anchoredPosition.y, 0) << "a horizontal-only view keeps its height";
    ui.Finger(0, TouchPhase::Ended, {50, 100});
    float released = ui.content.anchoredPosition.x;
    ui.t.Step(5);
    EXPECT_LT(ui.content.anchoredPosition.x, released);

    // Disabling drops the remaining glide, and the second finger's drag of 100 pixels must then
    // leave the content where it is.
    ui.scroll.SetEnabled(false);
    EXPECT_EQ(ui.scroll.velocity, Vector2{});
    float at = ui.content.anchoredPosition.x;
    ui.Finger(1, TouchPhase::Began, {150, 100});
    ui.Finger(1, TouchPhase::Moved, {50, 100});
    ui.Finger(1, TouchPhase::Ended, {50, 100});
    EXPECT_EQ(ui.content.anchoredPosition.x, at);
}

TEST(UiScroll, TheScrollBarFollowsTheViewAndMovesIt) {
    ScrollView ui;
    auto& track = ui.Rect("bar", {{0, 0}, {0, 0}, {0, 0}, {0, 210}, {200, 20}});
    auto& bar = track.GetObject().AddComponent<engine::ui::Scrollbar>();
    // The bar places the handle by rewriting its anchors, so with zero extra size the handle fills
    // exactly the share of the track between them.
    auto& handle = ui.Rect("handle", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &track.GetObject());
    bar.handleRect = &handle;
    ui.scroll.horizontalScrollbar = &bar;
    ui.t.Step();
    EXPECT_FLOAT_EQ(bar.Size(), 200.0f / 600.0f);
    EXPECT_EQ(bar.Value(), 0);

    // Setting the bar moves the content at once, with no frame between. At size 1/3 the handle's
    // free travel is 2/3 of the track, so a value of 0.5 puts its anchors at 1/3 and 2/3.
    bar.SetValue(0.5f);
    EXPECT_FLOAT_EQ(ui.content.anchoredPosition.x, -200);
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.5f * (1 - bar.Size()));
    EXPECT_FLOAT_EQ(handle.anchorMax.x, handle.anchorMin.x + bar.Size());

    ui.scroll.SetHorizontalNormalizedPosition(0.75f);
    // In the other direction the bar picks up the view's position during a frame, so this step is
    // needed before reading it.
    ui.t.Step();
    EXPECT_FLOAT_EQ(bar.Value(), 0.75f);
    bar.SetValue(7);
    EXPECT_EQ(bar.Value(), 1) << "kept within 0..1";
}

TEST(UiScroll, DraggingTheHandleSetsTheValue) {
    ScrollView ui;
    auto& track = ui.Image("bar", {{0, 0}, {0, 0}, {0, 0}, {300, 0}, {200, 20}});
    auto& bar = track.GetObject().AddComponent<engine::ui::Scrollbar>();
    // An image rather than a bare rectangle, so that the finger has a graphic to hit.
    auto& handle = ui.Image("handle", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &track.GetObject());
    bar.handleRect = handle.GetObject().GetComponent<engine::ui::RectTransform>();
    // Half of the 200-pixel track leaves 100 pixels of travel, so each pixel dragged is worth
    // 0.01. The offset counts from the press at 350: 450 gives 1 and 400 gives 0.5.
    bar.SetSize(0.5f);
    bar.SetValue(0);
    // The handle covers 300..400; grab its middle and move it to the far end.
    ui.Finger(0, TouchPhase::Began, {350, 10});
    ui.Finger(0, TouchPhase::Moved, {400, 10});
    ui.Finger(0, TouchPhase::Moved, {450, 10});
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    ui.Finger(0, TouchPhase::Moved, {400, 10});
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
}

}  // namespace
