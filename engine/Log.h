// Log: the game's log lines at three levels over spdlog. Texts the game promises
// (quoted in its docs) go through here unchanged; tests read them with LogCapture.
#pragma once

#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>

namespace engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);

inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Lowest level written to the console (the capture sink always gets everything).
void SetConsoleLevel(Level level);
// "True" / "False", as the game's log lines print a flag.
inline const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace engine::Log
