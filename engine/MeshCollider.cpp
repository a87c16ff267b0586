/*
 * Copies a mesh into corner-and-edge triangles with a padded box around each run of kChunk, then
 * answers ray and overlap queries from that copy. Queries narrow down in three steps: the whole
 * box, each run's box, then the triangles themselves. Rays are taken into local space, while
 * overlaps use local space just to pick runs and test the triangles at their world corners.
 * Enabling adds the collider to its scene's ColliderWorld; disabling or destruction removes it
 * through world_.
 */
#include "engine/MeshCollider.h"

#include <cmath>

#include "engine/ColliderWorld.h"
#include "engine/Scene.h"
#include "engine/TriangleOverlap.h"

namespace engine {

namespace {
// Flat ribbons make flat boxes; a little padding keeps rays at a box's very edge
// from being lost to rounding in the slab test.
constexpr float kPadding = 1e-4f;

void Pad(Bounds& b) {
    b.min -= Vector3{kPadding, kPadding, kPadding};
    b.max += Vector3{kPadding, kPadding, kPadding};
}
}  // namespace

// A collider destroyed while still registered would leave a dangling pointer in the world's list,
// so it takes itself out first.
MeshCollider::~MeshCollider() {
    if (world_) world_->Remove(*this);
}

void MeshCollider::SetSharedMesh(MeshRef mesh) {
    mesh_ = std::move(mesh);
    // The old shape is dropped before the null check, so a null mesh leaves a collider that no
    // query hits.
    triangles_.clear();
    chunks_.clear();
    bounds_ = Bounds{};
    if (!mesh_) return;
    const auto& v = mesh_->Vertices();
    const auto& t = mesh_->Triangles();
    const std::size_t count = t.size() / 3;
    triangles_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The indices need no check here because Mesh refuses triangles that point past its
        // vertices.
        Vector3 a = v[t[3 * i]], b = v[t[3 * i + 1]], c = v[t[3 * i + 2]];
        triangles_.push_back({a, b - a, c - a});
        // A new run starts at triangles 0, 8, 16 and so on, so 20 triangles make runs of 8, 8 and
        // 4. The queries find run c at c * kChunk and depend on this layout.
        if (i % kChunk == 0) chunks_.emplace_back();
        Bounds& chunk = chunks_.back();
        chunk.Encapsulate(a);
        chunk.Encapsulate(b);
        chunk.Encapsulate(c);
        bounds_.Encapsulate(a);
        bounds_.Encapsulate(b);
        bounds_.Encapsulate(c);
    }
    for (Bounds& chunk : chunks_) Pad(chunk);
    if (!triangles_.empty()) Pad(bounds_);
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, float& distance, int& triangle) const {
    if (triangles_.empty()) return false;
    // Test in the collider's own space: the ray parameter stays the world distance
    // because the mapping is affine.
    const Matrix4x4& toLocal = GetTransform().WorldToLocalMatrix();
    const Vector3 origin = toLocal.MultiplyPoint(ray.origin);
    // The direction must not be normalized again, or t would become a local distance. Under a
    // scale of 2, a unit direction becomes 0.5 long and a hit 10 world units away lies 5 local
    // units off, still at t = 10.
    const Vector3 dir = toLocal.MultiplyVector(ray.direction);
    if (!bounds_.IntersectsRay(origin, dir, maxDistance)) return false;

    float best = maxDistance;
    int bestTriangle = -1;
    const int total = static_cast<int>(triangles_.size());
    for (int c = 0; c < static_cast<int>(chunks_.size()); ++c) {
        // Testing against best instead of maxDistance lets a near hit rule out later runs that
        // begin beyond it.
        if (!chunks_[c].IntersectsRay(origin, dir, best)) continue;
        const int end = std::min(total, (c + 1) * kChunk);
        for (int i = c * kChunk; i < end; ++i) {
            const Triangle& tri = triangles_[i];
            // Crossing of a ray and a triangle, either face (no culling).
            Vector3 p = Vector3::Cross(dir, tri.e2);
            float det = Vector3::Dot(tri.e1, p);
            // A determinant near zero means the ray is parallel to the triangle or the triangle
            // has no area; dividing by it would make u, w and t meaningless.
            if (std::fabs(det) < 1e-12f) continue;
            float inv = 1.0f / det;
            Vector3 s = origin - tri.v0;
            float u = Vector3::Dot(s, p) * inv;
            // The crossing is v0 + u * e1 + w * e2, inside the triangle when u and w are not
            // negative and their sum is at most 1: u = 0.7 with w = 0.5 is outside.
            if (u < 0 || u > 1) continue;
            Vector3 q = Vector3::Cross(s, tri.e1);
            float w = Vector3::Dot(dir, q) * inv;
            if (w < 0 || u + w > 1) continue;
            float t = Vector3::Dot(tri.e2, q) * inv;
            // A crossing at exactly best is accepted, so a hit at maxDistance counts, and of two
            // triangles at the same t the later one wins.
            if (t < 0 || t > best) continue;
            best = t;
            bestTriangle = i;
        }
    }
    if (bestTriangle < 0) return false;
    distance = best;
    triangle = bestTriangle;
    return true;
}

template <class Touches>
bool MeshCollider::AnyTriangleIn(const Bounds& local, const Touches& touches) const {
    if (triangles_.empty() || !bounds_.Intersects(local)) return false;
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const int total = static_cast<int>(triangles_.size());
    for (int c = 0; c < static_cast<int>(chunks_.size()); ++c) {
        if (!chunks_[c].Intersects(local)) continue;
        const int end = std::min(total, (c + 1) * kChunk);
        for (int i = c * kChunk; i < end; ++i) {
            const Triangle& tri = triangles_[i];
            const Vector3 a = toWorld.MultiplyPoint(tri.v0);
            // The edges go through MultiplyVector, which leaves out the translation that a already
            // carries.
            if (touches(a, a + toWorld.MultiplyVector(tri.e1), a + toWorld.MultiplyVector(tri.e2))) return true;
        }
    }
    return false;
}

namespace {

// The collider-space box around a world box: its corners taken into local space.
Bounds LocalBox(const Matrix4x4& toLocal, Vector3 centre, Vector3 half) {
    Bounds local;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner pick the side on x, y and z, so corner 5 gives (1, -1, 1). All
        // eight are needed, since a rotation can make any of them the outermost.
        const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        local.Encapsulate(toLocal.MultiplyPoint(centre + Vector3::Scale(half, sign)));
    }
    return local;
}

}  // namespace

bool MeshCollider::OverlapsSphere(Vector3 centre, float radius) const {
    // The negated comparison refuses NaN as well as negative sizes; zero passes.
    if (!(radius >= 0)) return false;
    // The sphere's world box is a loose but cheap broad phase in local space.
    const Bounds local = LocalBox(GetTransform().WorldToLocalMatrix(), centre, {radius, radius, radius});
    return AnyTriangleIn(
        local, [&](Vector3 a, Vector3 b, Vector3 c) { return TriangleOverlap::Sphere(a, b, c, centre, radius); });
}

bool MeshCollider::OverlapsBox(Vector3 centre, Vector3 halfExtents) const {
    if (!(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0)) return false;
    const Bounds local = LocalBox(GetTransform().WorldToLocalMatrix(), centre, halfExtents);
    return AnyTriangleIn(
        local, [&](Vector3 a, Vector3 b, Vector3 c) { return TriangleOverlap::Box(a, b, c, centre, halfExtents); });
}

Vector3 MeshCollider::WorldNormal(int triangle) const {
    if (triangle < 0 || triangle >= static_cast<int>(triangles_.size())) return {};
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const Triangle& tri = triangles_[triangle];
    // Crossing the world edges keeps the normal perpendicular under uneven scale, which mapping a
    // local normal as a vector would not.
    return Vector3::Cross(toWorld.MultiplyVector(tri.e1), toWorld.MultiplyVector(tri.e2)).Normalized();
}

void MeshCollider::OnEnable() { ColliderWorld::Of(GetScene()).Add(*this); }

void MeshCollider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
