/*
 * Moves the camera against the drag while bClick is set. The limits are applied before the drag,
 * so a step past a limit lasts until the next Update.
 */
#include "game/core/CameraScroll.h"

#include <algorithm>

#include "engine/Application.h"
#include "game/core/CalmMode.h"

namespace game {

float CameraScroll::PointerDeltaX() {
    const engine::Input& input = GetApp().input;
    const float mouseX = input.MousePosition().x;
    // The first call has no earlier position and yields 0 instead of a jump.
    const float mouseDelta = haveMouseX_ ? mouseX - lastMouseX_ : 0.0f;
    lastMouseX_ = mouseX;
    haveMouseX_ = true;
    return input.TouchCount() > 0 ? input.GetTouch(0).deltaPosition.x : mouseDelta;
}

void CameraScroll::Update() {
    // The mouse is followed every frame, so a drag's first frame moves by that frame's movement only.
    const float deltaX = PointerDeltaX();
    engine::SceneObject* target = camera.Get();
    if (!target) return;
    engine::Transform& t = target->transform;
    posX = t.Position().x;
    if (posX <= minX)
        t.SetPosition({minX, 0, -10});
    else if (posX >= maxX)
        t.SetPosition({maxX, 0, -10});
    if (bClick) {
        float move = deltaX * speed;
        if (CalmMode::IsOn(GetApp())) {
            // The cap grows with the frame time, so the top speed does not depend on the frame
            // rate.
            const float most = kCalmSpeed * GetTime().deltaTime;
            move = std::clamp(move, -most, most);
        }
        // Read again because the limits above may have moved the camera since posX was taken.
        const engine::Vector3 p = t.Position();
        t.SetPosition({p.x - move, p.y, p.z});
    }
}

}  // namespace game
