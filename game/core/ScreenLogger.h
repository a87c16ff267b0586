// ScreenLogger: a developer's log drawn over the game, in the UI text on its
// object. Hidden unless asked for: SALON_SCREEN_LOG=1 in the environment, or
// SetShown(true). While shown it shows every line the game logs, the last
// `lineCount` of them, each with its running number. One per scene (Singleton):
// a second one removes itself before it hears anything.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/LogCapture.h"
#include "game/core/Singleton.h"

namespace game {

class ScreenLogger : public Singleton<ScreenLogger> {
public:
    static constexpr const char* kEnvironmentVariable = "SALON_SCREEN_LOG";

    std::deque<std::string> logLines;
    std::int32_t lineCount = 20;
    // The running number of the next line.
    std::int32_t index = 0;

    // Adds "000000: " + line (numbered from 0), keeping the last lineCount lines.
    void LogLine(std::string_view line);
    // The text shows every kept line, each followed by "\n".
    void Refresh();

    // Starts or stops following the game's log, and shows or hides the text.
    void SetShown(bool shown);
    bool IsShown() const { return capture_ != nullptr; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::LogCapture> capture_;
};

}  // namespace game
