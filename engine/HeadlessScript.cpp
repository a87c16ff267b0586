#include "engine/HeadlessScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

std::string ScriptError::ToString() const { return "line " + std::to_string(line) + ": " + message; }

namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::optional<float> ParseSeconds(const std::string& word) {
    float value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<HeadlessScript> HeadlessScript::Parse(std::string_view text, ScriptError& error) {
    HeadlessScript script;
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](std::string message) {
            error = {lineNo, std::move(message)};
            return std::nullopt;
        };
        const std::string& verb = words[0];
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (verb == "wait") {
            if (words.size() != 2) return fail("wait takes one number of seconds: wait 1.5");
            auto seconds = ParseSeconds(words[1]);
            if (!seconds) return fail("wait needs a non-negative number of seconds, not '" + words[1] + "'");
            cmd.kind = ScriptCommand::Kind::Wait;
            cmd.seconds = *seconds;
        } else if (verb == "quit") {
            if (words.size() != 1) return fail("quit takes no arguments");
            cmd.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        script.commands.push_back(cmd);
    }
    return script;
}

}  // namespace engine
