// SoftwareRasterizer: draws textured, vertex-coloured triangles into an RGBA
// canvas on the CPU, for machines without a graphics card (and every headless
// run). It draws what SDL's software renderer drew, only much faster: a pair of
// triangles making an axis-aligned rectangle with one colour and straight
// texture coordinates is a sprite, stretched with bilinear filtering; every
// other triangle samples its texture at the nearest texel and blends its
// vertex colours. Colours multiply the texel, then "over" blending (SDL's
// integer rounding) puts the result on the canvas.
// Positions are canvas pixels with row 0 at the top; texture coordinates are the
// engine's (v up, as Texture's rows count). The canvas is borrowed, not owned.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/Color.h"
#include "engine/Texture.h"

namespace engine {

class RasterCache;
struct SpriteKey;

struct RasterVertex {
    float x = 0, y = 0;
    Color32 color;
    float u = 0, v = 0;
};

// A pixel rectangle, x0/y0 inclusive and x1/y1 exclusive, row 0 at the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

// The pixels both hold (empty when they do not meet).
inline PixelRect Intersect(PixelRect a, PixelRect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The smallest rectangle holding both (an empty one adds nothing).
inline PixelRect Union(PixelRect a, PixelRect b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

class SoftwareRasterizer {
public:
    // `pixels` holds height rows of `pitch` pixels (pitch >= width). With a
    // cache, stretched sprites are kept there and found again, and strands
    // read grey textures from its two-byte copies (see RasterCache).
    SoftwareRasterizer(Color32* pixels, int width, int height, int pitch, RasterCache* cache = nullptr)
        : pixels_(pixels), width_(width), height_(height), pitch_(pitch), cache_(cache) {}

    // Replaces the pixels of `area` (clipped to the canvas) with `color`, no blending.
    void Fill(PixelRect area, Color32 color);
    // Blends the triangles (three indices each) over the canvas inside `clip`;
    // `texture` null draws them in their vertex colours. Indices must lie within
    // `vertices`; a trailing partial triangle is ignored.
    void DrawTriangles(const Texture* texture, std::span<const RasterVertex> vertices, std::span<const int> indices,
                       PixelRect clip);

private:
    // `greys`: the texture's grey copy (RasterCache::GreyTexels), or null.
    void DrawTriangle(const Texture* texture, const std::uint16_t* greys, const RasterVertex& a, const RasterVertex& b,
                      const RasterVertex& c, PixelRect clip);
    void DrawSprite(const Texture* texture, const RasterVertex& topLeft, const RasterVertex& bottomRight,
                    PixelRect clip);
    // The sprite's coloured texels over key.shown, row by row, into `out`.
    static void FilterSprite(const Texture& texture, const SpriteKey& key, Color32* out);

    Color32* pixels_;
    int width_, height_, pitch_;
    RasterCache* cache_;
};

}  // namespace engine
