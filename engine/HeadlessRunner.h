// HeadlessRunner: plays a parsed headless script against a scene, a frame of
// 1/fps seconds at a time, feeding the pointer and keys through
// Application::input exactly as the window would. Each input command steps the
// frames the game needs to see it (a tap: the press frame and the release frame).
// "@path" targets are looked up when their command runs: the centre of the
// object's UI rectangle, else the object's position seen by the main camera. Screenshots need a render system; files go
// below screenshotFolder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/HeadlessScript.h"
#include "engine/Vector2.h"

namespace engine {

class Scene;
class RenderSystem;

class HeadlessRunner {
public:
    // Exit statuses of a headless run: bad input, as an unreadable script is.
    static constexpr int kMissingObject = 2;
    static constexpr int kScreenshotFailed = 2;

    HeadlessRunner(Scene& scene, int fps, RenderSystem* render, std::filesystem::path screenshotFolder);

    // 0 when the script ran to its end or quit; kMissingObject when a target
    // named no object, kScreenshotFailed when a screenshot could not be written
    // (the run stops there, logged with the line).
    int Run(const HeadlessScript& script);
    // Why the last Run stopped early ("line N: reason"); empty when it did not.
    const std::string& Failure() const { return failure_; }

    // A target in screen pixels (origin bottom left), or nullopt and why.
    static std::optional<Vector2> Resolve(const Scene& scene, const ScriptTarget& target, std::string& why);

private:
    void Frames(long count);
    long FramesOf(float seconds) const;
    int Fail(const ScriptCommand& cmd, const std::string& why, int status);
    bool Screenshot(const std::string& file);

    Scene& scene_;
    int fps_;
    RenderSystem* render_;
    std::filesystem::path screenshotFolder_;
    std::string failure_;
};

}  // namespace engine
