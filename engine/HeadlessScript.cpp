/*
 * Turns script text into a list of commands, or into a single error with its line number. Parse
 * takes one line at a time, cuts the comment, splits the rest into words and picks a branch by the
 * first word. The helpers above it each check one kind of argument and return an empty optional on
 * bad input; some also fill `why`, which Parse wraps into the error. Nothing is run or written
 * here: object paths and file names are checked only as text.
 */
#include "engine/HeadlessScript.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/Resources.h"

namespace engine {

std::string ScriptError::ToString() const { return "line " + std::to_string(line) + ": " + message; }

namespace {

// Splits on whitespace of any kind, so tabs, repeated spaces and the '\r' of a Windows line ending
// disappear. No word in the result is empty, which ParseTarget relies on when it calls front().
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::optional<float> ParseNumber(std::string_view word) {
    float value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be the number: "1.5s" stops at the 's' and is refused, and so is an
    // empty word. from_chars also accepts "inf" and "nan", so the finite check has to follow it.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Seconds for `verb`, or why the word is not: every wait ends, and its frames
// can be counted.
std::optional<float> ParseSeconds(const std::string& verb, const std::string& word, std::string& why) {
    auto value = ParseNumber(word);
    if (!value || *value < 0) {
        why = verb + " needs a non-negative number of seconds, not '" + word + "'";
        return std::nullopt;
    }
    // The limit itself is allowed: 86400 passes and 86401 is refused.
    if (*value > HeadlessScript::kMaxSeconds) {
        why = verb + " takes at most " + std::to_string(int(HeadlessScript::kMaxSeconds)) +
              " seconds (a day of game time), not '" + word + "'";
        return std::nullopt;
    }
    return value;
}

std::optional<ScriptTarget> ParseTarget(const std::string& word) {
    ScriptTarget target;
    if (word.front() == '@') {
        // Refuses "@", "@/Play" and "@Canvas/". The path must not end up empty, because IsObject()
        // tells an object from a point by that alone.
        if (word.size() == 1 || word[1] == '/' || word.back() == '/') return std::nullopt;
        target.path = word.substr(1);
        return target;
    }
    auto comma = word.find(',');
    // The first comma splits the word and each half must be a full number: "640,360" gives 640 and
    // 360, while "640," and "1,2,3" fail on their second half. Negative coordinates pass, since
    // the window size is not known here.
    if (comma == std::string::npos) return std::nullopt;
    auto x = ParseNumber(std::string_view(word).substr(0, comma));
    auto y = ParseNumber(std::string_view(word).substr(comma + 1));
    if (!x || !y) return std::nullopt;
    target.point = {*x, *y};
    return target;
}

bool HasExtension(const std::string& file, std::string_view extension) {
    // The size must be strictly greater, so a bare ".png" is not a file name. The match is
    // case-sensitive.
    return file.size() > extension.size() && file.ends_with(extension);
}

// Whether every part of a relative path fits the file system's limit on a name,
// so that a file too long to write is refused before anything runs.
bool NamesFit(const std::string& file) {
    for (const auto& part : std::filesystem::path(file))
        if (part.native().size() > NAME_MAX) return false;
    return true;
}

// The file a screenshot or state command writes below the screenshot folder, or
// why the words name none: one relative path without "..", ending in
// `extension`, every part within the file system's limit on a name.
std::optional<std::string> ParseOutputFile(const std::vector<std::string>& words, std::string_view extension,
                                           std::string& why) {
    const std::string& verb = words[0];
    // The word count is tested first because words[1] does not exist when the verb stands alone. A
    // file name with a space arrives as two words and is refused here too.
    if (words.size() != 2 || !HasExtension(words[1], extension)) {
        why = verb + " takes one file name ending in " + std::string(extension);
        return std::nullopt;
    }
    const std::string& file = words[1];
    if (!Resources::IsSafeRelativePath(file)) {
        why = verb + " files go into the screenshot folder: '" + file + "' must be a relative path without ..";
        return std::nullopt;
    }
    if (!NamesFit(file)) {
        why = verb + " file and folder names are at most " + std::to_string(NAME_MAX) + " bytes each: '" + file + "'";
        return std::nullopt;
    }
    return file;
}

}  // namespace

// `error` is written only on failure. The commands gathered so far are then dropped with the local
// script, so a caller never gets a partial list.
std::optional<HeadlessScript> HeadlessScript::Parse(std::string_view text, ScriptError& error) {
    HeadlessScript script;
    int lineNo = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNo;
        auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // The text has to advance before the `continue` below, or a blank line would loop forever.
        // A last line without a newline leaves nothing to read.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // A '#' cuts the line wherever it stands, even inside a word: "tap @A#1" is read as "tap
        // @A". Object paths and file names therefore cannot contain one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = Words(line);
        if (words.empty()) continue;
        // Returns nullopt so that a branch can record the error and leave Parse in one return
        // statement.
        auto fail = [&](std::string message) {
            error = {lineNo, std::move(message)};
            return std::nullopt;
        };
        auto badTarget = [&](const std::string& word) {
            return fail("'" + word + "' is not a target: give X,Y in window pixels or @path/of/object");
        };
        const std::string& verb = words[0];
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (verb == "wait") {
            if (words.size() != 2) return fail("wait takes one number of seconds: wait 1.5");
            std::string why;
            auto seconds = ParseSeconds(verb, words[1], why);
            if (!seconds) return fail(why);
            cmd.kind = ScriptCommand::Kind::Wait;
            cmd.seconds = *seconds;
        } else if (verb == "tap" || verb == "press" || verb == "move") {
            if (words.size() != 2)
                return fail(verb + " takes one target: " + verb + " 640,360 or " + verb + " @Canvas/Play");
            auto target = ParseTarget(words[1]);
            if (!target) return badTarget(words[1]);
            cmd.kind = verb == "tap"     ? ScriptCommand::Kind::Tap
                       : verb == "press" ? ScriptCommand::Kind::Press
                                         : ScriptCommand::Kind::Move;
            cmd.target = *target;
        } else if (verb == "release") {
            if (words.size() != 1) return fail("release takes no arguments");
            cmd.kind = ScriptCommand::Kind::Release;
        } else if (verb == "drag") {
            if (words.size() != 4) return fail("drag takes two targets and seconds: drag 100,200 300,200 0.5");
            auto from = ParseTarget(words[1]);
            if (!from) return badTarget(words[1]);
            auto to = ParseTarget(words[2]);
            if (!to) return badTarget(words[2]);
            std::string why;
            auto seconds = ParseSeconds(verb, words[3], why);
            if (!seconds) return fail(why);
            cmd.kind = ScriptCommand::Kind::Drag;
            cmd.target = *from;
            cmd.to = *to;
            cmd.seconds = *seconds;
        } else if (verb == "key") {
            // Both words give the same command; which of them was written is not kept.
            if (words.size() != 2 || (words[1] != "escape" && words[1] != "back"))
                return fail("key takes escape or back");
            cmd.kind = ScriptCommand::Kind::Key;
        } else if (verb == "screenshot" || verb == "state") {
            std::string why;
            auto file = ParseOutputFile(words, verb == "screenshot" ? ".png" : ".json", why);
            if (!file) return fail(why);
            cmd.kind = verb == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::State;
            cmd.file = *file;
        } else if (verb == "quit") {
            if (words.size() != 1) return fail("quit takes no arguments");
            cmd.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        script.commands.push_back(std::move(cmd));
    }
    // Text with no commands, even an empty one, is a valid script with an empty list.
    return script;
}

}  // namespace engine
