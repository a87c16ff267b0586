// Parsing headless scripts: the commands, comments, and errors with line numbers.
#include <gtest/gtest.h>

#include "engine/HeadlessScript.h"

using engine::HeadlessScript;
using engine::ScriptCommand;
using engine::ScriptError;

TEST(HeadlessScript, ReadsCommandsAndSkipsCommentsAndBlankLines) {
    ScriptError error;
    auto script = HeadlessScript::Parse("# demo\n\nwait 1.5   # settle\n  wait 0\nquit\n", error);
    ASSERT_TRUE(script) << error.ToString();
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
        const char* says;
    };
    const Case cases[] = {
        {"wait 1\ndance\n", 2, "unknown command 'dance'"},
        {"wait\n", 1, "wait takes one number"},
        {"wait -1\n", 1, "non-negative"},
        {"wait 1s\n", 1, "'1s'"},
        {"wait nan\n", 1, "'nan'"},
        {"quit now\n", 1, "quit takes no arguments"},
    };
    for (const auto& c : cases) {
        ScriptError error;
        EXPECT_FALSE(HeadlessScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.ToString().find(c.says), std::string::npos) << error.ToString();
    }
}
