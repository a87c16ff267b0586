// Merging child meshes into the object's own mesh.
#include <gtest/gtest.h>

#include "engine/MeshFilter.h"
#include "game/hair/MeshCombiner.h"
#include "support/TestScene.h"

namespace {

// Gives a parent and two nested children one coloured triangle each and lets MeshCombiner write
// the merged mesh into the parent's filter. The children's vertices are placed relative to the
// parent, so its own position and rotation must not get into the result. Colour identifies the
// source of each vertex.
engine::MeshRef Triangle(engine::Color color) {
    auto mesh = std::make_shared<engine::Mesh>();
    EXPECT_TRUE(mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_TRUE(mesh->SetColors({color, color, color}));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}));
    return mesh;
}

TEST(MeshCombiner, MergesTheChildrenAsTheyStandAroundTheObject) {
    testsupport::TestScene t;
    auto& root = t.scene.CreateObject("Hair");
    // With this pose child a stands at (10, 2, 0) in the world, so a merge in world space would
    // differ clearly from the expected (2, 0, 0).
    root.transform.SetPosition({10, 0, 0});
    root.transform.SetEulerAngles({0, 0, 90});
    auto& own = root.AddComponent<engine::MeshFilter>();
    own.mesh = Triangle(engine::Color::Black());
    auto& a = t.scene.CreateObject("a", &root.transform);
    a.transform.SetLocalPosition({2, 0, 0});
    a.AddComponent<engine::MeshFilter>().mesh = Triangle({1, 0, 0, 1});
    auto& b = t.scene.CreateObject("b", &a.transform);
    b.transform.SetLocalPosition({0, 3, 0});
    b.AddComponent<engine::MeshFilter>().mesh = Triangle({0, 1, 0, 1});

    root.AddComponent<game::MeshCombiner>().CombineMeshes();

    const engine::Mesh& m = *own.mesh;
    ASSERT_EQ(m.VertexCount(), 6) << "the object's own mesh is not part of the result";
    EXPECT_EQ(m.Vertices()[0], (engine::Vector3{2, 0, 0}));
    EXPECT_EQ(m.Vertices()[3], (engine::Vector3{2, 3, 0}));
    // The second triangle's indices are shifted by the 3 vertices before it; unshifted, both would
    // draw the first child.
    EXPECT_EQ(m.Triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(m.Colors()[4], (engine::Color{0, 1, 0, 1}));
    EXPECT_NEAR(root.transform.Position().x, 10, 1e-5f) << "the pose is restored";
    EXPECT_NEAR(root.transform.EulerAngles().z, 90, 1e-3f);
    // The count in the message includes the parent's own mesh, although that one is left out of
    // the result.
    EXPECT_TRUE(t.log.Contains("Hairis combining3meshes"));
}

}  // namespace
