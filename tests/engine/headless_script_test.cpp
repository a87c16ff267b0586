// Parsing headless scripts: the commands, comments, and errors with line numbers.
#include <gtest/gtest.h>

#include <climits>

#include "engine/HeadlessScript.h"

using engine::HeadlessScript;
using engine::ScriptCommand;
using engine::ScriptError;

TEST(HeadlessScript, ReadsCommandsAndSkipsCommentsAndBlankLines) {
    ScriptError error;
    auto script = HeadlessScript::Parse("# demo\n\nwait 1.5   # settle\n  wait 0\nquit\n", error);
    ASSERT_TRUE(script) << error.ToString();
    // Five lines of text give three commands: the comment line and the blank one yield nothing,
    // and neither the trailing comment nor the leading spaces disturb the waits.
    ASSERT_EQ(script->commands.size(), 3u);
    EXPECT_EQ(script->commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_FLOAT_EQ(script->commands[0].seconds, 1.5f);
    EXPECT_EQ(script->commands[0].line, 3);
    EXPECT_EQ(script->commands[2].kind, ScriptCommand::Kind::Quit);
}

TEST(HeadlessScript, ABadLineIsAnErrorWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        // A fragment looked for in the whole message, so the wording around it is free to change.
        const char* says;
    };
    // A number can fail in two ways. 1e39 is past the largest float, about 3.4e38, and is refused
    // as no number at all, like nan and inf. 1e17 fits a float and is refused by the limit of a
    // day. 86400.5 is held exactly by a float, so the half second over the limit is not rounded
    // away.
    const Case cases[] = {
        {"wait 1\ndance\n", 2, "unknown command 'dance'"},
        {"wait\n", 1, "wait takes one number"},
        {"wait -1\n", 1, "non-negative"},
        {"wait 1s\n", 1, "'1s'"},
        {"wait nan\n", 1, "'nan'"},
        {"quit now\n", 1, "quit takes no arguments"},
        // Waits that would never end, or whose frame count would overflow.
        {"wait 1\nwait 1e17\n", 2, "at most 86400 seconds"},
        {"wait 1\nwait 2e17\n", 2, "at most 86400 seconds"},
        {"wait 86400.5\n", 1, "at most 86400 seconds"},
        {"wait 1e39\n", 1, "non-negative number of seconds, not '1e39'"},
        {"wait inf\n", 1, "'inf'"},
        {"wait -inf\n", 1, "'-inf'"},
        {"wait 1\ndrag 1,2 3,4 1e30\n", 2, "drag takes at most 86400 seconds"},
        {"drag 1,2 3,4 nan\n", 1, "'nan'"},
        {"tap inf,2\n", 1, "'inf,2' is not a target"},
    };
    for (const auto& c : cases) {
        // A new error for each case, so a line number left from the case before cannot satisfy the
        // check.
        ScriptError error;
        EXPECT_FALSE(HeadlessScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.ToString().find(c.says), std::string::npos) << error.ToString();
    }
}

TEST(HeadlessScript, ReadsEveryCommandWithItsTargets) {
    ScriptError error;
    auto script = HeadlessScript::Parse(
        "tap 640,360\npress @Canvas/Tools/Scissors\nmove 10.5,20\nrelease\n"
        "drag 100,200 @Customer/Head 0.5\nkey escape\nkey back\nscreenshot shots/menu.png\nquit\n",
        error);
    ASSERT_TRUE(script) << error.ToString();
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : script->commands) kinds.push_back(c.kind);
    // Escape and back are two spellings that both give a Key command.
    EXPECT_EQ(kinds,
              (std::vector<K>{K::Tap, K::Press, K::Move, K::Release, K::Drag, K::Key, K::Key, K::Screenshot, K::Quit}));
    const auto& c = script->commands;
    // A target is either a point or an object path. The @ marks a path in the script and is not
    // kept in the parsed one.
    EXPECT_FALSE(c[0].target.IsObject());
    EXPECT_EQ(c[0].target.point, (engine::Vector2{640, 360}));
    EXPECT_EQ(c[1].target.path, "Canvas/Tools/Scissors");
    // Points may have fractions; they are not cut to whole pixels while parsing.
    EXPECT_EQ(c[2].target.point, (engine::Vector2{10.5f, 20}));
    EXPECT_EQ(c[4].target.point, (engine::Vector2{100, 200}));
    // A drag keeps its start in target and its end in to. The two may be of different kinds, here
    // from a point to an object.
    EXPECT_EQ(c[4].to.path, "Customer/Head");
    EXPECT_FLOAT_EQ(c[4].seconds, 0.5f);
    EXPECT_EQ(c[7].file, "shots/menu.png");
}

TEST(HeadlessScript, BadTargetsKeysAndScreenshotsAreErrors) {
    struct Case {
        // A std::string, because the long names are put together at run time. Each text is a
        // single line, so the expected line number is always 1.
        std::string text;
        const char* says;
    };
    // The length limit holds for each part of the path, with its ending. 252 letters and .png make
    // 256 bytes, one too many, and so is a folder of 256 letters.
    const Case cases[] = {
        {"tap\n", "tap takes one target"},
        {"tap 10\n", "'10' is not a target"},
        {"tap 10,x\n", "'10,x' is not a target"},
        {"press @\n", "'@' is not a target"},
        {"move 1,2 3,4\n", "move takes one target"},
        {"release 1,2\n", "release takes no arguments"},
        {"drag 1,2 3,4\n", "drag takes two targets and seconds"},
        {"drag 1,2 3,4 -1\n", "non-negative number of seconds"},
        {"drag 1,2 nowhere 1\n", "'nowhere' is not a target"},
        {"key space\n", "key takes escape or back"},
        {"screenshot shot.jpg\n", "ending in .png"},
        {"screenshot ../shot.png\n", "without .."},
        {"screenshot /tmp/shot.png\n", "relative path"},
        {"screenshot shots/" + std::string(252, 'a') + ".png\n", "at most 255 bytes each"},
        {"screenshot " + std::string(256, 'a') + "/shot.png\n", "at most 255 bytes each"},
    };
    for (const auto& c : cases) {
        ScriptError error;
        EXPECT_FALSE(HeadlessScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, 1) << c.text;
        EXPECT_NE(error.ToString().find(c.says), std::string::npos) << c.text << " -> " << error.ToString();
    }
}

// The limit itself is allowed: 24 * 60 * 60 = 86400 seconds pass for both commands, while the
// table of bad lines has 86400.5 refused.
TEST(HeadlessScript, AWaitOrDragOfADayIsTheLongestTaken) {
    ScriptError error;
    auto day = HeadlessScript::Parse("wait 86400\ndrag 1,2 3,4 86400\n", error);
    ASSERT_TRUE(day) << error.ToString();
    EXPECT_FLOAT_EQ(day->commands[0].seconds, 86400);
    EXPECT_FLOAT_EQ(day->commands[1].seconds, 86400);
}

TEST(HeadlessScript, StateFilesFollowTheNameRulesOfScreenshots) {
    struct Case {
        std::string text;
        const char* says;  // nullptr: the line is taken
    };
    // NAME_MAX is the longest file name the platform takes. With the five characters of .json,
    // NAME_MAX - 5 letters just fit and NAME_MAX - 4 are one too many. An ending with no name
    // before it is refused, and so is a .. further inside the path.
    const Case cases[] = {
        {"state shots/menu.json\n", nullptr},
        {"state " + std::string(NAME_MAX - 5, 'a') + ".json\n", nullptr},
        {"state\n", "state takes one file name ending in .json"},
        {"state a.json b.json\n", "state takes one file name ending in .json"},
        {"state a.png\n", "ending in .json"},
        {"state .json\n", "ending in .json"},
        {"state ../state.json\n", "state files go into the screenshot folder"},
        {"state shots/../../state.json\n", "without .."},
        {"state /tmp/state.json\n", "relative path"},
        {"state " + std::string(NAME_MAX - 4, 'a') + ".json\n", "at most 255 bytes each"},
        {"state " + std::string(NAME_MAX + 1, 'a') + "/state.json\n", "at most 255 bytes each"},
    };
    for (const auto& c : cases) {
        ScriptError error;
        auto script = HeadlessScript::Parse(c.text, error);
        // Lines that should be taken are checked here and skip the error checks below, which would
        // fail for them.
        if (!c.says) {
            ASSERT_TRUE(script) << c.text << " -> " << error.ToString();
            ASSERT_EQ(script->commands.size(), 1u);
            EXPECT_EQ(script->commands[0].kind, ScriptCommand::Kind::State);
            // The word state and its space are 6 characters, so the rest of the text is the file
            // name and the line break. The break is added on the left to make both sides match.
            EXPECT_EQ(script->commands[0].file + "\n", c.text.substr(6));
            continue;
        }
        EXPECT_FALSE(script) << c.text;
        EXPECT_EQ(error.line, 1) << c.text;
        EXPECT_NE(error.ToString().find(c.says), std::string::npos) << c.text << " -> " << error.ToString();
    }
}
