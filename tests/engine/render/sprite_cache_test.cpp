// The sprites the software rasterizer keeps between frames: drawn from what it
// kept they look exactly as when filtered afresh, and they are filtered again
// when what they show changes (the texture's pixels, a new texture at the
// same address, the sprite's place); what a frame did not draw is forgotten.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteCache.h"

using engine::Color32;
using engine::PixelRect;
using engine::RasterVertex;

namespace {

constexpr int kSize = 48;

// A texture with every texel different, some of them see-through.
engine::TextureRef Pattern(std::uint8_t seed) {
    auto t = std::make_shared<engine::Texture>("pattern", 12, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            t->SetPixel(x, y,
                        {std::uint8_t(x * 20 + seed), std::uint8_t(y * 25), seed, std::uint8_t((x + y) % 3 * 120)});
    return t;
}

// A canvas with a pattern of its own, so that blending over it shows.
std::vector<Color32> Background() {
    std::vector<Color32> pixels(std::size_t(kSize) * kSize);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {std::uint8_t(i * 7), std::uint8_t(i * 3), std::uint8_t(i), 255};
    return pixels;
}

struct SpriteCase {
    const char* name;
    float x0, y0, x1, y1;  // screen corners
    Color32 tint;
    PixelRect clip;
};

// The sprite as two triangles of a rectangle, drawn over the background.
std::vector<Color32> Draw(const engine::Texture& texture, const SpriteCase& sprite, engine::SpriteCache* cache) {
    std::vector<Color32> pixels = Background();
    const std::vector<RasterVertex> v = {{sprite.x0, sprite.y1, sprite.tint, 0, 0},
                                         {sprite.x1, sprite.y1, sprite.tint, 1, 0},
                                         {sprite.x1, sprite.y0, sprite.tint, 1, 1},
                                         {sprite.x0, sprite.y0, sprite.tint, 0, 1}};
    engine::SoftwareRasterizer(pixels.data(), kSize, kSize, kSize, cache)
        .DrawTriangles(&texture, v, std::vector<int>{0, 1, 2, 0, 2, 3}, sprite.clip);
    return pixels;
}

class KeptSprites : public testing::TestWithParam<SpriteCase> {};

TEST_P(KeptSprites, LookAsWhenFilteredAfresh) {
    const engine::TextureRef texture = Pattern(40);
    const std::vector<Color32> afresh = Draw(*texture, GetParam(), nullptr);
    engine::SpriteCache cache;
    for (int frame = 0; frame < 3; ++frame) {
        cache.Hold(texture);
        EXPECT_EQ(Draw(*texture, GetParam(), &cache), afresh) << "frame " << frame;
        EXPECT_GT(cache.KeptPixels(), 0u);
        cache.EndFrame();
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, KeptSprites,
                         testing::Values(SpriteCase{"Magnified", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}},
                                         SpriteCase{
                                             "Shrunk", 5.7f, 6.2f, 12.9f, 11.4f, {255, 255, 255, 255}, {0, 0, 48, 48}},
                                         SpriteCase{"AtItsOwnSize", 8, 8, 20, 18, {255, 255, 255, 255}, {0, 0, 48, 48}},
                                         SpriteCase{"Tinted", 3, 4, 40, 44, {250, 158, 179, 140}, {0, 0, 48, 48}},
                                         SpriteCase{"Clipped", -6, 2, 30, 60, {255, 255, 255, 255}, {4, 9, 25, 31}}),
                         [](const auto& info) { return info.param.name; });

TEST(SpriteCache, ATextureWhosePixelsChangedIsFilteredAgain) {
    const SpriteCase sprite{"", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    const engine::TextureRef texture = Pattern(40);
    engine::SpriteCache cache;
    cache.Hold(texture);
    Draw(*texture, sprite, &cache);
    *texture = *Pattern(90);
    ++texture->version;
    cache.Hold(texture);
    EXPECT_EQ(Draw(*texture, sprite, &cache), Draw(*texture, sprite, nullptr));
}

TEST(SpriteCache, ANewTextureAtADeadOnesAddressIsNotTakenForIt) {
    const SpriteCase sprite{"", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    // One place in memory, owned first by one texture and then by another of the same version.
    engine::Texture storage = *Pattern(40);
    engine::SpriteCache cache;
    {
        const engine::TextureRef first(&storage, [](engine::Texture*) {});
        cache.Hold(first);
        Draw(storage, sprite, &cache);
    }
    storage = *Pattern(90);
    const engine::TextureRef second(&storage, [](engine::Texture*) {});
    cache.Hold(second);
    EXPECT_EQ(Draw(storage, sprite, &cache), Draw(storage, sprite, nullptr));
}

TEST(SpriteCache, ASpriteMovedOrRetintedIsFilteredAgain) {
    const engine::TextureRef texture = Pattern(40);
    engine::SpriteCache cache;
    cache.Hold(texture);
    const SpriteCase before{"", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    Draw(*texture, before, &cache);
    for (const SpriteCase& after : {SpriteCase{"", 4, 4, 41, 44, before.tint, before.clip},
                                    SpriteCase{"", 3, 4, 40, 44, {200, 255, 255, 255}, before.clip},
                                    SpriteCase{"", 3, 4, 40, 44, before.tint, {0, 0, 20, 48}}})
        EXPECT_EQ(Draw(*texture, after, &cache), Draw(*texture, after, nullptr));
}

TEST(SpriteCache, AFrameForgetsTheSpritesItDidNotDraw) {
    const engine::TextureRef texture = Pattern(40);
    const SpriteCase sprite{"", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    engine::SpriteCache cache;
    cache.Hold(texture);
    Draw(*texture, sprite, &cache);
    const std::size_t kept = cache.KeptPixels();
    EXPECT_EQ(kept, 37u * 40u);
    cache.EndFrame();
    EXPECT_EQ(cache.KeptPixels(), kept) << "drawn this frame";
    cache.EndFrame();
    EXPECT_EQ(cache.KeptPixels(), 0u) << "not drawn in the last frame";
}

}  // namespace
