// PointerEffector: the object that follows the pointer while a contact tool is
// in use (the razor's shavingEffector): a 2D trigger collider that nudges what it
// touches, a particle force field and a wind zone. Switched off, it is hidden
// and pushes nothing.
#pragma once

#include "engine/SceneObject.h"
#include "engine/Vector3.h"

namespace game::PointerEffector {

// Shown at `position` (local to its parent) with its collider on.
void On(engine::SceneObject& effector, engine::Vector3 position);
// Hidden, its wind and force field at rest, its collider off.
void Off(engine::SceneObject& effector);
// Wind and force field at rest and its collider off, but left where it is.
void Calm(engine::SceneObject& effector);

}  // namespace game::PointerEffector
