/*
 * Projects the held pointer to a world point at the eye's depth and puts the pupil on the line
 * from the eye's centre to it.
 */
#include "game/character/EyeFollowCursor.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"

namespace game {

void EyeFollowCursor::Update() {
    const engine::Input& input = GetApp().input;
    if (!Pointer::Held(input)) return;
    if (const GameManager* manager = GameManager::Instance(); manager && manager->IsPointerOverUI()) return;
    engine::SceneObject* centre = player.Get();
    engine::SceneObject* pupil = eyePos.Get();
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!centre || !pupil || !camera) return;

    const engine::Vector3 eye = centre->transform.Position();
    engine::Vector3 screen = Pointer::Position(input);
    // The depth is the eye's distance from the camera along z: a camera at -10 and an eye at 0
    // give 10.
    screen.z = eye.z - camera->GetTransform().Position().z;
    engine::Vector3 d = camera->ScreenToWorldPoint(screen) - eye;
    // A finger 0.5 units away is scaled back to 0.1; a nearer one keeps its offset, so a zero
    // vector is not normalized.
    if (d.SqrMagnitude() > kReach * kReach) d = d.Normalized() * kReach;
    pupil->transform.SetPosition(eye + d);
}

}  // namespace game
