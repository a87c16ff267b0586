// MeshCollider: the shape 3D ray casts hit (engine/Physics.h). It takes a copy of
// a mesh when given one (SetSharedMesh), so the mesh may go on changing while the
// collider keeps the shape it was given until it is given the mesh again.
// Only enabled colliders on active objects are hit; both faces of every triangle
// count. The object's layer decides which ray casts see it.
#pragma once

#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/Ray.h"

namespace engine {

class ColliderWorld;

class MeshCollider : public Component {
public:
    ~MeshCollider() override;

    // Takes the mesh's current triangles (none for a null mesh).
    void SetSharedMesh(MeshRef mesh);
    const MeshRef& SharedMesh() const { return mesh_; }
    // Local-space box around the taken triangles; empty when there are none.
    const Bounds& LocalBounds() const { return bounds_; }
    int TriangleCount() const { return static_cast<int>(triangles_.size()); }

    // The nearest crossing of a world ray within maxDistance: its distance along
    // the ray, the triangle and the world point. False when the ray misses.
    [[nodiscard]] bool Raycast(const Ray& ray, float maxDistance, float& distance, int& triangle) const;
    // Whether any taken triangle touches the world sphere / the world axis-aligned
    // box (centre and half sizes). Touching counts; the test is exact in world
    // space, whatever the object's scale.
    [[nodiscard]] bool OverlapsSphere(Vector3 centre, float radius) const;
    [[nodiscard]] bool OverlapsBox(Vector3 centre, Vector3 halfExtents) const;
    // Unit world normal of a taken triangle (zero for a degenerate one).
    Vector3 WorldNormal(int triangle) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ColliderWorld;

    // A triangle ready for the crossing test: a corner and its two edges.
    struct Triangle {
        Vector3 v0, e1, e2;
    };
    // Triangles in runs of kChunk with a box each, so a ray skips most of a long ribbon.
    static constexpr int kChunk = 8;

    // Runs `touches` on the world corners of each triangle whose chunk meets the
    // local box; true at the first that touches.
    template <class Touches>
    bool AnyTriangleIn(const Bounds& local, const Touches& touches) const;

    MeshRef mesh_;
    std::vector<Triangle> triangles_;
    std::vector<Bounds> chunks_;
    Bounds bounds_;
    ColliderWorld* world_ = nullptr;
    int worldIndex_ = -1;
};

}  // namespace engine
