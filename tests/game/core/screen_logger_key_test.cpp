// The developer's key shows and hides the on-screen log, which follows the
// game's log only while shown.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenLogger.h"
#include "support/TestScene.h"

using game::ScreenLogger;

namespace {

TEST(ScreenLoggerKey, F12ShowsTheLogAndF12AgainHidesIt) {
    testsupport::TestScene t;
    engine::SceneObject& o = t.scene.CreateObject("ScreenLog");
    auto& text = o.AddComponent<engine::ui::Text>();
    auto& logger = o.AddComponent<ScreenLogger>();
    auto press = [&] {
        t.app.input.QueueKey(ScreenLogger::kToggleKey, true);
        t.app.input.QueueKey(ScreenLogger::kToggleKey, false);
        t.Step(2);  // down in one frame, up in the next
    };
    ASSERT_FALSE(logger.IsShown());

    press();
    EXPECT_TRUE(logger.IsShown());
    EXPECT_TRUE(text.IsEnabled());
    engine::Log::Info("seen");
    t.Step();
    EXPECT_EQ(text.text, "000000: seen\n");

    press();
    EXPECT_FALSE(logger.IsShown());
    EXPECT_FALSE(text.IsEnabled());
    engine::Log::Info("not seen");
    t.Step();
    EXPECT_EQ(logger.logLines.size(), 1u) << "hidden, it hears nothing";

    t.app.input.QueueKey(engine::KeyCode::Escape, true);
    t.Step();
    EXPECT_FALSE(logger.IsShown()) << "only its own key";
}

}  // namespace
