// Pictures by resource path: read once, decoded when first drawn or ahead of it on
// the worker, and only those a screen shows.
#include <gtest/gtest.h>

#include "content/TextureAssets.h"
#include "content/salon/SalonScene.h"
#include "engine/Files.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "support/TestScene.h"

namespace {

TEST(TextureAssets, AFileIsSharedAndDecodesOnUseToTheSamePixels) {
    testsupport::TestScene t;
    const engine::Resources& resources = t.app.GetResources();
    auto texture = content::LoadTexture(resources, "ui/star");
    ASSERT_TRUE(texture);
    EXPECT_EQ(content::LoadTexture(resources, "ui/star"), texture);
    EXPECT_GT(texture->Width(), 2) << "the painted star, not the missing-texture stand-in";
    EXPECT_FALSE(texture->Decoded());

    auto bytes = engine::Files::ReadBytes(*resources.Locate("ui/star"), engine::Files::kMaxAssetBytes);
    ASSERT_TRUE(bytes);
    auto eager = engine::ImageCodec::Decode(*bytes, "star");
    ASSERT_TRUE(eager);
    EXPECT_EQ(texture->Pixels(), eager->Pixels());
}

TEST(TextureAssets, OnlyThePicturesShownAreDecodedAhead) {
    testsupport::TestScene t;
    const engine::Resources& resources = t.app.GetResources();
    auto image = [&](const char* name, const char* path) -> engine::SceneObject& {
        auto& object = t.scene.CreateObject(name);
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Image>().sprite = content::LoadSprite(resources, path);
        return object;
    };
    image("Shown", "ui/star");
    image("Hidden", "ui/coin").SetActive(false);
    image("Off", "ui/play").GetComponent<engine::ui::Image>()->SetEnabled(false);
    auto& backdrop = t.scene.CreateObject("Backdrop");
    backdrop.AddComponent<engine::SpriteRenderer>().sprite = content::LoadSprite(resources, "ui/back");

    const std::vector<engine::TextureRef> shown = content::PicturesShown(t.scene);
    ASSERT_EQ(shown.size(), 2u);
    content::DecodeAhead(shown);
    content::FinishDecodingAhead();
    for (const char* path : {"ui/star", "ui/back"})
        EXPECT_TRUE(content::LoadTexture(resources, path)->Decoded()) << path;
    for (const char* path : {"ui/coin", "ui/play"})
        EXPECT_FALSE(content::LoadTexture(resources, path)->Decoded()) << path;
}

TEST(TextureAssets, TheSalonMenuDecodesItsBackdropAheadAndLeavesTheHairForACustomer) {
    testsupport::TestScene t;
    content::BuildSalon(t.scene);
    t.Step();
    content::FinishDecodingAhead();
    auto* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(content::LoadTexture(t.app.GetResources(), "salon/salonBackdrop")->Decoded());
    EXPECT_FALSE(manager->hairAtlas->Decoded());
}

}  // namespace
