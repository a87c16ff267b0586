// Sphere and box overlap queries against mesh colliders: random scenes of
// rotated, scaled triangles checked against a brute-force test written another
// way (nearest distance by plane and edges; box by clipping the triangle), and
// the layer masks and enabled state the queries share with ray casts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/TriangleOverlap.h"
#include "support/TestScene.h"

using engine::MeshCollider;
using engine::Vector3;

namespace {

// Compares the engine's overlap queries with slower reference geometry. RandomScene fills a scene
// with posed and scaled triangle meshes, and WorldTriangles gives each collider's triangles back
// in world space. For each query the sphere test compares the nearest Distance with the radius,
// while the box test asks ClipsToSomething; both leave out cases within kMargin of the surface.
// Scene and queries draw from one seeded generator, so an added or removed draw changes everything
// drawn after it. The last two tests use fixed values instead.
struct Tri {
    Vector3 a, b, c;
};

// Projects p on the line through a and b and clamps the foot to the segment. For p (5, 4, 0), a
// (0, 0, 0) and b (2, 0, 0), 10 / 4 = 2.5 becomes 1, so the distance is measured from b and is 5.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // Ends that coincide give len2 0, and dividing would make t NaN; t = 0 measures from a
    // instead.
    const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return Vector3::Distance(p, a + ab * t);
}

// Nearest distance: to the plane when the foot falls inside, else to the edges.
float Distance(Vector3 p, const Tri& t) {
    float best = std::min({SegmentDistance(p, t.a, t.b), SegmentDistance(p, t.b, t.c), SegmentDistance(p, t.c, t.a)});
    const Vector3 n = Vector3::Cross(t.b - t.a, t.c - t.a);
    const float n2 = n.SqrMagnitude();
    // A triangle flat as a line has next to no normal to divide by, and its edges already hold the
    // nearest distance.
    if (n2 <= 1e-12f) return best;
    // n is not unit length, so along counts multiples of n and the real distance is along times
    // sqrt(n2). With corners (0, 0, 0), (2, 0, 0), (0, 2, 0), n is (0, 0, 4); p (0.5, 0.5, 4)
    // gives along 16 / 16 = 1 and distance 4.
    const float along = Vector3::Dot(p - t.a, n) / n2;
    const Vector3 foot = p - n * along;
    // n comes from the same corner order as the edges, so the test holds for either winding; a
    // foot exactly on an edge counts as inside.
    auto side = [&](Vector3 u, Vector3 v) { return Vector3::Dot(Vector3::Cross(v - u, foot - u), n) >= 0; };
    if (side(t.a, t.b) && side(t.b, t.c) && side(t.c, t.a)) best = std::min(best, std::fabs(along) * std::sqrt(n2));
    return best;
}

// Whether anything of the triangle is left after clipping it by the box's six planes.
bool ClipsToSomething(const Tri& t, Vector3 centre, Vector3 half) {
    std::vector<Vector3> poly = {t.a, t.b, t.c};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            // Depth inside one face: sign 1 is the face at centre + half, sign -1 the one at
            // centre - half. With centre 0 and half 1, a coordinate of 3 gives -2 for the first
            // and 4 for the second. A negative half leaves no room between the two faces, so
            // nothing survives.
            auto coord = [&](Vector3 v) {
                const float c[3] = {v.x - centre.x, v.y - centre.y, v.z - centre.z};
                const float h[3] = {half.x, half.y, half.z};
                return h[axis] - sign * c[axis];  // inside when >= 0
            };
            std::vector<Vector3> out;
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const Vector3 p = poly[i], q = poly[(i + 1) % poly.size()];
                const float dp = coord(p), dq = coord(q);
                if (dp >= 0) out.push_back(p);
                // One end is inside and the other is not, so dp - dq cannot be zero. With dp 1 and
                // dq -3 the new corner lies a quarter of the way from p to q.
                if ((dp >= 0) != (dq >= 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
            }
            poly = std::move(out);
            if (poly.empty()) return false;
        }
    return true;
}

struct RandomScene {
    testsupport::TestScene t;
    engine::Random random{7};
    std::vector<MeshCollider*> colliders;

    // Braces evaluate their elements left to right, which fixes the order of the three draws;
    // function arguments in parentheses would not.
    Vector3 Point(float reach) {
        return {random.Range(-reach, reach), random.Range(-reach, reach), random.Range(-reach, reach)};
    }

    explicit RandomScene(int count) {
        for (int i = 0; i < count; ++i) {
            auto& o = t.scene.CreateObject("piece");
            o.transform.SetPosition(Point(3));
            o.transform.SetEulerAngles(Point(180));
            o.transform.SetLocalScale({random.Range(0.3f, 2.0f), random.Range(0.3f, 2.0f), random.Range(0.3f, 2.0f)});
            // The integer range leaves out its upper bound, so layers are 0 to 2, and pieces below
            // is 1 to 19.
            o.layer = random.Range(0, 3);
            std::vector<Vector3> vertices;
            std::vector<int> triangles;
            const int pieces = random.Range(1, 20);
            for (int k = 0; k < pieces; ++k) {
                const Vector3 base = Point(1);
                for (int corner = 0; corner < 3; ++corner) {
                    // Taken before the corner is added, the size is that corner's own index; no
                    // two triangles share a vertex.
                    triangles.push_back(static_cast<int>(vertices.size()));
                    vertices.push_back(base + Point(0.4f));
                }
            }
            auto mesh = std::make_shared<engine::Mesh>();
            EXPECT_TRUE(mesh->SetVertices(vertices));
            EXPECT_TRUE(mesh->SetTriangles(triangles));
            auto& collider = o.AddComponent<MeshCollider>();
            // The mesh has to be filled by now, because a collider keeps the shape its mesh had
            // when handed over.
            collider.SetSharedMesh(mesh);
            colliders.push_back(&collider);
        }
    }

    std::vector<Tri> WorldTriangles(const MeshCollider& collider) const {
        std::vector<Tri> out;
        const auto& m = collider.GetTransform().LocalToWorldMatrix();
        const auto& v = collider.SharedMesh()->Vertices();
        const auto& tr = collider.SharedMesh()->Triangles();
        // Adding 2 to i, rather than taking 2 from the unsigned size, keeps an empty list from
        // wrapping round.
        for (std::size_t i = 0; i + 2 < tr.size(); i += 3)
            out.push_back({m.MultiplyPoint(v[tr[i]]), m.MultiplyPoint(v[tr[i + 1]]), m.MultiplyPoint(v[tr[i + 2]])});
        return out;
    }
};

constexpr float kMargin = 1e-3f;

TEST(Overlap, SphereMatchesBruteForceOnRandomScenes) {
    RandomScene scene(40);
    // Reused by every query, so results left over from an earlier one would show up as wrong
    // matches.
    std::vector<MeshCollider*> found;
    int checked = 0, touching = 0;
    for (int query = 0; query < 300; ++query) {
        const Vector3 centre = scene.Point(4);
        const float radius = scene.random.Range(0.0f, 1.5f);
        // Queries 0, 3, 6 and so on see all layers; the others see only layer 1 or 2, so query 4
        // asks for layer 1.
        const int mask = query % 3 == 0 ? engine::Physics::kAllLayers : engine::Physics::LayerMask(query % 3);
        engine::Physics::OverlapSphere(scene.t.scene, centre, radius, found, mask);
        for (MeshCollider* collider : scene.colliders) {
            if (!(mask & engine::Physics::LayerMask(collider->GetObject().layer))) {
                EXPECT_EQ(std::count(found.begin(), found.end(), collider), 0);
                continue;
            }
            float nearest = 1e9f;
            for (const Tri& tri : scene.WorldTriangles(*collider)) nearest = std::min(nearest, Distance(centre, tri));
            if (std::fabs(nearest - radius) < kMargin) continue;  // on the surface: either answer is fair
            ++checked;
            const bool expected = nearest < radius;
            touching += expected;
            // Counting, rather than looking for presence, also catches a collider listed twice.
            EXPECT_EQ(std::count(found.begin(), found.end(), collider), expected ? 1 : 0)
                << "query " << query << " nearest " << nearest << " radius " << radius;
        }
    }
    EXPECT_GT(touching, 100) << "the random scenes should touch often enough to mean something";
}

TEST(Overlap, BoxMatchesBruteForceOnRandomScenes) {
    RandomScene scene(40);
    std::vector<MeshCollider*> found;
    int touching = 0;
    for (int query = 0; query < 300; ++query) {
        const Vector3 centre = scene.Point(4);
        const Vector3 half{scene.random.Range(0.0f, 1.2f), scene.random.Range(0.0f, 1.2f),
                           scene.random.Range(0.0f, 1.2f)};
        engine::Physics::OverlapBox(scene.t.scene, centre, half, found);
        for (MeshCollider* collider : scene.colliders) {
            // Two boxes bracket the real one: half 1 is tried as 1.001 and 0.999. Where both
            // agree, the real box must give the same answer.
            bool grown = false, shrunk = false;
            const Vector3 m{kMargin, kMargin, kMargin};
            for (const Tri& tri : scene.WorldTriangles(*collider)) {
                grown = grown || ClipsToSomething(tri, centre, half + m);
                shrunk = shrunk || ClipsToSomething(tri, centre, half - m);
            }
            if (grown != shrunk) continue;  // grazing the box: either answer is fair
            touching += grown;
            EXPECT_EQ(std::count(found.begin(), found.end(), collider), grown ? 1 : 0) << "query " << query;
        }
    }
    EXPECT_GT(touching, 100);
}

// One case for each region: three corners, three edges and the inside. From (2, 2, 0) the nearest
// point is on the slanted edge x + y = 2, at (1, 1, 0).
TEST(Overlap, ClosestPointOnTriangleRegions) {
    const Vector3 a{0, 0, 0}, b{2, 0, 0}, c{0, 2, 0};
    struct Case {
        Vector3 p, expected;
    } cases[] = {
        {{-1, -1, 3}, a},
        {{3, -1, 0}, b},
        {{-1, 3, 0}, c},
        {{1, -1, 0}, {1, 0, 0}},
        {{-1, 1, 0}, {0, 1, 0}},
        {{2, 2, 0}, {1, 1, 0}},
        {{0.5f, 0.5f, 4}, {0.5f, 0.5f, 0}},
    };
    for (const Case& k : cases) {
        const Vector3 got = engine::TriangleOverlap::ClosestPoint(k.p, a, b, c);
        EXPECT_NEAR(Vector3::Distance(got, k.expected), 0, 1e-5f) << k.p.x << "," << k.p.y << "," << k.p.z;
    }
    // The corners lie at x = 0, 2 and 4, so the answer is on the part between the last two;
    // looking only at the first edge would give (2, 0, 0).
    EXPECT_NEAR(Vector3::Distance(engine::TriangleOverlap::ClosestPoint({3, 1, 0}, a, b, {4, 0, 0}), {3, 0, 0}), 0,
                1e-5f)
        << "a triangle flat as a line still gives a point on it";
}

TEST(Overlap, SkipsDisabledCollidersAndRefusesBadSizes) {
    RandomScene scene(5);
    std::vector<MeshCollider*> found;
    EXPECT_EQ(engine::Physics::OverlapSphere(scene.t.scene, {}, 100, found), 5);
    scene.colliders[1]->SetEnabled(false);
    scene.colliders[2]->GetObject().SetActive(false);
    // One collider is switched off and another's object is inactive, which leaves 3 of the 5.
    EXPECT_EQ(engine::Physics::OverlapBox(scene.t.scene, {}, {100, 100, 100}, found), 3);
    EXPECT_EQ(engine::Physics::OverlapSphere(scene.t.scene, {}, -1, found), 0);
    // NaN compares false with everything, so a plain test for radius below zero would not stop it.
    EXPECT_EQ(engine::Physics::OverlapSphere(scene.t.scene, {}, std::nanf(""), found), 0);
    EXPECT_EQ(engine::Physics::OverlapBox(scene.t.scene, {}, {1, -1, 1}, found), 0);
}

}  // namespace
