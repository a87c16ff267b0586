// The rasterizer that draws the frame without a graphics card: what it covers
// (every pixel of a shape once, exactly the pixels whose centres a triangle
// holds, nothing outside the clip), sprites drawn
// exactly at their own size whichever diagonal splits them, no bleeding from a
// neighbour in an atlas, and the same picture as SDL's software renderer drew
// on a small scene of strands and sprites.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "engine/render/SoftwareRasterizer.h"

using engine::Color32;
using engine::PixelRect;
using engine::RasterVertex;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

struct Canvas {
    int width, height;
    std::vector<Color32> pixels;
    Canvas(int w, int h, Color32 fill = kBlack) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    engine::SoftwareRasterizer Raster() { return {pixels.data(), width, height, width}; }
    Color32 At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    PixelRect Whole() const { return {0, 0, width, height}; }
};

// A texture whose texel (x, y) has red x * 16, green y * 16 (rows from the bottom).
engine::Texture Gradient(int w, int h) {
    engine::Texture t("gradient", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, {std::uint8_t(x * 16), std::uint8_t(y * 16), 200, 255});
    return t;
}

struct QuadCase {
    const char* name;
    float corners[4][2];  // counter-clockwise on screen
};

class SharedEdges : public testing::TestWithParam<QuadCase> {};

// Half-transparent white over black: a pixel drawn twice would come out
// brighter, one left out stays black.
TEST_P(SharedEdges, TwoTrianglesOfAQuadCoverEachPixelOnce) {
    const auto& c = GetParam().corners;
    const Color32 half{255, 255, 255, 128};
    std::vector<RasterVertex> v;
    for (const auto& p : c) v.push_back({p[0], p[1], half, 0, 0});
    // Split along the diagonal 0-2 in one canvas, along 1-3 in the other.
    for (const std::vector<int>& split : {std::vector<int>{0, 1, 2, 0, 2, 3}, std::vector<int>{0, 1, 3, 1, 2, 3}}) {
        Canvas canvas(40, 40);
        canvas.Raster().DrawTriangles(nullptr, v, split, canvas.Whole());
        int covered = 0;
        for (const Color32& p : canvas.pixels) {
            if (p == kBlack) continue;
            EXPECT_EQ(p, (Color32{128, 128, 128, 255})) << "a pixel drawn twice";
            ++covered;
        }
        EXPECT_GT(covered, 100);
        // The centre of the shape is never a gap.
        float cx = 0, cy = 0;
        for (const auto& p : c) cx += p[0] / 4, cy += p[1] / 4;
        EXPECT_NE(canvas.At(int(cx), int(cy)), kBlack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SharedEdges,
    testing::Values(QuadCase{"Square", {{5, 5}, {5, 35}, {35, 35}, {35, 5}}},
                    QuadCase{"DiagonalThroughCentres", {{4.5f, 4.5f}, {4.5f, 30.5f}, {30.5f, 30.5f}, {30.5f, 4.5f}}},
                    QuadCase{"Rotated", {{20, 2}, {3, 19}, {20, 37}, {37, 20}}},
                    QuadCase{"Skewed", {{2.3f, 7.1f}, {9.8f, 36.2f}, {38.4f, 30.9f}, {26.7f, 3.3f}}}),
    [](const auto& info) { return info.param.name; });

TEST(SoftwareRasterizer, ASpriteAtItsOwnSizeShowsEveryTexelWhicheverDiagonalSplitsIt) {
    const engine::Texture texture = Gradient(8, 8);
    const Color32 white{255, 255, 255, 255};
    // Screen rows go down, texture rows up: the top edge shows the top row (v = 1).
    std::vector<RasterVertex> v = {
        {4, 12, white, 0, 0}, {12, 12, white, 1, 0}, {12, 4, white, 1, 1}, {4, 4, white, 0, 1}};
    for (const std::vector<int>& split : {std::vector<int>{0, 1, 2, 0, 2, 3}, std::vector<int>{0, 1, 3, 1, 2, 3}}) {
        Canvas canvas(16, 16);
        canvas.Raster().DrawTriangles(&texture, v, split, canvas.Whole());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(canvas.At(4 + x, 4 + y), texture.GetPixel(x, 7 - y)) << x << "," << y;
        EXPECT_EQ(canvas.At(3, 4), kBlack);
        EXPECT_EQ(canvas.At(12, 11), kBlack);
    }
}

TEST(SoftwareRasterizer, AMagnifiedSpriteOfAnAtlasNeverShowsItsNeighbours) {
    // The left half of the atlas is green, the right half red; the sprite is the left half.
    engine::Texture atlas("atlas", 4, 2, {0, 255, 0, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) atlas.SetPixel(x, y, {255, 0, 0, 255});
    const Color32 white{255, 255, 255, 255};
    std::vector<RasterVertex> v = {
        {0, 20, white, 0, 0}, {20, 20, white, 0.5f, 0}, {20, 0, white, 0.5f, 1}, {0, 0, white, 0, 1}};
    Canvas canvas(20, 20);
    canvas.Raster().DrawTriangles(&atlas, v, std::vector<int>{0, 1, 2, 0, 2, 3}, canvas.Whole());
    for (const Color32& p : canvas.pixels) ASSERT_EQ(p, (Color32{0, 255, 0, 255}));
}

TEST(SoftwareRasterizer, NothingIsDrawnOutsideTheClip) {
    const Color32 red{255, 0, 0, 255};
    std::vector<RasterVertex> v = {{0, 0, red, 0, 0}, {30, 2, red, 0, 0}, {3, 30, red, 0, 0}};
    Canvas canvas(30, 30);
    const PixelRect clip{5, 6, 12, 10};
    canvas.Raster().DrawTriangles(nullptr, v, std::vector<int>{0, 1, 2}, clip);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
            EXPECT_EQ(canvas.At(x, y), inside ? red : kBlack) << x << "," << y;
        }
}

// Whether the centre of pixel (x, y) lies in the triangle as drawn: corners cut
// to whole pixels, a centre on an edge taken by the triangle for which it is a
// top or left edge. Counted in half pixels, so every value is exact.
bool HoldsCentre(const std::vector<RasterVertex>& v, int x, int y) {
    std::int64_t px[3], py[3];
    for (int i = 0; i < 3; ++i) px[i] = std::int64_t(v[std::size_t(i)].x), py[i] = std::int64_t(v[std::size_t(i)].y);
    const std::int64_t area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    if (area == 0) return false;
    if (area < 0) std::swap(px[1], px[2]), std::swap(py[1], py[2]);
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const std::int64_t dx = px[j] - px[i], dy = py[j] - py[i];
        const std::int64_t e = dx * (2 * y + 1 - 2 * py[i]) - dy * (2 * x + 1 - 2 * px[i]);
        const bool ties = dy < 0 || (dy == 0 && dx < 0);
        if (!(e > 0 || (e == 0 && ties))) return false;
    }
    return true;
}

// Triangles of every kind: thin and long like strands, sliver-flat, both
// windings, corners off the canvas and off whole pixels, and a clip that cuts them.
TEST(SoftwareRasterizer, ATriangleCoversExactlyThePixelsWhoseCentresItHolds) {
    const Color32 red{255, 0, 0, 255};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-12, 52);
    std::vector<std::vector<RasterVertex>> shapes = {
        {{10, 2, red}, {13, 2, red}, {12.7f, 38.9f, red}},  // a strand
        {{2, 20, red}, {38, 21, red}, {20, 20.5f, red}},    // nearly flat
        {{5, 5, red}, {35, 35, red}, {5, 35, red}},         // level and upright edges
        {{35, 35, red}, {5, 5, red}, {5, 35, red}},         // the other winding
        {{-30, -8, red}, {70, 12, red}, {18, 90, red}},     // larger than the canvas
    };
    for (int i = 0; i < 200; ++i)
        shapes.push_back({{along(random), along(random), red},
                          {along(random), along(random), red},
                          {along(random), along(random), red}});
    for (const PixelRect clip : {PixelRect{0, 0, 40, 40}, PixelRect{7, 3, 29, 33}}) {
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            Canvas canvas(40, 40);
            canvas.Raster().DrawTriangles(nullptr, shapes[s], std::vector<int>{0, 1, 2}, clip);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool inClip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                    const bool held = inClip && HoldsCentre(shapes[s], x, y);
                    ASSERT_EQ(canvas.At(x, y), held ? red : kBlack) << "shape " << s << " at " << x << "," << y;
                }
        }
    }
}

// What a textured, coloured triangle puts on a pixel, worked out on its own in
// doubles: the corners cut to whole pixels and texels, the attributes at the
// pixel's centre, the nearest texel (clamped to the texture), the colour
// tinting it and "over" blending with SDL's rounding. False where the centre
// lies so close to a texel's border, or a channel so close to a whole number,
// that float rounding may go either way.
bool Expected(const std::vector<RasterVertex>& v, const engine::Texture& texture, int x, int y, Color32 beneath,
              Color32& out) {
    const int w = texture.Width(), h = texture.Height();
    double px[3], py[3], s[3], t[3], channel[4][3];
    for (int i = 0; i < 3; ++i) {
        const RasterVertex& p = v[std::size_t(i)];
        px[i] = double(int(p.x)), py[i] = double(int(p.y));
        s[i] = double(int(p.u * float(w))), t[i] = double(h - int((1 - p.v) * float(h)));
        const std::uint8_t c[4] = {p.color.r, p.color.g, p.color.b, p.color.a};
        for (int k = 0; k < 4; ++k) channel[k][i] = c[k];
    }
    const double cx = x + 0.5, cy = y + 0.5;
    const double area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    const double wb = ((cx - px[0]) * (py[2] - py[0]) - (cy - py[0]) * (px[2] - px[0])) / area;
    const double wc = ((px[1] - px[0]) * (cy - py[0]) - (py[1] - py[0]) * (cx - px[0])) / area;
    auto at = [&](const double* f) { return f[0] + wb * (f[1] - f[0]) + wc * (f[2] - f[0]); };
    auto nearWhole = [](double value) { return std::abs(value - std::round(value)) < 1e-3; };
    const double u = at(s), tv = at(t);
    if (nearWhole(u) || nearWhole(tv)) return false;
    std::uint8_t c[4];
    for (int k = 0; k < 4; ++k) {
        const double value = at(channel[k]);
        if (channel[k][0] != channel[k][1] || channel[k][0] != channel[k][2]) {
            if (nearWhole(value)) return false;
        }
        c[k] = std::uint8_t(std::clamp(value, 0.0, 255.0));
    }
    const Color32 texel =
        texture.GetPixel(std::clamp(int(std::floor(u)), 0, w - 1), std::clamp(int(std::floor(tv)), 0, h - 1));
    auto mul = [](int a, int b) { return (a * b + 1 + ((a * b) >> 8)) >> 8; };
    const Color32 color{std::uint8_t(mul(texel.r, c[0])), std::uint8_t(mul(texel.g, c[1])),
                        std::uint8_t(mul(texel.b, c[2])), std::uint8_t(mul(texel.a, c[3]))};
    const int a = color.a;
    auto mix = [&](int cc, int d) { return std::uint8_t(mul(cc, a) + mul(255 - a, d)); };
    out = {mix(color.r, beneath.r), mix(color.g, beneath.g), mix(color.b, beneath.b),
           std::uint8_t(a + mul(255 - a, beneath.a))};
    return true;
}

// Textured triangles of every kind over a canvas of varied pixels: each pixel
// whose centre a triangle holds gets exactly the blend worked out for it, every
// other pixel keeps its bytes.
TEST(SoftwareRasterizer, ATexturedTriangleBlendsEachHeldPixelAsWorkedOutForIt) {
    engine::Texture texture("patterned", 16, 8);
    const std::uint8_t alphas[] = {0, 1, 128, 254, 255};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            texture.SetPixel(
                x, y,
                {std::uint8_t(x * 16), std::uint8_t(y * 32), std::uint8_t(x * y * 2), alphas[std::size_t(x + y) % 5]});
    struct Shape {
        const char* name;
        std::vector<RasterVertex> corners;
    };
    const Color32 tint{250, 180, 90, 255}, faint{250, 180, 90, 1}, clear{90, 180, 250, 0};
    const Color32 half{40, 200, 120, 128}, most{200, 40, 120, 254};
    std::vector<Shape> shapes = {
        {"Strand", {{10, 2, tint, 0.1f, 0.95f}, {13, 2, tint, 0.3f, 0.95f}, {12.7f, 38.9f, tint, 0.2f, 0.05f}}},
        {"Sliver", {{3, 30, half, 0.05f, 0.5f}, {37, 27, half, 0.95f, 0.52f}, {20, 28.2f, half, 0.5f, 0.6f}}},
        {"Wide", {{2, 3, most, -0.4f, 1.3f}, {38, 6, most, 1.5f, 1.1f}, {15, 37, most, 0.4f, -0.6f}}},
        {"OffTheLeft", {{-20, 5, faint, 0, 0}, {12, 9, faint, 1, 0}, {-5, 35, faint, 0.5f, 1}}},
        {"OffTheRight", {{28, 4, tint, -1, 2}, {60, 20, tint, 2, 2}, {30, 36, tint, 0.5f, -1}}},
        {"OffTheTop", {{5, -30, half, 0.2f, 0.2f}, {35, -10, half, 0.9f, 0.3f}, {20, 12, half, 0.5f, 0.9f}}},
        {"OffTheBottom", {{5, 30, most, 0.1f, 0.1f}, {35, 28, most, 0.9f, 0.1f}, {18, 70, most, 0.5f, 3}}},
        {"Clear", {{4, 4, clear, 0, 0}, {36, 8, clear, 1, 0}, {10, 36, clear, 0, 1}}},
        {"ColoursChanging",
         {{3, 5, {255, 0, 30, 255}, 0, 1}, {37, 12, {0, 255, 200, 128}, 1, 0.8f}, {9, 36, {120, 60, 0, 1}, 0.2f, 0}}},
        {"ColoursChangingBackwards",
         {{9, 36, {120, 60, 0, 0}, 1.2f, -0.2f},
          {37, 12, {0, 255, 200, 254}, -0.3f, 1.4f},
          {3, 5, {255, 0, 30, 255}, 0.6f, 0.6f}}},
    };
    std::mt19937 random(11);
    int checked = 0, unsure = 0;
    for (const PixelRect clip : {PixelRect{0, 0, 40, 40}, PixelRect{6, 4, 31, 33}}) {
        for (const Shape& shape : shapes) {
            Canvas canvas(40, 40);
            for (Color32& p : canvas.pixels)
                p = {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())};
            const Canvas before = canvas;
            canvas.Raster().DrawTriangles(&texture, shape.corners, std::vector<int>{0, 1, 2}, clip);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool inClip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                    Color32 expected = before.At(x, y);
                    if (inClip && HoldsCentre(shape.corners, x, y)) {
                        if (!Expected(shape.corners, texture, x, y, before.At(x, y), expected)) {
                            ++unsure;
                            continue;
                        }
                        ++checked;
                    }
                    ASSERT_EQ(canvas.At(x, y), expected) << shape.name << " at " << x << "," << y;
                }
        }
    }
    EXPECT_GT(checked, 20 * unsure) << "too few pixels far enough from a texel's border to check";
}

TEST(SoftwareRasterizer, ATriangleWithACornerBeyondAnyScreenDrawsNothing) {
    const Color32 red{255, 0, 0, 255};
    for (const float far : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        std::vector<RasterVertex> v = {{2, 2, red}, {far, 5, red}, {5, 30, red}};
        Canvas canvas(32, 32);
        canvas.Raster().DrawTriangles(nullptr, v, std::vector<int>{0, 1, 2}, canvas.Whole());
        for (const Color32& p : canvas.pixels) ASSERT_EQ(p, kBlack) << far;
    }
}

// The same small scene through SDL's software renderer and through ours: a
// sprite stretched to twice its size and half transparent, and a fan of
// tinted, textured strand-like triangles with colours changing along them.
TEST(SoftwareRasterizer, DrawsWhatSdlsSoftwareRendererDrew) {
    constexpr int kSize = 64;
    const engine::Texture texture = Gradient(16, 16);
    std::vector<RasterVertex> v;
    std::vector<int> tri;
    const Color32 halfWhite{255, 255, 255, 160};
    for (RasterVertex corner : {RasterVertex{8, 40, halfWhite, 0, 0}, RasterVertex{40, 40, halfWhite, 1, 0},
                                RasterVertex{40, 8, halfWhite, 1, 1}, RasterVertex{8, 8, halfWhite, 0, 1}})
        v.push_back(corner);
    // Split along the diagonal SDL took as one copied rectangle.
    tri = {0, 1, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const int base = int(v.size());
        const float x = 10.3f + float(i) * 7.1f;
        const std::uint8_t shade = std::uint8_t(120 + i * 20);
        v.push_back({x, 20.2f, {shade, 90, 60, 255}, 0.1f, 0.9f});
        v.push_back({x + 5.4f, 22.7f, {200, shade, 90, 230}, 0.8f, 0.8f});
        v.push_back({x + 2.2f, 58.9f, {90, 60, shade, 200}, 0.4f, 0.1f});
        tri.insert(tri.end(), {base, base + 1, base + 2});
    }

    Canvas ours(kSize, kSize);
    ours.Raster().DrawTriangles(&texture, v, tri, ours.Whole());

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // SDL counts texture rows from the top.
    std::vector<Color32> rows(texture.Pixels().size());
    for (int y = 0; y < 16; ++y)
        std::copy_n(&texture.Pixels()[std::size_t(y) * 16], 16, &rows[std::size_t(15 - y) * 16]);
    SDL_Texture* upload = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 16, 16);
    ASSERT_TRUE(upload);
    SDL_UpdateTexture(upload, nullptr, rows.data(), 16 * 4);
    SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload, SDL_ScaleModeLinear);
    std::vector<SDL_Vertex> sdl;
    for (const RasterVertex& p : v)
        sdl.push_back({{p.x, p.y}, {p.color.r, p.color.g, p.color.b, p.color.a}, {p.u, 1 - p.v}});
    ASSERT_EQ(SDL_RenderGeometry(renderer, upload, sdl.data(), int(sdl.size()), tri.data(), int(tri.size())), 0);
    SDL_RenderFlush(renderer);

    // Rounding differs along edges and texel borders; the picture does not.
    int far = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Color32 theirs = static_cast<const Color32*>(surface->pixels)[y * (surface->pitch / 4) + x];
            const Color32 mine = ours.At(x, y);
            const int diff = std::max({std::abs(theirs.r - mine.r), std::abs(theirs.g - mine.g),
                                       std::abs(theirs.b - mine.b), std::abs(theirs.a - mine.a)});
            if (diff > 8) ++far;
        }
    EXPECT_LT(far, kSize * kSize / 20) << "more than one pixel in twenty differs visibly";
    SDL_DestroyTexture(upload);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
