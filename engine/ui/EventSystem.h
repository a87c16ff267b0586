// EventSystem: the scene's one UI input processor. At the start of every frame
// (after input, before any physics or frame step) it reads engine::Input: the
// touches when any finger is down, else the mouse's primary button; casts each
// pointer against the raycast targets of the enabled canvases, topmost first;
// and delivers enter, exit, down, up, click and drag events to the listeners
// (PointerListeners.h). It also keeps the selected object: a press selects the
// interactable Button it lands on and clears the selection when it lands on
// anything else. Created by the first canvas; Of() makes one on demand.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneSystem.h"
#include "engine/Vector2.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Input;
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;

class EventSystem : public SceneSystem {
public:
    // Pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    static EventSystem* Find(const Scene& scene);
    static EventSystem& Of(Scene& scene);

    // The mouse pointer (no argument) or the finger with this id is over a raycast target.
    bool IsPointerOverSceneObject() const { return IsPointerOverSceneObject(PointerEvent::kMouse); }
    bool IsPointerOverSceneObject(int pointerId) const;
    // The tracked state of a pointer, or nullptr while it is not tracked.
    const PointerEvent* Pointer(int pointerId) const;

    SceneObject* CurrentSelectedSceneObject() const { return selected_.Get(); }
    void SetSelectedSceneObject(SceneObject* object) { selected_ = object; }

    // Objects of the raycast targets under a screen point, topmost first.
    std::vector<SceneObject*> RaycastAll(Vector2 screenPoint) const;

    // Hands a drag to `target` (or the first object above it that takes drags):
    // it becomes the drag target and gets drag-begin now. Call from a drag-begin listener.
    void PassDrag(PointerEvent& event, SceneObject& target);

    void BeginFrame(Scene& scene) override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct PointerTrack {
        PointerEvent event;
        std::vector<Handle<SceneObject>> hovered;  // entered and not yet left, innermost first
    };
    void ProcessMouse(const Input& input);
    void ProcessTouches(const Input& input);
    void Aim(PointerTrack& t, Vector2 position, bool fresh);
    void Press(PointerTrack& t);
    void Release(PointerTrack& t);
    void Hover(PointerTrack& t, SceneObject* target);
    void Drag(PointerTrack& t);

    std::vector<Handle<Canvas>> canvases_;
    std::map<int, PointerTrack> pointers_;
    Handle<SceneObject> selected_;
};

}  // namespace engine::ui
