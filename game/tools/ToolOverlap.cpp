/*
 * Finds mesh colliders in a region by testing world-aligned boxes, not triangles, so a collider
 * can count although its mesh only comes near the region. Sphere and Box each supply a test, and
 * Collect applies it to the WorldBox of every collider whose layer passes the mask.
 */
#include "game/tools/ToolOverlap.h"

#include <algorithm>

#include "engine/Bounds.h"
#include "engine/ColliderWorld.h"
#include "engine/Physics.h"

namespace game::ToolOverlap {

namespace {

// The collider's taken triangles boxed in the world; a collider with none (a
// strand shaved to nothing) is the point of its object, so it can still be found.
engine::Bounds WorldBox(const engine::MeshCollider& collider) {
    const engine::Bounds& local = collider.LocalBounds();
    const engine::Transform& t = collider.GetTransform();
    engine::Bounds world;
    if (local.IsEmpty()) {
        world.Encapsulate(t.Position());
        return world;
    }
    // The bits of corner pick max or min per axis: 5 is binary 101, so max x, min y, max z. All
    // eight are needed because a rotation can make any of them the outermost in the world.
    for (int corner = 0; corner < 8; ++corner)
        world.Encapsulate(
            t.TransformPoint({corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                              corner & 4 ? local.max.z : local.min.z}));
    return world;
}

template <class Meets>
int Collect(const engine::Scene& scene, std::vector<engine::MeshCollider*>& found, Meets meets) {
    // Cleared before the early return, so a scene without a ColliderWorld gives an empty list, not
    // the previous results.
    found.clear();
    const engine::ColliderWorld* world = engine::ColliderWorld::Find(scene);
    if (!world) return 0;
    constexpr int kLayers = engine::Physics::kDefaultRaycastLayers;
    for (engine::MeshCollider* collider : world->Colliders()) {
        if (!(kLayers & engine::Physics::LayerMask(collider->GetObject().layer))) continue;
        if (meets(WorldBox(*collider))) found.push_back(collider);
    }
    return static_cast<int>(found.size());
}

}  // namespace

int Sphere(const engine::Scene& scene, engine::Vector3 centre, float radius,
           std::vector<engine::MeshCollider*>& found) {
    return Collect(scene, found, [centre, radius](const engine::Bounds& box) {
        // Clamping gives the box's point nearest the centre, or the centre itself when it is
        // inside. For a box from 0 to 2 on x, a centre at x 3 level with it and radius 1, the
        // squared distance 1 equals the limit and counts.
        const engine::Vector3 nearest{std::clamp(centre.x, box.min.x, box.max.x),
                                      std::clamp(centre.y, box.min.y, box.max.y),
                                      std::clamp(centre.z, box.min.z, box.max.z)};
        return (nearest - centre).SqrMagnitude() <= radius * radius;
    });
}

int Box(const engine::Scene& scene, engine::Vector3 centre, engine::Vector3 halfExtents,
        std::vector<engine::MeshCollider*>& found) {
    const engine::Vector3 lo = centre - halfExtents, hi = centre + halfExtents;
    return Collect(scene, found, [lo, hi](const engine::Bounds& box) {
        // The ranges must overlap on all three axes; touching counts, as with -1 to 1 against 1 to
        // 3.
        return box.min.x <= hi.x && box.max.x >= lo.x && box.min.y <= hi.y && box.max.y >= lo.y && box.min.z <= hi.z &&
               box.max.z >= lo.z;
    });
}

}  // namespace game::ToolOverlap
