// StrandReach: the strands a tool reaches with a sphere around the pointer, by
// the overlap query against the strands' mesh colliders (every layer). A
// collider's strand is the HairScript on its object or nearest ancestor; a
// falling clipping is nobody's hair any more and is never reached.
#pragma once

#include <vector>

#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Vector3.h"

namespace game {

class HairScript;

namespace StrandReach {

// Fills `found` with the colliders touching the sphere; returns how many.
int Sphere(const engine::Scene& scene, engine::Vector3 centre, float radius, std::vector<engine::MeshCollider*>& found);
// The styleable strand of a collider: nullptr for none or a falling clipping.
HairScript* StrandOf(const engine::MeshCollider* collider);
// The same for a collider's object or a strand object kept in a list.
HairScript* StrandOf(const engine::SceneObject* object);

}  // namespace StrandReach
}  // namespace game
