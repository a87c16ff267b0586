// HeadlessScript: the command file that drives a headless run, one command a
// line ("#" starts a comment). Parsing checks every line before anything runs,
// so a bad script stops with its line number and nothing half done.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind { Wait, Quit };
    Kind kind = Kind::Wait;
    float seconds = 0;  // Wait
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string ToString() const;
};

struct HeadlessScript {
    std::vector<ScriptCommand> commands;

    // The commands, or the first error.
    static std::optional<HeadlessScript> Parse(std::string_view text, ScriptError& error);
};

}  // namespace engine
