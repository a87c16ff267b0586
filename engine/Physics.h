// Physics: 3D ray casts and overlap queries against the scene's mesh colliders.
// - Every collider the ray crosses is reported once, at its nearest crossing,
//   nearest collider first; both faces of a triangle count.
// - A layer mask selects the layers of the colliders' objects (bit n = layer n).
//   The default leaves out layer 2 "Ignore Raycast"; a mask that names it sees it.
// - The broad phase tests each collider's box before its triangles, and runs of a
//   collider's triangles before the triangles themselves, so a ray pays for the
//   triangles it can reach, not for every triangle of the scene.
// - Overlap queries report each collider with a triangle touching the shape
//   once, in the order the colliders joined the scene.
// Hits point at colliders by raw pointer: use them in the frame they were cast.
#pragma once

#include <limits>
#include <vector>

#include "engine/Ray.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"

namespace engine {

class MeshCollider;
class Scene;

struct RaycastHit {
    MeshCollider* collider = nullptr;
    Vector3 point;
    // Unit normal of the hit triangle, turned towards the ray's origin.
    Vector3 normal;
    float distance = 0;
    int triangleIndex = -1;
};

namespace Physics {

inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr int LayerMask(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }

// Clears `hits` and fills it with every collider the ray crosses within
// maxDistance, nearest first; returns how many. Reuses the vector's storage.
int RaycastAll(const Scene& scene, const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
               int layerMask = kDefaultRaycastLayers);
std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                   int layerMask = kDefaultRaycastLayers);
// The nearest crossing only.
[[nodiscard]] bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers);

// Clears `found` and fills it with every collider touching the world sphere /
// the world axis-aligned box (centre and half sizes); returns how many. A
// negative or not-a-number size finds nothing.
int OverlapSphere(const Scene& scene, Vector3 centre, float radius, std::vector<MeshCollider*>& found,
                  int layerMask = kAllLayers);
int OverlapBox(const Scene& scene, Vector3 centre, Vector3 halfExtents, std::vector<MeshCollider*>& found,
               int layerMask = kAllLayers);

}  // namespace Physics
}  // namespace engine
