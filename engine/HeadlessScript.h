// HeadlessScript: the command file that drives a headless run, one command a
// line ("#" starts a comment). Parsing checks every line before anything runs,
// so a bad script stops with its line number and nothing half done.
//   wait SECONDS | tap T | press T | move T | release | drag T T SECONDS
//   key escape|back | screenshot FILE.png | state FILE.json | quit
// A target T is "X,Y" in window pixels (origin at the top left, as a person reads
// a screenshot) or "@path/of/object", resolved when the command runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2.h"

namespace engine {

struct ScriptTarget {
    std::string path;  // without the "@"; empty for a point
    Vector2 point;     // window pixels, origin top left

    bool IsObject() const { return !path.empty(); }
};

struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, Move, Release, Drag, Key, Screenshot, State, Quit };
    Kind kind = Kind::Wait;
    float seconds = 0;    // Wait, Drag
    ScriptTarget target;  // Tap, Press, Move, Drag (from)
    ScriptTarget to;      // Drag
    std::string file;     // Screenshot, State: a relative path ending in .png, .json
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string ToString() const;
};

struct HeadlessScript {
    // The longest wait or drag, in seconds: a day of game time, far longer than
    // any test needs and short enough that its frames are counted exactly.
    static constexpr float kMaxSeconds = 86400;

    std::vector<ScriptCommand> commands;

    // The commands, or the first error.
    static std::optional<HeadlessScript> Parse(std::string_view text, ScriptError& error);
};

}  // namespace engine
