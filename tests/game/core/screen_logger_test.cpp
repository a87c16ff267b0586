// The developer's on-screen log: numbered lines, the last twenty kept, hidden
// unless asked for, one per scene.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenLogger.h"
#include "support/TestScene.h"

using game::ScreenLogger;

namespace {

// Feeds lines to ScreenLogger, either straight through LogLine or through the engine's log, and
// compares the kept lines and the displayed text. Text from LogLine is checked at once, whereas
// the tests run a frame before reading lines from the engine's log. The later tests cover when the
// logger listens: while shown and active, and only as the scene's single instance. Each test
// builds a new scene, so numbering starts again from zero.
struct LoggerScene {
    LoggerScene() {
        engine::SceneObject& o = t.scene.CreateObject("ScreenLog");
        // The text goes in before the logger, which switches it off on being added: the default
        // test finds it disabled before any frame has run.
        text = &o.AddComponent<engine::ui::Text>();
        logger = &o.AddComponent<ScreenLogger>();
    }
    testsupport::TestScene t;
    engine::ui::Text* text = nullptr;
    ScreenLogger* logger = nullptr;
};

TEST(ScreenLogger, KeepsTheLastTwentyLinesWithTheirNumbers) {
    LoggerScene s;
    for (int i = 0; i < 25; ++i) s.logger->LogLine("line " + std::to_string(i));
    ASSERT_EQ(s.logger->logLines.size(), 20u);
    EXPECT_EQ(s.logger->logLines.front(), "000005: line 5");
    EXPECT_EQ(s.logger->logLines.back(), "000024: line 24");
    std::string expected;
    for (int i = 5; i < 25; ++i) expected += fmt::format("{:06d}: line {}\n", i, i);
    EXPECT_EQ(s.text->text, expected);
}

TEST(ScreenLogger, ASmallerLineCountKeepsFewer) {
    LoggerScene s;
    s.logger->lineCount = 2;
    for (const char* line : {"a", "b", "c"}) s.logger->LogLine(line);
    EXPECT_EQ(s.text->text, "000001: b\n000002: c\n");
}

TEST(ScreenLogger, IsHiddenAndDeafByDefault) {
    LoggerScene s;
    EXPECT_FALSE(s.logger->IsShown());
    EXPECT_FALSE(s.text->IsEnabled());
    engine::Log::Info("a line nobody asked to see");
    // Gives a listening logger the chance to take the line, so an empty list is not just late
    // delivery.
    s.t.Step();
    EXPECT_TRUE(s.logger->logLines.empty());
}

TEST(ScreenLogger, WhenShownShowsWhatTheGameLogs) {
    LoggerScene s;
    s.logger->SetShown(true);
    EXPECT_TRUE(s.text->IsEnabled());
    engine::Log::Info("hello");
    engine::Log::Warning("careful");
    s.t.Step();
    ASSERT_EQ(s.logger->logLines.size(), 2u);
    EXPECT_EQ(s.logger->logLines[0], "000000: hello");
    EXPECT_EQ(s.logger->logLines[1], "000001: careful");
    s.t.Step();
    EXPECT_EQ(s.logger->logLines.size(), 2u) << "each line once";

    s.logger->SetShown(false);
    engine::Log::Info("after hiding");
    s.t.Step();
    EXPECT_EQ(s.logger->logLines.size(), 2u);
    EXPECT_FALSE(s.text->IsEnabled());
}

TEST(ScreenLogger, FollowsTheLogOnlyWhileActive) {
    LoggerScene s;
    s.logger->SetShown(true);
    // Deactivating stops the listening although the logger stays set as shown. The missed line
    // takes no number, so the next one is 000000.
    s.logger->GetObject().SetActive(false);
    engine::Log::Info("while away");
    s.logger->GetObject().SetActive(true);
    engine::Log::Info("back");
    s.t.Step();
    ASSERT_EQ(s.logger->logLines.size(), 1u);
    EXPECT_EQ(s.logger->logLines[0], "000000: back");
}

TEST(ScreenLogger, TheEnvironmentFlagShowsIt) {
    struct Flag {
        explicit Flag(const char* value) { setenv(ScreenLogger::kEnvironmentVariable, value, 1); }
        ~Flag() { unsetenv(ScreenLogger::kEnvironmentVariable); }
    };
    for (const auto& [value, shown] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"yes", false}}) {
        // Must come before the scene, because the logger reads the variable when it is added. The
        // destructor unsets it on leaving the scope, so the value does not leak into later tests.
        Flag flag(value);
        LoggerScene s;
        EXPECT_EQ(s.logger->IsShown(), shown) << value;
    }
}

TEST(ScreenLogger, ASecondLoggerRemovesItselfAndHearsNothing) {
    struct Flag {
        Flag() { setenv(ScreenLogger::kEnvironmentVariable, "1", 1); }
        ~Flag() { unsetenv(ScreenLogger::kEnvironmentVariable); }
    } flag;
    // The flag would show either logger, so the second one staying hidden is due to its being a
    // duplicate.
    LoggerScene s;
    engine::SceneObject& other = s.t.scene.CreateObject("SecondLog");
    auto& second = other.AddComponent<ScreenLogger>();
    EXPECT_FALSE(second.IsShown());
    engine::Log::Info("once");
    s.t.Step();
    EXPECT_EQ(ScreenLogger::Instance(), s.logger);
    EXPECT_EQ(s.t.scene.Find("SecondLog"), nullptr);
    ASSERT_EQ(s.logger->logLines.size(), 1u);
    EXPECT_EQ(s.logger->logLines[0], "000000: once");
}

TEST(ScreenLogger, DestroyedItStopsListeningAndFreesTheInstance) {
    LoggerScene s;
    s.logger->SetShown(true);
    s.t.scene.Destroy(s.logger->GetObject());
    s.t.Step();
    EXPECT_EQ(ScreenLogger::Instance(), nullptr);
    engine::Log::Info("after the logger");  // must not reach a freed logger
    s.t.Step();
}

}  // namespace
