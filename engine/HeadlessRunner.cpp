/*
 * Plays script commands in order against a live scene: a target is resolved to a screen position,
 * input is queued, and the scene is stepped so that it can take that input in. Scripts and
 * listings measure y from the top of the window while input and camera measure it from the bottom,
 * so y is flipped on the way in and again on the way out. The first command that fails ends the
 * run with its status, whereas a quit request ends it with 0.
 */
#include "engine/HeadlessRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Check.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCenter.h"

namespace engine {

// A frame rate of zero or less becomes 60, since the frame time is found by dividing by it. The
// scene and the renderer are not owned and must outlive the runner; a null renderer matters only
// once a screenshot is asked for.
HeadlessRunner::HeadlessRunner(Scene& scene, int fps, RenderSystem* render, std::filesystem::path screenshotFolder)
    : scene_(scene), fps_(fps > 0 ? fps : 60), render_(render), screenshotFolder_(std::move(screenshotFolder)) {}

std::optional<Vector2> HeadlessRunner::Resolve(const Scene& scene, const ScriptTarget& target, std::string& why) {
    // Flips y from the top of the window to the bottom: on a screen 720 high, the point 100,20
    // becomes 100,700.
    if (!target.IsObject()) return Vector2{target.point.x, float(scene.GetApp().screenHeight) - target.point.y};
    SceneObject* object = scene.Find(target.path);
    if (!object) {
        why = "no active object '@" + target.path + "' in the scene";
        return std::nullopt;
    }
    // The UI centre is tried first, so a UI target resolves even in a scene without a main camera.
    if (auto centre = ui::ScreenCenterOf(*object)) return centre;
    const Camera* camera = Camera::Main(scene);
    if (!camera) {
        why = "no main camera to see '@" + target.path + "' through";
        return std::nullopt;
    }
    return Vector2(camera->WorldToScreenPoint(object->transform.Position()));
}

namespace {

// Rounds to the nearest whole pixel, halves away from zero: 10.5 gives 11.
std::string Pixels(float x, float y) { return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y)); }

// A disabled button does not settle the answer: the object's graphics are still looked at, and one
// enabled raycast target among them is enough.
bool TakesPointer(const SceneObject& object) {
    if (const auto* button = object.GetComponent<ui::Button>(); button && button->IsActiveAndEnabled()) return true;
    std::vector<ui::Graphic*> graphics;
    object.GetComponents(graphics);
    return std::ranges::any_of(graphics,
                               [](const ui::Graphic* g) { return g->IsActiveAndEnabled() && g->raycastTarget; });
}

void ListBelow(const Transform& transform, const std::string& parentPath, const Camera* camera, float screenHeight,
               std::vector<std::string>& lines) {
    const SceneObject& object = transform.GetObject();
    // Returning here leaves out the whole subtree, so children of an inactive object, or of one
    // waiting to be destroyed, are not listed either.
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
    std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
    std::string where;
    if (const auto* rect = object.GetComponent<ui::RectTransform>()) {
        // The rectangle's y is its bottom edge, so the top edge is y plus height, then flipped: y
        // 100 and height 50 on a screen 720 high give 570.
        Rect r = rect->ScreenRect();
        where = "rect " + Pixels(r.x, screenHeight - (r.y + r.height)) + " " + std::to_string(std::lround(r.width)) +
                "x" + std::to_string(std::lround(r.height));
    } else if (camera) {
        Vector3 p = camera->WorldToScreenPoint(transform.Position());
        where = "point " + Pixels(p.x, screenHeight - p.y);
    } else {
        where = "unseen";
    }
    lines.push_back("@" + path + "\t" + where + "\t" + (TakesPointer(object) ? "pointer" : "-"));
    for (const Transform* child : transform.Children()) ListBelow(*child, path, camera, screenHeight, lines);
}

}  // namespace

std::vector<std::string> HeadlessRunner::ListObjects(const Scene& scene) {
    std::vector<std::string> lines;
    const Camera* camera = Camera::Main(scene);
    const float screenHeight = float(scene.GetApp().screenHeight);
    for (const Transform* root : scene.RootTransforms()) ListBelow(*root, "", camera, screenHeight, lines);
    return lines;
}

// Game time advances by a fixed 1/fps per step, whatever the real time taken. Quitting is checked
// before each step, so a quit made during a frame lets that frame finish and skips the rest.
void HeadlessRunner::Frames(long count) {
    const float frame = 1.0f / float(fps_);
    Application& app = scene_.GetApp();
    for (long i = 0; i < count && !app.QuitRequested(); ++i) scene_.Step(frame);
}

long HeadlessRunner::FramesOf(float seconds) const {
    // Parsing refuses longer waits; a script built in code must keep to them too.
    if (!SALON_CHECK(std::isfinite(seconds) && seconds >= 0 && seconds <= HeadlessScript::kMaxSeconds)) return 0;
    // Rounds to the nearest frame, so at 60 fps 0.5 seconds is 30 frames, while 0.005 seconds is
    // 0.3 of a frame and becomes none.
    return std::lround(seconds * float(fps_));
}

// Steps no frame of its own, so the picture shows the scene as the commands before it left it.
bool HeadlessRunner::Screenshot(const std::string& file) {
    if (!render_) {
        Log::Error("Headless: no renderer to take the screenshot {}", file);
        return false;
    }
    std::filesystem::path path = screenshotFolder_ / file;
    if (!render_->SaveScreenshot(scene_, path)) return false;
    Log::Info("Headless: screenshot {}", path.string());
    return true;
}

bool HeadlessRunner::WriteState(const std::string& file) {
    // Calling an empty std::function throws, so a missing snapshot has to be caught before the
    // call below.
    if (!snapshot_) {
        Log::Error("Headless: the game gives no snapshot to write into {}", file);
        return false;
    }
    // Object names come from the game's data: a byte that is not UTF-8 is
    // replaced rather than losing the whole snapshot.
    std::string text = snapshot_().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::filesystem::path path = screenshotFolder_ / file;
    if (!Files::WriteAtomically(path, text)) return false;
    Log::Info("Headless: state {}", path.string());
    return true;
}

// Hands the status back unchanged so that Run can record the failure and return in one statement.
int HeadlessRunner::Fail(const ScriptCommand& cmd, const std::string& why, int status) {
    failure_ = "line " + std::to_string(cmd.line) + ": " + why;
    Log::Error("Headless script, {}", failure_);
    return status;
}

int HeadlessRunner::Run(const HeadlessScript& script) {
    failure_.clear();
    Application& app = scene_.GetApp();
    Input& input = app.input;
    for (const ScriptCommand& cmd : script.commands) {
        // Reached after a quit command as well as when the game itself asks to quit; the remaining
        // commands are dropped and the run still counts as a success.
        if (app.QuitRequested()) break;
        std::string why;
        std::optional<Vector2> at, to;
        if (cmd.kind == ScriptCommand::Kind::Tap || cmd.kind == ScriptCommand::Kind::Press ||
            cmd.kind == ScriptCommand::Kind::Move || cmd.kind == ScriptCommand::Kind::Drag) {
            // Both ends are resolved once, before any input is queued. A drag therefore heads for
            // where its target stood at the start, even if that object moves meanwhile, and a
            // missing target leaves no button held down by this command.
            at = Resolve(scene_, cmd.target, why);
            // Looked up only when the start was found, so the reason reported belongs to the first
            // target that failed.
            if (at && cmd.kind == ScriptCommand::Kind::Drag) to = Resolve(scene_, cmd.to, why);
            if (!at || (cmd.kind == ScriptCommand::Kind::Drag && !to)) {
                return Fail(cmd, why, kMissingObject);
            }
        }
        switch (cmd.kind) {
            case ScriptCommand::Kind::Wait:
                Frames(FramesOf(cmd.seconds));
                break;
            case ScriptCommand::Kind::Tap:
                input.QueueMouseMove(*at);
                input.QueueMouseButton(0, true);
                input.QueueMouseButton(0, false);
                // Press and release are queued together, and two frames are stepped so that each
                // can be seen in a frame of its own.
                Frames(2);
                break;
            case ScriptCommand::Kind::Press:
                input.QueueMouseMove(*at);
                // The button stays down after this command, so that later moves act as a drag
                // until a release command.
                input.QueueMouseButton(0, true);
                Frames(1);
                break;
            case ScriptCommand::Kind::Move:
                input.QueueMouseMove(*at);
                Frames(1);
                break;
            case ScriptCommand::Kind::Release:
                // No position is queued, so the button goes up wherever the pointer was last moved
                // to.
                input.QueueMouseButton(0, false);
                Frames(1);
                break;
            case ScriptCommand::Kind::Drag: {
                input.QueueMouseMove(*at);
                input.QueueMouseButton(0, true);
                Frames(1);
                // At least one step is taken even for a drag of no length in time, which keeps the
                // division below valid and still brings the pointer to its end.
                long steps = std::max(1L, FramesOf(cmd.seconds));
                // Counting starts at 1 because the press frame already covered the starting point.
                // With 6 steps the fractions run 1/6, 2/6 and so on up to 6/6, so the last move
                // lands on the target before the button is released.
                for (long i = 1; i <= steps && !app.QuitRequested(); ++i) {
                    input.QueueMouseMove(Vector2::Lerp(*at, *to, float(i) / float(steps)));
                    Frames(1);
                }
                input.QueueMouseButton(0, false);
                Frames(1);
                break;
            }
            case ScriptCommand::Kind::Key:
                input.QueueKey(KeyCode::Escape, true);
                input.QueueKey(KeyCode::Escape, false);
                // Like a tap, the key goes down and up in one batch and gets two frames.
                Frames(2);
                break;
            case ScriptCommand::Kind::Screenshot:
                if (!Screenshot(cmd.file))
                    return Fail(cmd, "the screenshot " + cmd.file + " could not be written", kScreenshotFailed);
                break;
            case ScriptCommand::Kind::State:
                if (!WriteState(cmd.file))
                    return Fail(cmd, "the state file " + cmd.file + " could not be written", kStateFailed);
                break;
            case ScriptCommand::Kind::Quit:
                // Nothing is stepped here; the check at the top of the loop ends the run before
                // the next command.
                app.Quit();
                break;
        }
    }
    return 0;
}

}  // namespace engine
