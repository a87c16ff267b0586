// PointerEvent: what the EventSystem knows about one pointer (the mouse's
// primary button or one finger) while it is tracked; listeners receive it and
// may read everything. A drag-begin listener may hand the drag on to another
// object with EventSystem::PassDrag (a scroll view taking over a sideways drag).
#pragma once

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Vector2.h"

namespace engine::ui {

struct PointerEvent {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;               // kMouse, or the finger id of a touch
    Vector2 position;                     // screen pixels, origin bottom left
    Vector2 delta;                        // movement since the last frame
    Vector2 pressPosition;                // where the current press began
    Handle<SceneObject> hit;              // topmost raycast target under the pointer this frame
    Handle<SceneObject> pointerEnter;     // object the pointer is over (entered last)
    Handle<SceneObject> pointerPress;     // object that took the press (gets up and click)
    Handle<SceneObject> rawPointerPress;  // object hit when the press began
    Handle<SceneObject> pointerDrag;      // object that takes the drag
    bool eligibleForClick = false;        // a release over pointerPress clicks
    bool dragging = false;
};

}  // namespace engine::ui
