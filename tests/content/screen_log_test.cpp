// The developer's on-screen log as the game builds it: hidden unless asked for,
// never in the way of a tap, and still there after the loader gives way to the salon.
#include <gtest/gtest.h>

#include "content/ui/ScreenLog.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenLogger.h"
#include "support/TestScene.h"

namespace {

TEST(ScreenLog, IsHiddenUnlessAskedFor) {
    for (bool shown : {false, true}) {
        testsupport::TestScene t;
        content::BuildScreenLog(t.scene, shown);
        t.Step();
        auto* logger = game::ScreenLogger::Instance();
        ASSERT_NE(logger, nullptr);
        EXPECT_EQ(logger->IsShown(), shown);
        auto* text = logger->GetComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->IsEnabled(), shown);
        EXPECT_FALSE(text->raycastTarget) << "the log never takes a tap meant for the game";
    }
}

TEST(ScreenLog, OutlivesASceneLoad) {
    testsupport::TestScene t;
    content::BuildScreenLog(t.scene, true);
    auto& loader = engine::SceneLoader::Of(t.scene);
    loader.Register("Next", [](engine::Scene& scene) { scene.CreateObject("NextScene"); });
    t.Step();
    auto* logger = game::ScreenLogger::Instance();
    ASSERT_NE(logger, nullptr);
    (void)loader.LoadSceneAsync("Next");
    t.Step(4);
    ASSERT_EQ(loader.ActiveSceneName(), "Next");
    EXPECT_EQ(game::ScreenLogger::Instance(), logger);
    EXPECT_TRUE(logger->IsShown());
}

}  // namespace
