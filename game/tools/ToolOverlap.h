// ToolOverlap: the strands' colliders inside a region of the world, for the tools
// that work on an area (the grower's circle, the shower's spray). A collider
// counts when the box around its taken triangles, in the world, meets the region
// (one with no triangles, by its object's position);
// only enabled colliders on active objects count, every layer but "Ignore
// Raycast". Results hold raw pointers: use them in the step they were found.
#pragma once

#include <vector>

#include "engine/MeshCollider.h"
#include "engine/Scene.h"
#include "engine/Vector3.h"

namespace game::ToolOverlap {

// Fills `found` (cleared first, storage reused) and returns how many.
int Sphere(const engine::Scene& scene, engine::Vector3 centre, float radius, std::vector<engine::MeshCollider*>& found);
int Box(const engine::Scene& scene, engine::Vector3 centre, engine::Vector3 halfExtents,
        std::vector<engine::MeshCollider*>& found);

}  // namespace game::ToolOverlap
