// LogCapture: records every log line written while it lives (tests, the on-screen
// debug log). Captures nest; each sees the lines written during its own lifetime.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

struct LogLine {
    Log::Level level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const;
    // Whether a line holding `text` was written (at `level`, when given).
    bool Contains(std::string_view text) const;
    bool Contains(Log::Level level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();
    // Hands over the lines written since the last call and forgets them; safe while
    // other threads write lines (Lines() is for the thread that writes them all).
    std::vector<LogLine> TakeLines();

    struct Sink;

private:
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
