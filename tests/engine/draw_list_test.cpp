// The draw list's order: world items by sorting order, UI on top, ties stable.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "support/TestScene.h"

using engine::DrawItem;
using engine::DrawList;
using engine::DrawSpace;

TEST(DrawList, SortsWorldBySortingOrderThenScreenWithStableTies) {
    DrawList list;
    // The sequence is not set here: Add numbers the items as they come, and the trailing comments
    // below give those numbers.
    auto add = [&](DrawSpace space, int order) {
        DrawItem item;
        item.space = space;
        item.sortingOrder = order;
        list.Add(item);
    };
    add(DrawSpace::Screen, -100);  // 0
    add(DrawSpace::World, 7500);   // 1
    add(DrawSpace::World, -5000);  // 2
    add(DrawSpace::World, 7500);   // 3
    add(DrawSpace::Screen, 0);     // 4
    add(DrawSpace::World, 110);    // 5
    list.Sort();
    std::vector<std::uint32_t> order;
    for (const auto& i : list.Items()) order.push_back(i.sequence);
    // World items come first: -5000, 110, then the two at 7500 in the order they were added (1
    // before 3). Screen items follow, so even -100 draws above the world's 7500.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 5, 1, 3, 0, 4}));
}

TEST(DrawList, RenderersListWhatTheyDraw) {
    testsupport::TestScene t;
    auto& cam = t.scene.CreateObject("cam").AddComponent<engine::Camera>();
    auto& strand = t.scene.CreateObject("strand");
    auto mesh = std::make_shared<engine::Mesh>();
    ASSERT_TRUE(mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2}));
    strand.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& mr = strand.AddComponent<engine::MeshRenderer>();
    mr.sortingOrder = 42;

    auto& face = t.scene.CreateObject("face");
    face.transform.SetPosition({3, 0, 0});
    auto& sr = face.AddComponent<engine::SpriteRenderer>();
    sr.sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>("face", 200, 100));
    // With the pivot in the bottom left corner, the quad runs from the object's position to the
    // sprite's full size.
    sr.sprite->pivot = {0, 0};

    DrawList list;
    // The list is not sorted here, so items stand in the order of these two calls.
    mr.CollectDraws(list, cam);
    sr.CollectDraws(list, cam);
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[0].mesh, mesh.get());
    EXPECT_EQ(list.Items()[0].sortingOrder, 42);
    const auto& quad = list.Items()[1];
    ASSERT_EQ(quad.vertexCount, 4u);
    // A 200 by 100 texture makes a quad of 2 by 1 units, 100 pixels to the unit, and the third
    // vertex is the corner opposite the pivot. Vertices stay in the object's own space; the
    // position of 3 is in the item's transform.
    EXPECT_EQ(list.Vertices()[quad.firstVertex + 2].position, (engine::Vector3{2, 1, 0}));
    EXPECT_EQ(quad.transform.MultiplyPoint({0, 0, 0}), (engine::Vector3{3, 0, 0}));
}
