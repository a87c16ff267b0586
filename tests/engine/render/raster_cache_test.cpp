// What the software rasterizer keeps between frames. Sprites: drawn from what
// it kept they look exactly as when filtered afresh, and they are filtered
// again when what they show changes (the texture's pixels, a new texture at
// the same address, the sprite's size, tint or part on the canvas), not when
// it moves by whole pixels; what a frame did not draw is forgotten. Grey textures: kept as two bytes a texel only while
// every texel is grey, and a strand drawn from them looks exactly as from its colours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/RasterCache.h"
#include "engine/render/SoftwareRasterizer.h"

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
std::vector<Color32> Draw(const engine::Texture& texture, const SpriteCase& sprite, engine::RasterCache* cache) {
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
    engine::RasterCache cache;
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

TEST(RasterCache, ATextureWhosePixelsChangedIsFilteredAgain) {
    const SpriteCase sprite{"", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    const engine::TextureRef texture = Pattern(40);
    engine::RasterCache cache;
    cache.Hold(texture);
    Draw(*texture, sprite, &cache);
    *texture = *Pattern(90);
    ++texture->version;
    cache.Hold(texture);
    EXPECT_EQ(Draw(*texture, sprite, &cache), Draw(*texture, sprite, nullptr));
}

TEST(RasterCache, ANewTextureAtADeadOnesAddressIsNotTakenForIt) {
    const SpriteCase sprite{"", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    // One place in memory, owned first by one texture and then by another of the same version.
    engine::Texture storage = *Pattern(40);
    engine::RasterCache cache;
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

TEST(RasterCache, ASpriteResizedOrRetintedIsFilteredAgain) {
    const engine::TextureRef texture = Pattern(40);
    engine::RasterCache cache;
    cache.Hold(texture);
    const SpriteCase before{"", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    Draw(*texture, before, &cache);
    for (const SpriteCase& after : {SpriteCase{"", 3, 4, 41, 44, before.tint, before.clip},
                                    SpriteCase{"", 3, 4, 40, 44, {200, 255, 255, 255}, before.clip},
                                    SpriteCase{"", 3, 4, 40, 44, before.tint, {0, 0, 20, 48}}})
        EXPECT_EQ(Draw(*texture, after, &cache), Draw(*texture, after, nullptr));
}

// A frame that draws part of the screen again clips every sprite to that
// part: the sprite comes from what was kept of it whole, not filtered again,
// and looks as filtered afresh. Its part off the canvas is never kept.
TEST(RasterCache, ASpriteDrawnAgainUnderAnotherClipComesFromWhatWasKept) {
    const engine::TextureRef texture = Pattern(40);
    engine::RasterCache cache;
    cache.Hold(texture);
    const SpriteCase whole{"", -5, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    Draw(*texture, whole, &cache);
    EXPECT_EQ(cache.KeptPixels(), 40u * 40u) << "the columns left of the canvas are not kept";
    for (const PixelRect clip : {PixelRect{0, 0, 20, 48}, PixelRect{10, 12, 30, 20}, PixelRect{39, 43, 48, 48}}) {
        const SpriteCase part{"", whole.x0, whole.y0, whole.x1, whole.y1, whole.tint, clip};
        EXPECT_EQ(Draw(*texture, part, &cache), Draw(*texture, part, nullptr));
    }
    EXPECT_EQ(cache.KeptPixels(), 40u * 40u) << "nothing kept a second time";
}

// A sprite on whole pixels filters the same wherever it lies: moved (as the
// customer bobs by a pixel) it comes from what was kept, and looks as
// filtered afresh at its new place; one moved half off the canvas keeps what
// lies on it.
TEST(RasterCache, ASpriteMovedByWholePixelsComesFromWhatWasKept) {
    const engine::TextureRef texture = Pattern(40);
    engine::RasterCache cache;
    cache.Hold(texture);
    const SpriteCase first{"", 3, 4, 30, 33, {250, 158, 179, 200}, {0, 0, 48, 48}};
    Draw(*texture, first, &cache);
    const std::size_t kept = cache.KeptPixels();
    for (const float dx : {1.0f, -2.0f, 11.0f}) {
        const SpriteCase moved{"", first.x0 + dx, first.y0 + 1, first.x1 + dx, first.y1 + 1, first.tint, first.clip};
        EXPECT_EQ(Draw(*texture, moved, &cache), Draw(*texture, moved, nullptr)) << "moved by " << dx;
        EXPECT_EQ(cache.KeptPixels(), kept) << "moved by " << dx << ": filtered again";
    }
    const SpriteCase offCanvas{"", -10, 4, 17, 33, first.tint, first.clip};
    EXPECT_EQ(Draw(*texture, offCanvas, &cache), Draw(*texture, offCanvas, nullptr));
    EXPECT_EQ(cache.KeptPixels(), kept + 17u * 29u) << "only the part on the canvas is kept";
}

TEST(RasterCache, AFrameForgetsTheSpritesItDidNotDraw) {
    const engine::TextureRef texture = Pattern(40);
    const SpriteCase sprite{"", 3, 4, 40, 44, {255, 255, 255, 255}, {0, 0, 48, 48}};
    engine::RasterCache cache;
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

namespace {

// A texture of greys (every alpha among them), one texel coloured if asked.
engine::TextureRef Greys(std::uint8_t seed, bool oneColoured = false) {
    auto t = std::make_shared<engine::Texture>("greys", 12, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const auto g = std::uint8_t(x * 20 + y + seed);
            t->SetPixel(x, y, {g, g, g, std::uint8_t((x * 7 + y * 3) % 4 * 85)});
        }
    if (oneColoured) t->SetPixel(11, 9, {10, 10, 11, 255});  // only its blue differs
    return t;
}

std::vector<std::uint16_t> AsGreys(const engine::Texture& texture) {
    std::vector<std::uint16_t> greys;
    for (const Color32 c : texture.Pixels()) greys.push_back(std::uint16_t(c.r | c.a << 8));
    return greys;
}

std::vector<std::uint16_t> Kept(engine::RasterCache& cache, const engine::Texture& texture) {
    const std::uint16_t* kept = cache.GreyTexels(texture);
    return kept ? std::vector<std::uint16_t>(kept, kept + texture.Pixels().size()) : std::vector<std::uint16_t>{};
}

}  // namespace

TEST(RasterCache, KeepsATextureAsGreysOnlyWhileEveryTexelIsGrey) {
    engine::RasterCache cache;
    const engine::TextureRef texture = Greys(3);
    cache.Hold(texture);
    EXPECT_EQ(Kept(cache, *texture), AsGreys(*texture));

    // (Assigning a texture takes its version too: each change gets a new one.)
    *texture = *Greys(3, /*oneColoured=*/true);
    texture->version = 1;
    EXPECT_EQ(cache.GreyTexels(*texture), nullptr) << "one texel has colour";

    *texture = *Greys(50);
    texture->version = 2;
    EXPECT_EQ(Kept(cache, *texture), AsGreys(*texture)) << "grey again, other greys";
}

TEST(RasterCache, GreysOfADeadTextureAreNotTakenForTheNewOneAtItsAddress) {
    engine::Texture storage = *Greys(3);
    engine::RasterCache cache;
    {
        const engine::TextureRef first(&storage, [](engine::Texture*) {});
        cache.Hold(first);
        ASSERT_NE(cache.GreyTexels(storage), nullptr);
    }
    storage = *Greys(3, /*oneColoured=*/true);
    const engine::TextureRef second(&storage, [](engine::Texture*) {});
    cache.Hold(second);
    EXPECT_EQ(cache.GreyTexels(storage), nullptr);
}

// A tinted strand (a sliver of a triangle, no sprite) over a patterned canvas:
// the same pixels from the kept greys as from the texture's colours.
TEST(RasterCache, AStrandFromGreysLooksAsFromItsColours) {
    const engine::TextureRef texture = Greys(7);
    engine::RasterCache cache;
    cache.Hold(texture);
    const Color32 tint{200, 120, 60, 255};
    const std::vector<RasterVertex> v = {
        {2.5f, 3, tint, 0.05f, 0.02f}, {9.5f, 5, tint, 0.95f, 0.1f}, {30, 45, tint, 0.6f, 0.97f}};
    auto draw = [&](engine::RasterCache* with) {
        std::vector<Color32> pixels = Background();
        engine::SoftwareRasterizer(pixels.data(), kSize, kSize, kSize, with)
            .DrawTriangles(texture.get(), v, std::vector<int>{0, 1, 2}, {0, 0, kSize, kSize});
        return pixels;
    };
    ASSERT_NE(cache.GreyTexels(*texture), nullptr);
    EXPECT_EQ(draw(&cache), draw(nullptr));
    EXPECT_NE(draw(nullptr), Background()) << "the strand is drawn";
}
