/*
 * Sends log lines to one shared logger, which hands each to a console sink on stderr and to the
 * sink of every living LogCapture. A capture adds its sink to the logger when built and removes it
 * when destroyed; its queries search the lines that sink has stored.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/LogCapture.h"

namespace engine {

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;

    std::vector<LogLine> Take() {
        // The base sink holds this same mutex while it calls sink_it_, so no line can slip in
        // between handing over the list and emptying it.
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(lines, {});
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Critical counts as Error, and trace and debug count as Info.
        Log::Level level = msg.level >= spdlog::level::err    ? Log::Level::Error
                           : msg.level == spdlog::level::warn ? Log::Level::Warning
                                                              : Log::Level::Info;
        // The payload is only a view into the message, so the text must be copied. It is the bare
        // text, without the console's level prefix.
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

namespace {

// Built on first use, so logging also works during the start-up of other static objects.
spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
        auto l = std::make_shared<spdlog::logger>("salon", console);
        // The logger lets everything through and the console sink filters by its own level; a
        // quieter console therefore takes nothing from the captures.
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return spdlog::level::warn;
        case Log::Level::Error:
            return spdlog::level::err;
        default:
            return spdlog::level::info;
    }
}

}  // namespace

// The text is passed as an argument, not as the format, so braces in it are printed as they are.
void Log::Write(Level level, std::string_view text) { Logger().log(ToSpd(level), "{}", text); }

// The console sink is at the front because the logger starts with it and captures are appended
// behind.
void Log::SetConsoleLevel(Level level) { Logger().sinks().front()->set_level(ToSpd(level)); }

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { Logger().sinks().push_back(sink_); }

LogCapture::~LogCapture() {
    auto& sinks = Logger().sinks();
    // Removed by pointer, so captures may end in any order.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

const std::vector<LogLine>& LogCapture::Lines() const { return sink_->lines; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(Log::Level level, std::string_view text) const {
    return std::any_of(Lines().begin(), Lines().end(),
                       [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(Lines().begin(), Lines().end(),
                                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

void LogCapture::Clear() { sink_->lines.clear(); }

std::vector<LogLine> LogCapture::TakeLines() { return sink_->Take(); }

}  // namespace engine
