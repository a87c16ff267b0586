/*
 * Switches the effector between shown, calm and hidden, skipping whichever of the collider, wind
 * zone and force field it lacks.
 */
#include "game/tools/PointerEffector.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/ForceField.h"
#include "engine/render/WindZone.h"

namespace game::PointerEffector {

void On(engine::SceneObject& effector, engine::Vector3 position) {
    effector.SetActive(true);
    effector.transform.SetLocalPosition(position);
    // Needed even on an active object, since Calm turns the collider off without hiding it.
    if (auto* collider = effector.GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
}

void Calm(engine::SceneObject& effector) {
    if (auto* wind = effector.GetComponent<engine::WindZone>()) wind->windMain = 0;
    if (auto* field = effector.GetComponent<engine::ForceField>()) field->directionZ = 0;
    if (auto* collider = effector.GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

void Off(engine::SceneObject& effector) {
    effector.SetActive(false);
    // Wind and force are zeroed too, so showing the object again does not bring back an old push.
    Calm(effector);
}

}  // namespace game::PointerEffector
