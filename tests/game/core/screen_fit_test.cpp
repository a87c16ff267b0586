// Fitting the UI to the safe area and props to the screen's shape.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SafeArea.h"
#include "game/core/ScreenShapeScale.h"
#include "support/Near.h"
#include "support/TestScene.h"

using testsupport::ExpectNear;

namespace {

// Checks two calculations against tables of cases, then the components that apply them to objects
// in a scene. SafeArea::AnchorsFor turns a pixel rectangle into anchors as fractions of the
// screen, and aspectRatio::ScaleFor turns a camera's aspect into a scale. SafeArea applies its
// result as soon as it is added, without a frame. aspectRatio applies its own in the first frame
// and again when refreshAspect is set.
struct SafeAreaCase {
    const char* name;
    engine::Rect area;
    int width, height;
    engine::Vector2 min, max;
};

class SafeAreaAnchors : public testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaAnchors, AreTheAreasStartAndSizeOverTheScreen) {
    const SafeAreaCase& c = GetParam();
    const game::SafeArea::Anchors anchors = game::SafeArea::AnchorsFor(c.area, c.width, c.height);
    ExpectNear(anchors.min, c.min, 1e-6f);
    ExpectNear(anchors.max, c.max, 1e-6f);
}

// For the home bar, max.y is the height 791 over 812, although the area's far edge lies at 21 +
// 791 = 812. A screen of zero size must give the full range from 0 to 1 rather than divide by
// zero. The lambda makes each case's name part of the test's name, so names must be unique and
// plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    SafeArea, SafeAreaAnchors,
    testing::Values(
        // The size, not the far corner: a notch of 44 pixels on the left ends the rectangle at 724, not 768.
        SafeAreaCase{"NotchOnTheLeft", {44, 0, 724, 375}, 812, 375, {44.0f / 812, 0}, {724.0f / 812, 1}},
        SafeAreaCase{"HomeBarAtTheBottom", {0, 21, 375, 791}, 375, 812, {0, 21.0f / 812}, {1, 791.0f / 812}},
        SafeAreaCase{"WholeScreen", {0, 0, 1280, 720}, 1280, 720, {0, 0}, {1, 1}},
        SafeAreaCase{"ScreenWithoutASize", {10, 10, 100, 100}, 0, 0, {0, 0}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeArea, OnTheDesktopTheRectangleStretchesOverTheWholeWindow) {
    testsupport::TestScene t;
    // The window size is set before the component is added, because the anchors are worked out at
    // that moment and no step follows.
    t.app.screenWidth = 812;
    t.app.screenHeight = 375;
    engine::SceneObject& panel = t.scene.CreateObject("Panel");
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    auto& fit = panel.AddComponent<game::SafeArea>();
    EXPECT_EQ(fit.rectTransform.Get(), &rect);
    EXPECT_EQ(fit.safeArea, (engine::Rect{0, 0, 812, 375}));
    EXPECT_EQ(rect.anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.anchorMax, (engine::Vector2{1, 1}));
}

TEST(SafeArea, WithoutARectangleSaysSoAndDoesNothing) {
    testsupport::TestScene t;
    t.scene.CreateObject("NotUi").AddComponent<game::SafeArea>();
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "SafeArea: 'NotUi' has no UI rectangle"));
}

// The aspect is width over height; the narrower the screen, the larger the scale.
struct AspectCase {
    float cameraAspect;
    float scale;
};

class AspectScale : public testing::TestWithParam<AspectCase> {};

TEST_P(AspectScale, FollowsTheScreenShape) {
    EXPECT_NEAR(game::aspectRatio::ScaleFor(GetParam().cameraAspect), GetParam().scale, 1e-4f);
}

// The expected scales follow 0.2784 + 0.36 / aspect: for 4:3 that is 0.2784 + 0.27 = 0.5484. The
// rounded 1.7778 must give the same scale as 16/9 within the tolerance.
INSTANTIATE_TEST_SUITE_P(aspectRatio, AspectScale,
                         testing::Values(AspectCase{16.0f / 9.0f, 0.4809f}, AspectCase{1.7778f, 0.4809f},
                                         AspectCase{4.0f / 3.0f, 0.5484f}, AspectCase{1.0f, 0.6384f},
                                         AspectCase{9.0f / 16.0f, 0.9184f}));

engine::Camera& MainCamera(testsupport::TestScene& t) {
    engine::SceneObject& o = t.scene.CreateObject("Main Camera");
    o.tag = engine::Camera::kMainCameraTag;
    return o.AddComponent<engine::Camera>();
}

TEST(aspectRatio, ScalesAtStartAndSetsTheScaleOnEachRefresh) {
    testsupport::TestScene t;  // 1280 x 720: 16:9
    MainCamera(t);
    engine::SceneObject& prop = t.scene.CreateObject("Prop");
    // Starting from 2 tells the two ways of scaling apart. The first frame multiplies, giving 2 *
    // 0.4809 = 0.9618, while a refresh replaces the scale with 0.5484 whatever it was.
    prop.transform.SetLocalScale({2, 2, 2});
    auto& fit = prop.AddComponent<game::aspectRatio>();
    t.Step();
    ExpectNear(prop.transform.LocalScale(), engine::Vector3{2, 2, 2} * 0.4809f);

    t.Step();
    {
        SCOPED_TRACE("without a request, no change");
        ExpectNear(prop.transform.LocalScale(), engine::Vector3{2, 2, 2} * 0.4809f);
    }

    t.app.screenWidth = 1024;
    t.app.screenHeight = 768;
    // The new size is 4:3. The frame that serves the request also clears it, so a later change
    // needs a new one.
    fit.refreshAspect = true;
    t.Step();
    EXPECT_NEAR(fit.aspect, 0.5484f, 1e-4f);
    {
        SCOPED_TRACE("set, not multiplied");
        ExpectNear(prop.transform.LocalScale(), {0.5484f, 0.5484f, 0.5484f});
    }
    EXPECT_FALSE(fit.refreshAspect);
}

TEST(aspectRatio, WithoutAMainCameraKeepsTheScale) {
    testsupport::TestScene t;
    engine::SceneObject& prop = t.scene.CreateObject("Prop");
    auto& fit = prop.AddComponent<game::aspectRatio>();
    t.Step();
    // The request is used up even when no camera is found, so it does not stay set for later
    // frames.
    fit.refreshAspect = true;
    t.Step();
    ExpectNear(prop.transform.LocalScale(), {1, 1, 1});
    EXPECT_FALSE(fit.refreshAspect);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "aspectRatio: no main camera"));
}

}  // namespace
