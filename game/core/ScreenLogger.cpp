/*
 * Copies captured log lines into a bounded list and mirrors that list in the text component.
 * SetShown records the wish and lets Follow open or drop the capture. Update drains an open
 * capture into LogLine, which trims the list and has Refresh rebuild the whole text.
 */
#include "game/core/ScreenLogger.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace game {

void ScreenLogger::LogLine(std::string_view line) {
    // The number advances even when lineCount is 0 or negative and the line is dropped at once.
    logLines.push_back(fmt::format("{:06d}: {}", index++, line));
    while (logLines.size() > static_cast<std::size_t>(std::max(lineCount, 0))) logLines.pop_front();
    Refresh();
}

void ScreenLogger::Refresh() {
    auto* text = GetComponent<engine::ui::Text>();
    if (!text) return;
    std::string shown;
    for (const std::string& line : logLines) shown.append(line).append("\n");
    text->text = std::move(shown);
}

void ScreenLogger::SetShown(bool shown) {
    shown_ = shown;
    Follow();
    if (auto* text = GetComponent<engine::ui::Text>()) text->SetEnabled(shown);
}

void ScreenLogger::Follow() {
    if (!shown_ || !IsActiveAndEnabled() || Instance() != this)
        capture_.reset();
    else if (!capture_)
        capture_ = std::make_unique<engine::LogCapture>();
}

void ScreenLogger::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    const char* flag = std::getenv(kEnvironmentVariable);
    SetShown(flag && std::string_view(flag) == "1");
}

void ScreenLogger::Update() {
    // The toggle comes before the drain, so hiding drops the capture together with lines not yet
    // taken.
    if (GetApp().input.GetKeyDown(kToggleKey)) SetShown(!shown_);
    if (!capture_) return;
    for (const engine::LogLine& line : capture_->TakeLines()) LogLine(line.text);
}

void ScreenLogger::OnDestroy() {
    capture_.reset();
    Singleton::OnDestroy();
}

}  // namespace game
