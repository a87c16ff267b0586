// Overlap queries against mesh colliders: a sphere or a turned box touches a
// collider when it touches one of its triangles; layer masks, disabled
// colliders and transforms as for the ray casts.
#include <gtest/gtest.h>

#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/TriangleOverlap.h"
#include "support/TestScene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::Physics::OverlapBox;
using engine::Physics::OverlapSphere;

// A unit square in the plane z = 0, from (0, 0) to (1, 1).
engine::MeshCollider& Panel(testsupport::TestScene& t, const char* name, Vector3 at, int layer = 0) {
    auto mesh = std::make_shared<engine::Mesh>();
    EXPECT_TRUE(mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 1, 3, 2}));
    auto& o = t.scene.CreateObject(name);
    o.transform.SetPosition(at);
    o.layer = layer;
    auto& c = o.AddComponent<engine::MeshCollider>();
    c.SetSharedMesh(mesh);
    return c;
}

struct SphereCase {
    const char* what;
    Vector3 center;
    float radius;
    bool touches;
};

class SphereOverlap : public testing::TestWithParam<SphereCase> {};

TEST_P(SphereOverlap, TouchesWhenATriangleIsWithinTheRadius) {
    testsupport::TestScene t;
    engine::MeshCollider& panel = Panel(t, "panel", {0, 0, 0});
    std::vector<engine::MeshCollider*> found;
    const SphereCase& c = GetParam();
    EXPECT_EQ(OverlapSphere(t.scene, c.center, c.radius, found), c.touches ? 1 : 0) << c.what;
    if (c.touches) {
        EXPECT_EQ(found[0], &panel);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, SphereOverlap,
                         testing::Values(SphereCase{"in front of the middle", {0.5f, 0.5f, -0.3f}, 0.5f, true},
                                         SphereCase{"too far in front", {0.5f, 0.5f, -0.6f}, 0.5f, false},
                                         SphereCase{"beside an edge", {1.4f, 0.5f, 0}, 0.5f, true},
                                         SphereCase{"off a corner", {1.4f, 1.4f, 0}, 0.5f, false},
                                         SphereCase{"just touching", {0.5f, 0.5f, 1}, 1, true},
                                         SphereCase{"a negative radius", {0.5f, 0.5f, 0}, -1, false}));

TEST(Physics, ABoxTurnedOntoAPanelTouchesItWhereItsUprightBoxWouldNot) {
    testsupport::TestScene t;
    Panel(t, "panel", {0, 0, 0});
    std::vector<engine::MeshCollider*> found;
    // A thin box beside the panel's right edge, reaching 0.8 along its own x.
    const Vector3 center{1.5f, 0.5f, 0}, half{0.8f, 0.05f, 0.05f};
    EXPECT_EQ(OverlapBox(t.scene, center, half, Quaternion::Euler({0, 0, 0}), found), 1) << "reaches over the edge";
    EXPECT_EQ(OverlapBox(t.scene, center, half, Quaternion::Euler({0, 0, 90}), found), 0) << "stood up, it misses";
    EXPECT_EQ(OverlapBox(t.scene, {0.5f, 0.5f, 0.13f}, {0.1f, 0.1f, 0.1f}, {}, found), 0) << "in front of it";
    EXPECT_EQ(OverlapBox(t.scene, {0.5f, 0.5f, 0.13f}, {0.1f, 0.1f, 0.1f}, Quaternion::Euler({45, 0, 0}), found), 1)
        << "turned, its corner reaches the panel";
}

TEST(Physics, OverlapsFollowLayersEnabledStateAndTheObjectsTransform) {
    testsupport::TestScene t;
    engine::MeshCollider& near = Panel(t, "near", {0, 0, 0});
    engine::MeshCollider& hidden = Panel(t, "ignored", {0, 0, 0.1f}, engine::Layers::IgnoreRaycast);
    engine::MeshCollider& moved = Panel(t, "moved", {5, 0, 0});
    moved.GetTransform().SetLocalScale({2, 2, 2});
    std::vector<engine::MeshCollider*> found;
    EXPECT_EQ(OverlapSphere(t.scene, {0.5f, 0.5f, 0}, 0.3f, found), 1);
    EXPECT_EQ(found[0], &near);
    EXPECT_EQ(OverlapSphere(t.scene, {0.5f, 0.5f, 0}, 0.3f, found, engine::Physics::kAllLayers), 2);
    EXPECT_EQ(OverlapSphere(t.scene, {6.8f, 1.8f, 0}, 0.1f, found), 1) << "the scaled panel reaches (7, 2)";
    near.SetEnabled(false);
    hidden.SetEnabled(false);
    EXPECT_EQ(OverlapBox(t.scene, {0.5f, 0.5f, 0}, {2, 2, 2}, {}, found, engine::Physics::kAllLayers), 0);
}

TEST(TriangleOverlap, TheClosestPointOfADegenerateTriangleIsOnItsSegment) {
    const Vector3 p = engine::TriangleOverlap::ClosestPoint({0.5f, 1, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    EXPECT_NEAR(p.x, 0.5f, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
}

}  // namespace
