// Pictures by resource path: read once while held, decoded when first drawn.
#include <gtest/gtest.h>

#include "content/TextureAssets.h"
#include "engine/Files.h"
#include "engine/render/ImageCodec.h"
#include "support/TestScene.h"

namespace {

// The test loads one picture twice through the resource path and expects a single shared texture
// that has not been decoded yet. It then reads the same file by hand, decodes it at once and
// compares all pixels, so decoding late must give the same result as decoding early.
TEST(TextureAssets, AFileIsSharedAndDecodesOnUseToTheSamePixels) {
    testsupport::TestScene t;
    const engine::Resources& resources = t.app.GetResources();
    auto texture = content::LoadTexture(resources, "ui/star");
    ASSERT_TRUE(texture);
    EXPECT_EQ(content::LoadTexture(resources, "ui/star"), texture);
    EXPECT_GT(texture->Width(), 2) << "the painted star, not the missing-texture stand-in";
    // This has to come before Pixels() is called below, because asking for the pixels decodes the
    // picture.
    EXPECT_FALSE(texture->Decoded());

    auto bytes = engine::Files::ReadBytes(*resources.Locate("ui/star"), engine::Files::kMaxAssetBytes);
    ASSERT_TRUE(bytes);
    auto eager = engine::ImageCodec::Decode(*bytes, "star");
    ASSERT_TRUE(eager);
    EXPECT_EQ(texture->Pixels(), eager->Pixels());
}

}  // namespace
