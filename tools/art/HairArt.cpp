#include "tools/art/HairArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Mathf.h"

namespace art {

namespace {

using engine::Color32;
using engine::Texture;
namespace Mathf = engine::Mathf;

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 1024;
constexpr int kRows = 16;
constexpr int kColumnWidth = kAtlasWidth / 2;
constexpr int kRowHeight = kAtlasHeight / kRows;

enum class Style { Straight, Curly, Wavy, Braided, Braided2 };
enum class Layer { Base, Highlight, Shadow, Solid };

float Hash(int a, int b) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

// Smooth 1D value noise, 0..1.
float Noise(float x, int seed) {
    int i = static_cast<int>(std::floor(x));
    float f = x - static_cast<float>(i);
    float u = f * f * (3 - 2 * f);
    return Hash(i, seed) * (1 - u) + Hash(i + 1, seed) * u;
}

// 1 inside a band of half-width w around 0, fading out over `edge`.
float Band(float d, float w, float edge) { return Mathf::Clamp01((w - std::fabs(d)) / edge + 0.5f); }

// The tip narrows over the last third of the strand.
float Taper(float s) { return s < 0.65f ? 1.0f : Mathf::Lerp(1.0f, 0.35f, (s - 0.65f) / 0.35f); }

struct Sample {
    float alpha;
    float light;  // 0..1 grey level
};

// Lengthwise streaks: many thin hairs side by side.
float Streaks(float s, float t, int seed) {
    float across = t * 38.0f + Noise(s * 6.0f, seed) * 2.0f;
    return Noise(across, seed + 17);
}

// The hair's body for a style: where across the row the hair is (centre and
// half-width) and a shading term from the style's own pattern.
Sample Body(Style style, float s, float t) {
    float c = 0, w = 0.40f * Taper(s), shade = 1;
    switch (style) {
        case Style::Straight:
            break;
        case Style::Wavy:
            c = 0.10f * std::sin(2 * Mathf::PI * 3.0f * s);
            w = 0.36f * Taper(s);
            break;
        case Style::Curly: {
            // Ringlets: a tight wave whose crests read as loops.
            float phase = 2 * Mathf::PI * 8.0f * s;
            c = 0.22f * std::sin(phase);
            w = (0.20f + 0.06f * std::cos(phase)) * Taper(s);
            shade = 0.8f + 0.2f * std::cos(phase);
            break;
        }
        case Style::Braided: {
            // Plaits: lobes leaning left and right in turn.
            float k = s * 9.0f;
            int lobe = static_cast<int>(std::floor(k));
            float f = k - static_cast<float>(lobe);
            float side = (lobe % 2 == 0) ? 1.0f : -1.0f;
            c = side * 0.12f * (f - 0.5f);
            w = (0.30f + 0.08f * std::sin(Mathf::PI * f)) * Taper(s);
            shade = 0.65f + 0.35f * std::sin(Mathf::PI * f);
            break;
        }
        case Style::Braided2: {
            // Fishtail: fine diagonal strands crossing the middle.
            w = 0.34f * Taper(s);
            float diag = std::sin(2 * Mathf::PI * (14.0f * s + (t < 0.5f ? 3.0f : -3.0f) * t));
            shade = 0.7f + 0.3f * diag * diag;
            break;
        }
    }
    float d = (t - 0.5f) - c;
    return {Band(d, w, 0.03f) * (d > 0 ? 1.0f : 1.0f), shade};
}

Color32 PaintLayer(Style style, Layer layer, float s, float t, int seed) {
    Sample body = Body(style, s, t);
    float streak = Streaks(s, t, seed);
    float alpha = body.alpha, light = 1;
    switch (layer) {
        case Layer::Base:
            light = (0.78f + 0.22f * streak) * body.light;
            break;
        case Layer::Highlight: {
            // A few bright strands off the middle, brightest near the root.
            float lines = std::pow(std::max(0.0f, std::sin(t * 2 * Mathf::PI * 4.0f + Noise(s * 4, seed) * 2)), 3.0f);
            float sheen = 1.0f - std::fabs(t - 0.38f) * 1.6f;  // a gloss band a little above the middle
            alpha *= Mathf::Clamp01(lines * 0.9f + sheen * 0.35f) * (0.9f - 0.4f * s) * (0.6f + 0.4f * streak);
            break;
        }
        case Layer::Shadow: {
            float edge = std::fabs(t - 0.5f) * 2;  // darker towards the sides and between strands
            alpha *= Mathf::Clamp01(0.25f + 0.6f * edge * edge + 0.3f * (1 - streak)) * (1.2f - body.light * 0.4f);
            break;
        }
        case Layer::Solid:
            alpha = Body(style, s, t).alpha > 0.02f ? 1.0f : 0.0f;
            break;
    }
    auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {byte(light), byte(light), byte(light), byte(alpha)};
}

}  // namespace

Texture PaintHairAtlas() {
    Texture atlas("hairAtlas", kAtlasWidth, kAtlasHeight);
    struct Block {
        Style style;
        int column, firstRow;
    };
    const Block blocks[] = {{Style::Straight, 0, 0},
                            {Style::Curly, 0, 4},
                            {Style::Wavy, 0, 8},
                            {Style::Braided, 0, 12},
                            {Style::Braided2, 1, 0}};
    const Layer layers[] = {Layer::Base, Layer::Highlight, Layer::Shadow, Layer::Solid};
    for (const Block& b : blocks)
        for (int l = 0; l < 4; ++l) {
            int row = b.firstRow + l;
            int yTop = kAtlasHeight - row * kRowHeight;  // texture rows count from the bottom
            for (int py = 0; py < kRowHeight; ++py)
                for (int px = 0; px < kColumnWidth; ++px) {
                    float s = (static_cast<float>(px) + 0.5f) / kColumnWidth;
                    float t = (static_cast<float>(py) + 0.5f) / kRowHeight;
                    atlas.SetPixel(b.column * kColumnWidth + px, yTop - 1 - py,
                                   PaintLayer(b.style, layers[l], s, t, row * 31 + b.column));
                }
        }
    return atlas;
}

// Stubble: short dark dots scattered over a clear square, tinted by the hair colour.
Texture PaintStubble() {
    constexpr int kSize = 128;
    Texture stubble("stubbleTexture", kSize, kSize);
    for (int i = 0; i < 900; ++i) {
        float cx = Hash(i, 1) * kSize, cy = Hash(i, 2) * kSize;
        float angle = Hash(i, 3) * Mathf::PI, len = 1.5f + Hash(i, 4) * 2.5f;
        for (float k = -len; k <= len; k += 0.5f) {
            int x = static_cast<int>(cx + std::cos(angle) * k), y = static_cast<int>(cy + std::sin(angle) * k);
            Color32 old = stubble.GetPixel(x, y);
            std::uint8_t a = static_cast<std::uint8_t>(std::min(255, old.a + 150));
            stubble.SetPixel(x, y, {200, 200, 200, a});
        }
    }
    return stubble;
}

}  // namespace art
