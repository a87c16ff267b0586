// The salon as the game opens it: camera, manager with its textures, colours
// and shared materials, ready for a customer.
#include <gtest/gtest.h>

#include "content/TextureAssets.h"
#include "content/salon/SalonScene.h"
#include "engine/Camera.h"
#include "game/core/GameManager.h"
#include "support/TestScene.h"

// The tests run the game's own content builders in a test scene and read the results back. One
// builds the salon, steps the scene once and inspects what the manager singleton then holds:
// textures, colours and shared materials. The other asks for a picture that does not exist and
// checks both the replacement pixel and the warning in the captured log. Pointers and handles that
// later lines depend on are mostly asserted first, so a failed build ends the test there.
TEST(SalonScene, OpensWithTheCameraAndAManagerReadyForStrands) {
    testsupport::TestScene t;
    engine::SceneObject& managerObject = content::BuildSalon(t.scene);
    t.Step();
    auto* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(managerObject.GetComponent<game::GameManager>(), manager);
    ASSERT_NE(engine::Camera::Main(t.scene), nullptr);
    EXPECT_TRUE(manager->game);
    ASSERT_TRUE(manager->hairAtlas);
    EXPECT_EQ(manager->hairAtlas->Width(), 1024) << "the painted atlas, not the missing-texture stand-in";
    EXPECT_EQ(manager->baseColors.size(), 10u);
    ASSERT_TRUE(manager->hairAtlasMaterial);
    // This compares handles, not pictures: a second copy of the same atlas would fail.
    EXPECT_EQ(manager->hairAtlasMaterial->MainTexture(), manager->hairAtlas);
    EXPECT_EQ(manager->stubbleMaterial->name, "stubbleTexture");
    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Warning, "missing"));
}

TEST(SalonScene, AMissingTextureShowsMagentaAndSaysSo) {
    testsupport::TestScene t;
    auto texture = content::LoadTexture(t.app.GetResources(), "hair/nothing-here");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0), (engine::Color32{255, 0, 255, 255}));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "Texture 'hair/nothing-here' is missing"));
}
