// ScreenLogger: a developer's log drawn over the game, in the UI text on its
// object. Hidden unless asked for: SALON_SCREEN_LOG=1 in the environment,
// SetShown(true), or the developer's key (F12), which shows and hides it.
// While shown and active it shows every line the game logs, the last
// `lineCount` of them, each with its running number. One per scene (Singleton):
// a second one removes itself before it hears anything.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/LogCapture.h"
#include "game/core/Singleton.h"

namespace game {

class ScreenLogger : public Singleton<ScreenLogger> {
public:
    static constexpr const char* kEnvironmentVariable = "SALON_SCREEN_LOG";
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::F12;

    std::deque<std::string> logLines;
    std::int32_t lineCount = 20;
    // The running number of the next line.
    std::int32_t index = 0;

    // Adds "000000: " + line (numbered from 0), keeping the last lineCount lines.
    void LogLine(std::string_view line);
    // The text shows every kept line, each followed by "\n".
    void Refresh();

    // Shows or hides the text; shown, it follows the game's log while active.
    void SetShown(bool shown);
    bool IsShown() const { return shown_; }

    void Awake() override;
    void OnEnable() override { Follow(); }
    void Update() override;
    void OnDisable() override { capture_.reset(); }
    void OnDestroy() override;

private:
    // Captures the log exactly while shown and active: a capture nobody drains would only grow.
    void Follow();

    bool shown_ = false;
    std::unique_ptr<engine::LogCapture> capture_;
};

}  // namespace game
