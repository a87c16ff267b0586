// Mesh upload rules: no index past the vertices, channels sized with the vertices.
#include "engine/Mesh.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

namespace {

// The vertices go first, since the UVs and triangle indices are checked against their count. Index
// 3 is used, so the mesh needs all four.
engine::Mesh Quad() {
    engine::Mesh m;
    EXPECT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_TRUE(m.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_TRUE(m.SetTriangles({0, 1, 2, 1, 3, 2}));
    return m;
}

// Three ways to be wrong: 4 is one past the last vertex, -1 lies before the first, and two indices
// make no whole triangle.
TEST(Mesh, RefusesTrianglesPastTheVertices) {
    engine::LogCapture log;
    engine::Mesh m = Quad();
    EXPECT_FALSE(m.SetTriangles({0, 1, 4}));
    EXPECT_FALSE(m.SetTriangles({0, -1, 2}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_EQ(m.Triangles().size(), 6u) << "the old triangles stay";
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "outside the 4 vertices"));
}

TEST(Mesh, RefusesFewerVerticesThanTheTrianglesUse) {
    engine::LogCapture log;
    engine::Mesh m = Quad();
    // Refused because a triangle still uses index 3, which three vertices do not have.
    EXPECT_FALSE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(m.VertexCount(), 4);
    // The shrinking order: triangles first, then the vertices.
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    EXPECT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "set the triangles first"));
}

TEST(Mesh, ChannelsFollowTheVertexCount) {
    engine::LogCapture log;
    engine::Mesh m = Quad();
    ASSERT_TRUE(m.SetColors(std::vector<engine::Color>(4, {1, 0, 0, 1})));
    // Growing from 4 to 6 vertices grows the other channels along with them. Old entries are kept
    // and the new colours are white.
    ASSERT_TRUE(m.SetVertices(std::vector<engine::Vector3>(6)));
    EXPECT_EQ(m.UV().size(), 6u);
    ASSERT_EQ(m.Colors().size(), 6u);
    EXPECT_EQ(m.Colors()[0], (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(m.Colors()[5], engine::Color::White());
    EXPECT_FALSE(m.SetUV(std::vector<engine::Vector2>(5)));
    EXPECT_FALSE(m.SetColors(std::vector<engine::Color>(7)));
    // An empty list is taken although it does not match the 6 vertices, unlike the 5 and 7 above.
    EXPECT_TRUE(m.SetColors({}));
}

TEST(Mesh, RebuildingWithFewerVerticesReusesItsStorage) {
    engine::Mesh m;
    ASSERT_TRUE(m.SetVertices(std::vector<engine::Vector3>(64)));
    // The address shows a reallocation. Shrinking to 10 must keep the room for 64, so that growing
    // back ends up in the same memory.
    const engine::Vector3* storage = m.Vertices().data();
    ASSERT_TRUE(m.SetVertices(std::vector<engine::Vector3>(10)));
    ASSERT_TRUE(m.SetVertices(std::vector<engine::Vector3>(64)));
    EXPECT_EQ(m.Vertices().data(), storage);
}

}  // namespace
