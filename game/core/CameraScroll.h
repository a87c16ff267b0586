// CameraScroll: the salon camera dragged sideways. Drag() and EndDrag() are
// bound to the drag area's pointer events; while a drag is on, the camera moves
// against the pointer's horizontal movement. The bounds are enforced at the
// start of each frame, before that frame's move, so the camera may stand past a
// bound for one frame and is put back on the next.
// In calm mode a fast flick moves the camera at most kCalmSpeed units a second.
#pragma once

#include "engine/Scene.h"

namespace game {

class CameraScroll : public engine::Component {
public:
    static constexpr float kCalmSpeed = 4;

    engine::Handle<engine::SceneObject> camera;
    float speed = 0;
    float maxX = 0;
    float minX = 0;
    // The camera's x at the start of the last frame.
    float posX = 0;
    bool bClick = false;

    void Drag() { bClick = true; }
    void EndDrag() { bClick = false; }

    void Update() override;

private:
    // Horizontal pointer movement since the last frame, in pixels: the first
    // finger's, else the mouse's.
    float PointerDeltaX();

    float lastMouseX_ = 0;
    bool haveMouseX_ = false;
};

}  // namespace game
