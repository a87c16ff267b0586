// The rasterizer's inner loops, four pixels at a time, against the plain
// per-pixel sums they replace: the same bytes for every alpha, every run
// length (the one to three pixels of a run's end included), coordinates
// running off the texture on either side, and nothing written past a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/RasterSpan.h"

using engine::Color32;
using engine::raster::Ramp;
using engine::raster::TexelGrid;

namespace {

int Mul255(int a, int b) {
    const int v = a * b;
    return (v + 1 + (v >> 8)) >> 8;
}

Color32 Modulated(Color32 texel, Color32 color) {
    return {std::uint8_t(Mul255(texel.r, color.r)), std::uint8_t(Mul255(texel.g, color.g)),
            std::uint8_t(Mul255(texel.b, color.b)), std::uint8_t(Mul255(texel.a, color.a))};
}

// "Over" as SDL's software renderer rounds it, with its two short cuts.
Color32 Over(Color32 dst, Color32 color) {
    const int a = color.a;
    if (a == 0) return dst;
    if (a == 255) return color;
    auto mix = [a](int c, int d) { return std::uint8_t(Mul255(c, a) + Mul255(255 - a, d)); };
    return {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b),
            std::uint8_t(color.a + Mul255(255 - a, dst.a))};
}

// The texel under (u, v) as a plain loop would find it.
Color32 TexelAt(const TexelGrid& grid, float u, float v) {
    const int x = int(std::clamp(u, 0.0f, float(grid.width - 1)));
    const int y = int(std::clamp(v, 0.0f, float(grid.height - 1)));
    return grid.texels[y * grid.width + x];
}

// A row of varied pixels with a margin on both sides that a run must not touch.
struct Row {
    static constexpr int kMargin = 5;
    std::vector<Color32> pixels;
    explicit Row(int count, std::uint32_t seed = 1) : pixels(std::size_t(count + 2 * kMargin)) {
        std::mt19937 random(seed);
        for (Color32& p : pixels)
            p = {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())};
    }
    Color32* Run() { return pixels.data() + kMargin; }
};

constexpr std::uint8_t kAlphas[] = {0, 1, 128, 254, 255};

TEST(RasterSpan, OneColourBlendsAsThePlainSumOrFillsForEveryAlpha) {
    for (int alpha = 0; alpha < 256; ++alpha) {
        const Color32 color{200, 17, 99, std::uint8_t(alpha)};
        for (const int count : {1, 2, 3, 4, 5, 7, 8, 13}) {
            Row row(count, std::uint32_t(alpha));
            std::vector<Color32> expected = row.pixels;
            for (int i = 0; i < count; ++i)
                expected[std::size_t(Row::kMargin + i)] = Over(expected[std::size_t(Row::kMargin + i)], color);
            engine::raster::BlendColorRun(row.Run(), count, color);
            ASSERT_EQ(row.pixels, expected) << "alpha " << alpha << ", " << count << " pixels";
            // A fill replaces the run's pixels whatever the alpha, and only them.
            for (int i = 0; i < count; ++i) expected[std::size_t(Row::kMargin + i)] = color;
            engine::raster::FillRun(row.Run(), count, color);
            ASSERT_EQ(row.pixels, expected) << "filled, alpha " << alpha << ", " << count << " pixels";
        }
    }
}

// Alphas changing from pixel to pixel, and in blocks of four (wholly opaque,
// wholly clear or neither, as most of a cached sprite is).
TEST(RasterSpan, CachedColoursBlendAsThePlainSum) {
    for (const int block : {1, 4}) {
        for (const int count : {0, 1, 2, 3, 4, 6, 9, 16, 23}) {
            Row row(count, 3), colors(count, 4);
            for (int i = 0; i < count; ++i) colors.Run()[i].a = kAlphas[std::size_t(i / block) % std::size(kAlphas)];
            std::vector<Color32> expected = row.pixels;
            for (int i = 0; i < count; ++i) {
                Color32& p = expected[std::size_t(Row::kMargin + i)];
                p = Over(p, colors.Run()[i]);
            }
            engine::raster::BlendRun(row.Run(), colors.Run(), count);
            ASSERT_EQ(row.pixels, expected) << count << " pixels, alpha blocks of " << block;
        }
    }
}

// A texture of 8 by 5 texels, each different, alphas among kAlphas.
struct Patterned {
    std::vector<Color32> texels;
    TexelGrid grid;
    Patterned() : texels(40) {
        for (std::size_t i = 0; i < texels.size(); ++i)
            texels[i] = {std::uint8_t(i * 6), std::uint8_t(255 - i * 5), std::uint8_t(i * 37), kAlphas[i % 5]};
        grid = {texels.data(), 8, 5};
    }
};

struct RunCase {
    const char* name;
    Ramp s, t;
};

// Steps that cross texels, run backwards, stand still, and leave the texture
// on either side so that the clamp decides.
const RunCase kRuns[] = {
    {"Across", {0.2f, 0.37f}, {1.5f, 0.11f}},
    {"Backwards", {7.9f, -0.61f}, {4.2f, -0.23f}},
    {"OffBothSides", {-3.3f, 0.9f}, {6.5f, -0.8f}},
    {"FarOutside", {-1e9f, 2e8f}, {3e9f, -1e9f}},
    {"Still", {3.5f, 0}, {2.5f, 0}},
    {"Sliver", {5.01f, 2.7f}, {0.3f, 0.004f}},
};

// How far the run's row goes on past it: a short run is drawn as four pixels
// where the row has room for them, and must still change only its own.
constexpr int kRoomsAfter[] = {0, 1, Row::kMargin};

class TexturedRuns : public testing::TestWithParam<RunCase> {};

TEST_P(TexturedRuns, TintedTexelsBlendAsThePlainSum) {
    const Patterned texture;
    const RunCase& c = GetParam();
    for (const Color32 tint : {Color32{255, 255, 255, 255}, Color32{90, 200, 30, 128}, Color32{10, 20, 30, 1},
                               Color32{250, 240, 230, 254}, Color32{1, 2, 3, 0}}) {
        for (int count = 0; count <= 13; ++count) {
            for (const int room : kRoomsAfter) {
                Row row(count, std::uint32_t(count));
                std::vector<Color32> expected = row.pixels;
                for (int i = 0; i < count; ++i) {
                    const Color32 texel =
                        TexelAt(texture.grid, c.s.at + float(i) * c.s.step, c.t.at + float(i) * c.t.step);
                    Color32& p = expected[std::size_t(Row::kMargin + i)];
                    p = Over(p, Modulated(texel, tint));
                }
                engine::raster::TintedRows<Color32>(texture.grid, c.s.step, c.t.step, tint)
                    .Blend(row.Run(), count, c.s.at, c.t.at, row.Run() + count + room);
                ASSERT_EQ(row.pixels, expected)
                    << count << " pixels, " << room << " more in the row, tint alpha " << int(tint.a);
            }
        }
    }
}

// A grey texture kept as two bytes a texel blends exactly as the same texels
// in colour: every alpha, tint and run length, off the texture on either side.
TEST_P(TexturedRuns, GreyTexelsBlendAsTheirColours) {
    const Patterned texture;
    std::vector<Color32> colours(texture.texels.size());
    std::vector<std::uint16_t> greys(texture.texels.size());
    for (std::size_t i = 0; i < greys.size(); ++i) {
        const Color32 t = texture.texels[i];
        colours[i] = {t.r, t.r, t.r, t.a};
        greys[i] = std::uint16_t(t.r | t.a << 8);
    }
    const TexelGrid colourGrid{colours.data(), texture.grid.width, texture.grid.height};
    const engine::raster::GreyGrid greyGrid{greys.data(), texture.grid.width, texture.grid.height};
    const RunCase& c = GetParam();
    for (const Color32 tint : {Color32{255, 255, 255, 255}, Color32{90, 200, 30, 128}, Color32{250, 240, 230, 254}}) {
        for (int count = 0; count <= 13; ++count) {
            for (const int room : kRoomsAfter) {
                Row fromColours(count, std::uint32_t(count + 9)), fromGreys = fromColours;
                engine::raster::TintedRows<Color32>(colourGrid, c.s.step, c.t.step, tint)
                    .Blend(fromColours.Run(), count, c.s.at, c.t.at, fromColours.Run() + count + room);
                engine::raster::TintedRows<std::uint16_t>(greyGrid, c.s.step, c.t.step, tint)
                    .Blend(fromGreys.Run(), count, c.s.at, c.t.at, fromGreys.Run() + count + room);
                ASSERT_EQ(fromGreys.pixels, fromColours.pixels)
                    << count << " pixels, " << room << " more in the row, tint alpha " << int(tint.a);
            }
        }
    }
}

// A texel's place in a large texture is past what 16 bits hold (row 119 of
// 700 is texel 83,300): every texel of a long diagonal run is the one a plain
// row * width + column finds.
TEST(TexturedRuns, FindTheirTexelsInALargeTexture) {
    constexpr int kWidth = 700, kHeight = 120;
    std::vector<Color32> texels(std::size_t(kWidth) * kHeight);
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = {std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(i >> 16), 255};
    const TexelGrid grid{texels.data(), kWidth, kHeight};
    const Ramp s{3.5f, 5.7f}, t{0.25f, 0.97f};
    const Color32 white{255, 255, 255, 255};
    Row row(123);
    std::vector<Color32> expected = row.pixels;
    for (int i = 0; i < 123; ++i)
        expected[std::size_t(Row::kMargin + i)] = TexelAt(grid, s.at + float(i) * s.step, t.at + float(i) * t.step);
    engine::raster::TintedRows<Color32>(grid, s.step, t.step, white).Blend(row.Run(), 123, s.at, t.at, row.Run() + 123);
    EXPECT_EQ(row.pixels, expected);
}

TEST_P(TexturedRuns, ChangingColoursBlendAsThePlainSum) {
    const Patterned texture;
    const RunCase& c = GetParam();
    // Channels rising, falling and running past 0 and 255, where they are cut.
    const Ramp r{-20, 31}, g{300, -27.5f}, b{128.4f, 0}, a{250, -13.3f};
    for (const bool textured : {true, false}) {
        for (int count = 0; count <= 13; ++count) {
            Row row(count, std::uint32_t(count + 50));
            std::vector<Color32> expected = row.pixels;
            float rv = r.at, gv = g.at, bv = b.at, av = a.at;
            for (int i = 0; i < count; ++i) {
                auto cut = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 255.0f)); };
                const Color32 color{cut(rv), cut(gv), cut(bv), cut(av)};
                rv += r.step, gv += g.step, bv += b.step, av += a.step;
                const Color32 source =
                    textured
                        ? Modulated(TexelAt(texture.grid, c.s.at + float(i) * c.s.step, c.t.at + float(i) * c.t.step),
                                    color)
                        : color;
                Color32& p = expected[std::size_t(Row::kMargin + i)];
                p = Over(p, source);
            }
            engine::raster::BlendShadedRun(row.Run(), count, textured ? &texture.grid : nullptr, c.s, c.t, r, g, b, a);
            ASSERT_EQ(row.pixels, expected) << count << " pixels, textured " << textured;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, TexturedRuns, testing::ValuesIn(kRuns),
                         [](const auto& info) { return info.param.name; });

TEST(RasterSpan, ModulateIsTheRoundedDownProduct) {
    for (int a = 0; a < 256; a += 3)
        for (int b = 0; b < 256; b += 5) {
            const Color32 x{std::uint8_t(a), std::uint8_t(b), std::uint8_t(255 - a), std::uint8_t(a ^ b)};
            const Color32 y{std::uint8_t(b), std::uint8_t(a), std::uint8_t(b), std::uint8_t(255 - b)};
            ASSERT_EQ(engine::raster::Modulate(x, y), Modulated(x, y));
            ASSERT_EQ(Mul255(a, b), a * b / 255) << a << " " << b;
        }
}

}  // namespace
