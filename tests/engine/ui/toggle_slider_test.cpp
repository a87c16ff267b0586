/*
 * Checks that a toggle and a slider keep their visuals in step with their values. The toggle is
 * driven by simulated mouse clicks and then by its setters, with a callback recording each
 * reported change. The slider is driven through its setter alone, and the results are read back
 * from the rectangles it controls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using uitest::Placement;

TEST(UiToggle, EachClickFlipsItAndShowsTheCheckMarkWhileOn) {
    uitest::UiScene ui;
    auto& box = ui.Image("Toggle", Placement{.position = {100, 100}, .size = {60, 60}});
    auto& check = ui.Image("Check", Placement{.position = {10, 10}, .size = {40, 40}}, &box.GetObject());
    box.GetObject().AddComponent<engine::ui::Button>();
    auto& toggle = box.GetObject().AddComponent<engine::ui::Toggle>();
    toggle.graphic = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.push_back([&](bool on) { changes.push_back(on); });
    ui.t.Step();
    EXPECT_FALSE(check.IsEnabled());

    for (int click = 0; click < 2; ++click) {
        // The point lies on the check mark's area too, 110..150, yet the click must reach the
        // toggle on the parent box.
        ui.MouseTo({130, 130});
        ui.MouseDown();
        ui.MouseUp();
    }
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(check.IsEnabled());

    toggle.SetIsOn(false);  // no change, no call
    // The silent setter still updates the check mark but adds nothing to the recorded changes.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.IsEnabled());
    EXPECT_EQ(changes.size(), 2u);
}

TEST(UiSlider, TheFillAndTheHandleFollowTheValue) {
    uitest::UiScene ui;
    auto& bar = ui.Rect("Bar", Placement{.position = {0, 0}, .size = {200, 20}});
    auto& fill = ui.Rect("Fill", Placement{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {}, .size = {0, 0}},
                         &bar.GetObject());
    auto& handle =
        ui.Rect("Handle", Placement{.anchorMin = {0, 0}, .anchorMax = {0, 1}, .position = {}, .size = {10, 0}},
                &bar.GetObject());
    auto& slider = bar.GetObject().AddComponent<engine::ui::Slider>();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    struct Case {
        float value, shown;
    };
    // Values outside 0..1 are clamped, and NaN, which fails every ordered comparison, must end as
    // 0. At 0.25 the fill is 200 * 0.25 = 50 wide.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-2, 0}, Case{std::nanf(""), 0}}) {
        slider.SetValue(c.value);
        EXPECT_EQ(slider.Value(), c.shown) << c.value;
        EXPECT_FLOAT_EQ(fill.ScreenRect().width, 200 * c.shown) << c.value;
        EXPECT_FLOAT_EQ(handle.anchorMin.x, c.shown) << c.value;
    }
}

}  // namespace
