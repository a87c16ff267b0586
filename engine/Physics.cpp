/*
 * Answers ray casts and overlap queries by walking the scene's ColliderWorld and asking each
 * collider whose layer the mask selects. MeshCollider does the geometry; the code here filters,
 * keeps the nearest hit or orders them all, and turns a distance and triangle index into a
 * RaycastHit. A scene without a ColliderWorld yields no results.
 */
#include "engine/Physics.h"

#include <utility>

#include "engine/ColliderWorld.h"
#include "engine/MeshCollider.h"
#include "engine/Scene.h"

namespace engine::Physics {

namespace {

// LayerMask gives 0 for a layer outside 0 to 31, so an object on such a layer is not seen even
// with kAllLayers.
bool SeesLayer(int layerMask, int layer) { return (layerMask & LayerMask(layer)) != 0; }

RaycastHit MakeHit(MeshCollider& collider, const Ray& ray, float distance, int triangle) {
    RaycastHit hit;
    hit.collider = &collider;
    hit.distance = distance;
    hit.triangleIndex = triangle;
    hit.point = ray.GetPoint(distance);
    Vector3 n = collider.WorldNormal(triangle);
    // The triangle's normal follows its winding, so on a back face it points along the ray. A
    // positive dot product reveals that: for a ray along (0, 0, 1), a normal of (0, 0, 1) is
    // turned to (0, 0, -1).
    hit.normal = Vector3::Dot(n, ray.direction) > 0 ? -n : n;
    return hit;
}

}  // namespace

int RaycastAll(const Scene& scene, const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask) {
    hits.clear();
    const ColliderWorld* world = ColliderWorld::Find(scene);
    // The negated comparison also turns away a NaN distance, while infinity passes.
    if (!world || !(maxDistance >= 0)) return 0;
    for (MeshCollider* collider : world->Colliders()) {
        if (!SeesLayer(layerMask, collider->GetObject().layer)) continue;
        float distance;
        int triangle;
        if (!collider->Raycast(ray, maxDistance, distance, triangle)) continue;
        // Insert in order (ties keep the order found): a ray crosses few colliders,
        // and sorting this way needs no scratch memory.
        hits.push_back(MakeHit(*collider, ray, distance, triangle));
        // With hits at 2, 5 and 9, a new one at 4 swaps past 9 and 5 and stops behind 2.
        for (std::size_t i = hits.size() - 1; i > 0 && hits[i - 1].distance > hits[i].distance; --i)
            std::swap(hits[i - 1], hits[i]);
    }
    return static_cast<int>(hits.size());
}

std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    RaycastAll(scene, ray, hits, maxDistance, layerMask);
    return hits;
}

bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const ColliderWorld* world = ColliderWorld::Find(scene);
    if (!world || !(maxDistance >= 0)) return false;
    MeshCollider* best = nullptr;
    float bestDistance = maxDistance;
    int bestTriangle = -1;
    for (MeshCollider* collider : world->Colliders()) {
        if (!SeesLayer(layerMask, collider->GetObject().layer)) continue;
        float distance;
        int triangle;
        // Passing bestDistance shortens the ray after each hit, so farther colliders can drop out
        // at their boxes. A collider crossed at exactly that distance replaces the earlier one.
        if (collider->Raycast(ray, bestDistance, distance, triangle)) {
            best = collider;
            bestDistance = distance;
            bestTriangle = triangle;
        }
    }
    if (!best) return false;
    hit = MakeHit(*best, ray, bestDistance, bestTriangle);
    return true;
}

namespace {

// The layer test comes first, so masked-out colliders cost no geometry work.
template <class Touches>
int Overlap(const Scene& scene, std::vector<MeshCollider*>& found, int layerMask, const Touches& touches) {
    found.clear();
    const ColliderWorld* world = ColliderWorld::Find(scene);
    if (!world) return 0;
    for (MeshCollider* collider : world->Colliders())
        if (SeesLayer(layerMask, collider->GetObject().layer) && touches(*collider)) found.push_back(collider);
    return static_cast<int>(found.size());
}

}  // namespace

int OverlapSphere(const Scene& scene, Vector3 centre, float radius, std::vector<MeshCollider*>& found, int layerMask) {
    // Sizes need no check here: each collider refuses a negative or NaN one, which leaves found
    // empty.
    return Overlap(scene, found, layerMask,
                   [&](const MeshCollider& collider) { return collider.OverlapsSphere(centre, radius); });
}

int OverlapBox(const Scene& scene, Vector3 centre, Vector3 halfExtents, std::vector<MeshCollider*>& found,
               int layerMask) {
    return Overlap(scene, found, layerMask,
                   [&](const MeshCollider& collider) { return collider.OverlapsBox(centre, halfExtents); });
}

}  // namespace engine::Physics
