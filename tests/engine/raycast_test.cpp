// 3D ray casts against mesh colliders: both faces, every hit nearest first, layer
// masks, enabled state, the shape the collider was given, transforms, the camera.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "support/TestScene.h"

using engine::Physics::RaycastAll;

namespace {

// A unit square in the plane z = 0, from (0, 0) to (1, 1).
engine::MeshRef Square() {
    auto m = std::make_shared<engine::Mesh>();
    EXPECT_TRUE(m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    // Two triangles share the diagonal from (1, 0) to (0, 1), and both wind so that their normal
    // points towards +z.
    EXPECT_TRUE(m->SetTriangles({0, 1, 2, 1, 3, 2}));
    return m;
}

// Each panel gets a mesh of its own, so changing one leaves the others alone. The returned
// reference lasts until the object is destroyed.
engine::MeshCollider& Panel(testsupport::TestScene& t, const char* name, engine::Vector3 at, int layer = 0) {
    auto& o = t.scene.CreateObject(name);
    o.transform.SetPosition(at);
    o.layer = layer;
    auto& c = o.AddComponent<engine::MeshCollider>();
    c.SetSharedMesh(Square());
    return c;
}

// Meets an unmoved square at (0.5, 0.5), exactly on the diagonal its triangles share, so a cast
// that reported triangles instead of colliders could give two hits.
const engine::Ray kForward{{0.5f, 0.5f, -10}, {0, 0, 1}};

TEST(Raycast, HitsBothFaces) {
    testsupport::TestScene t;
    Panel(t, "panel", {});
    auto front = RaycastAll(t.scene, kForward);
    auto back = RaycastAll(t.scene, {{0.5f, 0.5f, 10}, {0, 0, -1}});
    ASSERT_EQ(front.size(), 1u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(front[0].distance, 10);
    EXPECT_FLOAT_EQ(back[0].point.x, 0.5f);
    // The triangles themselves face +z, so -1 here means the normal was turned towards the ray's
    // origin.
    EXPECT_FLOAT_EQ(front[0].normal.z, -1) << "the normal faces the ray";
    EXPECT_FLOAT_EQ(back[0].normal.z, 1);
}

TEST(Raycast, ReportsEveryColliderOnceNearestFirst) {
    testsupport::TestScene t;
    // Created before the nearer panel, so hits in order of creation would fail the checks below.
    auto& far = Panel(t, "far", {0, 0, 5});
    auto& near = Panel(t, "near", {0, 0, 1});
    // Covers x 3 to 4, while the ray runs at x 0.5.
    Panel(t, "aside", {3, 0, 2});
    auto hits = RaycastAll(t.scene, kForward);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_EQ(hits[1].collider, &far);
    EXPECT_FLOAT_EQ(hits[1].distance, 15);
    engine::RaycastHit nearest;
    ASSERT_TRUE(engine::Physics::Raycast(t.scene, kForward, nearest));
    EXPECT_EQ(nearest.collider, &near);
    // The nearer panel is 11 away, from z -10 to z 1, so a reach of 10.5 finds nothing.
    EXPECT_TRUE(RaycastAll(t.scene, kForward, 10.5f).size() == 0) << "beyond the reach";
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct MaskCase {
    const char* name;
    int layer;
    int mask;
    bool hit;
};

class RaycastLayers : public testing::TestWithParam<MaskCase> {};

TEST_P(RaycastLayers, FollowTheMask) {
    testsupport::TestScene t;
    Panel(t, "panel", {}, GetParam().layer);
    EXPECT_EQ(RaycastAll(t.scene, kForward, engine::Physics::kInfinity, GetParam().mask).size() == 1, GetParam().hit);
}

// Layer 2 is left out of the default mask but can be hit when asked for by number or through all
// layers. Layer 10 is in the default mask and is missed when only layer 0 is asked for.
INSTANTIATE_TEST_SUITE_P(
    Raycast, RaycastLayers,
    testing::Values(MaskCase{"defaultSeesDefault", 0, engine::Physics::kDefaultRaycastLayers, true},
                    MaskCase{"defaultSkipsIgnoreRaycast", 2, engine::Physics::kDefaultRaycastLayers, false},
                    MaskCase{"askedForIgnoreRaycast", 2, engine::Physics::LayerMask(2), true},
                    MaskCase{"allLayers", 2, engine::Physics::kAllLayers, true},
                    MaskCase{"shavedOutsideTheMask", 10, engine::Physics::LayerMask(0), false},
                    MaskCase{"shavedWithDefault", 10, engine::Physics::kDefaultRaycastLayers, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, SkipsDisabledCollidersAndInactiveObjects) {
    testsupport::TestScene t;
    auto& c = Panel(t, "panel", {});
    c.SetEnabled(false);
    EXPECT_TRUE(RaycastAll(t.scene, kForward).empty());
    // Switched back on before the object is made inactive, so each of the two states is tested
    // alone.
    c.SetEnabled(true);
    c.GetObject().SetActive(false);
    EXPECT_TRUE(RaycastAll(t.scene, kForward).empty());
    c.GetObject().SetActive(true);
    EXPECT_EQ(RaycastAll(t.scene, kForward).size(), 1u);
    t.scene.Destroy(c.GetObject());
    // The destroyed panel is checked after a step; c must not be used from here on.
    t.Step();
    EXPECT_TRUE(RaycastAll(t.scene, kForward).empty());
}

TEST(Raycast, ColliderKeepsTheShapeItWasGiven) {
    testsupport::TestScene t;
    auto& c = Panel(t, "panel", {});
    const engine::Ray aside{{5.5f, 0.5f, -10}, {0, 0, 1}};
    // Moves the mesh's corners to x 5 to 6 behind the collider's back, so it must still be hit at
    // the old place.
    ASSERT_TRUE(c.SharedMesh()->SetVertices({{5, 0, 0}, {6, 0, 0}, {5, 1, 0}, {6, 1, 0}}));
    EXPECT_EQ(RaycastAll(t.scene, kForward).size(), 1u);
    EXPECT_TRUE(RaycastAll(t.scene, aside).empty());
    // Handing over the same mesh again must not be skipped as no change: this is what makes the
    // collider take the new corners.
    c.SetSharedMesh(c.SharedMesh());
    EXPECT_TRUE(RaycastAll(t.scene, kForward).empty());
    EXPECT_EQ(RaycastAll(t.scene, aside).size(), 1u);
}

TEST(Raycast, FollowsTheCollidersTransform) {
    testsupport::TestScene t;
    auto& parent = t.scene.CreateObject("parent");
    parent.transform.SetPosition({10, 0, 3});
    parent.transform.SetLocalScale({2, 2, 2});
    parent.transform.SetEulerAngles({0, 0, 90});
    auto& c = Panel(t, "panel", {});
    // False keeps the panel's local values, so the parent's transform now applies to it. Corner
    // (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 2).
    c.GetTransform().SetParent(&parent.transform, false);
    // The square now spans x 8..10, y 0..2 at z = 3.
    auto hits = RaycastAll(t.scene, {{9, 1, -10}, {0, 0, 1}});
    ASSERT_EQ(hits.size(), 1u);
    // From z -10 to the parent's z of 3.
    EXPECT_NEAR(hits[0].distance, 13, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 9, 1e-4f);
    EXPECT_TRUE(RaycastAll(t.scene, kForward).empty());
}

TEST(Raycast, ThroughTheMainCameraAtAScreenPoint) {
    testsupport::TestScene t;
    auto& camObject = t.scene.CreateObject("camera");
    // Camera::Main below relies on this tag to find the camera.
    camObject.tag = engine::Camera::kMainCameraTag;
    camObject.transform.SetPosition({0, 0, -10});
    camObject.AddComponent<engine::Camera>();
    auto& c = Panel(t, "panel", {2, 1, 0});
    engine::Camera* cam = engine::Camera::Main(t.scene);
    ASSERT_NE(cam, nullptr);
    // Goes to the screen and back through the same camera, so the test needs no fixed window size.
    // The point is the middle of the panel, which covers x 2 to 3 and y 1 to 2.
    engine::Vector3 screen = cam->WorldToScreenPoint({2.5f, 1.5f, 0});
    auto hits = RaycastAll(t.scene, cam->ScreenPointToRay(screen));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &c);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-3f);
    EXPECT_TRUE(RaycastAll(t.scene, cam->ScreenPointToRay(cam->WorldToScreenPoint({0, 0, 0}))).empty());
}

TEST(Raycast, AColliderWithoutAMeshIsNeverHit) {
    testsupport::TestScene t;
    auto& c = Panel(t, "panel", {});
    // Taking the mesh away must also drop the shape the collider had already been given.
    c.SetSharedMesh(nullptr);
    EXPECT_TRUE(RaycastAll(t.scene, kForward).empty());
    EXPECT_TRUE(c.LocalBounds().IsEmpty());
}

}  // namespace
