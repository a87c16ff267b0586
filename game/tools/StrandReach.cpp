/*
 * Collects the mesh colliders within a sphere, on all layers, and resolves a collider or scene
 * object to its strand, or to nullptr when there is none.
 */
#include "game/tools/StrandReach.h"

#include "game/hair/HairScript.h"

namespace game::StrandReach {

int Sphere(const engine::Scene& scene, engine::Vector3 centre, float radius,
           std::vector<engine::MeshCollider*>& found) {
    return engine::Physics::OverlapSphere(scene, centre, radius, found, engine::Physics::kAllLayers);
}

HairScript* StrandOf(const engine::MeshCollider* collider) {
    return collider ? StrandOf(&collider->GetObject()) : nullptr;
}

HairScript* StrandOf(const engine::SceneObject* object) {
    HairScript* strand = object ? object->GetComponentInParent<HairScript>() : nullptr;
    // A clone is treated as no strand.
    return strand && !strand->isClone ? strand : nullptr;
}

}  // namespace game::StrandReach
