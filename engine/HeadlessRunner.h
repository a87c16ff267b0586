// HeadlessRunner: plays a parsed headless script against a scene, a frame of
// 1/fps seconds at a time, feeding the pointer and keys through
// Application::input exactly as the window would. Each input command steps the
// frames the game needs to see it (a tap: the press frame and the release frame).
// "@path" targets are looked up when their command runs: the centre of the
// object's UI rectangle, else the object's position seen by the main camera.
// Screenshots need a render system; state files need the game's snapshot
// (SetSnapshot). Both go below screenshotFolder.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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
    static constexpr int kStateFailed = 2;

    // What the game wants a script to know of it, taken when a state command runs.
    using Snapshot = std::function<nlohmann::json()>;

    HeadlessRunner(Scene& scene, int fps, RenderSystem* render, std::filesystem::path screenshotFolder);

    // 0 when the script ran to its end or quit; kMissingObject when a target
    // named no object, kScreenshotFailed or kStateFailed when a screenshot or a
    // state file could not be written (the run stops there, logged with the line).
    int Run(const HeadlessScript& script);
    void SetSnapshot(Snapshot snapshot) { snapshot_ = std::move(snapshot); }
    // Why the last Run stopped early ("line N: reason"); empty when it did not.
    const std::string& Failure() const { return failure_; }

    // A target in screen pixels (origin bottom left), or nullopt and why.
    static std::optional<Vector2> Resolve(const Scene& scene, const ScriptTarget& target, std::string& why);

    // One line per active object, depth first in child order:
    //   @PATH <tab> rect X,Y WxH | point X,Y | unseen <tab> pointer | -
    // in window pixels from the top left, as targets are written: a UI control's
    // rectangle (its top left corner and size), else the object's place through
    // the main camera ("unseen" without one). "pointer" marks an object that
    // takes the pointer: an enabled Button, or an enabled Graphic that is a
    // raycast target.
    static std::vector<std::string> ListObjects(const Scene& scene);

private:
    void Frames(long count);
    long FramesOf(float seconds) const;
    int Fail(const ScriptCommand& cmd, const std::string& why, int status);
    bool Screenshot(const std::string& file);
    bool WriteState(const std::string& file);

    Scene& scene_;
    int fps_;
    RenderSystem* render_;
    std::filesystem::path screenshotFolder_;
    std::string failure_;
    Snapshot snapshot_;
};

}  // namespace engine
