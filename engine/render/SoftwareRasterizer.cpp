#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/render/SpriteCache.h"

namespace engine {

namespace {

// Beyond this a corner's coordinate no longer fits the edge arithmetic.
constexpr float kFarthestCorner = float(1 << 24);

PixelRect Intersect(PixelRect a, PixelRect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The four channels of a pixel side by side, each wide enough for a product
// of two bytes, so that one instruction works on all four.
using Channels = std::uint16_t __attribute__((vector_size(8)));
using ChannelBytes = std::uint8_t __attribute__((vector_size(4)));

Channels Widen(Color32 c) { return __builtin_convertvector(std::bit_cast<ChannelBytes>(c), Channels); }

Color32 Narrow(Channels v) { return std::bit_cast<Color32>(__builtin_convertvector(v, ChannelBytes)); }

// a * b / 255 in every channel, exact for bytes without a division.
Channels Mul255(Channels a, Channels b) {
    const Channels v = a * b;
    return (v + 1 + (v >> 8)) >> 8;
}

// "Over" blending with SDL's integer rounding, so pictures match what the
// software renderer drew before: the colour is multiplied by its alpha, then
// what lay beneath shows through by the rest.
void Blend(Color32& dst, Color32 color) {
    const std::uint16_t a = color.a;
    if (a == 0) return;
    if (a == 255) {
        dst = color;
        return;
    }
    const Channels byAlpha{a, a, a, 255};  // the alpha itself is kept, not squared
    const Channels rest = Channels{255, 255, 255, 255} - a;
    dst = Narrow(Mul255(Widen(color), byAlpha) + Mul255(rest, Widen(dst)));
}

Color32 Modulate(Color32 texel, Color32 color) { return Narrow(Mul255(Widen(texel), Widen(color))); }

void BlendModulated(Color32& dst, Color32 texel, Color32 color) { Blend(dst, Modulate(texel, color)); }

// One edge of a triangle in whole pixels, as the bound it puts on each row's
// span. Corners lie on whole pixels, so the edge's value at a pixel centre is
// exact in integers (counted in half pixels): two triangles sharing an edge
// see exact negatives of each other's value, and a centre on the edge goes to
// exactly one of them, the one for which the edge is a top or left edge.
// With the value A * x + R(y) the edge keeps x >= bound (A > 0), x < bound
// (A < 0), or every x or none (A == 0); the bound steps from row to row by
// whole numbers and a remainder, with no division after the first row.
struct EdgeBound {
    std::int64_t den = 0, num = 0, step = 0;  // the bound is floor(num / den), den > 0
    std::int64_t quotient = 0, remainder = 0, stepQuotient = 0, stepRemainder = 0;
    int side = 0;  // +1 a left bound, -1 a right bound, 0 none

    // The edge from (fx, fy) to (tx, ty) of a counter-clockwise triangle, from row y on.
    EdgeBound(std::int64_t fx, std::int64_t fy, std::int64_t tx, std::int64_t ty, int y) {
        const std::int64_t dx = tx - fx, dy = ty - fy;
        const bool takesTies = dy < 0 || (dy == 0 && dx < 0);
        // Twice the value at the centre of (x, y): dx * (2y + 1 - 2fy) - dy * (2x + 1 - 2fx).
        const std::int64_t a = -2 * dy;
        // Inside is value > 0, or >= 0 on a tie edge: a * x >= 1 - ties - R(y).
        num = dx * (2 * std::int64_t(y) + 1 - 2 * fy) - dy * (1 - 2 * fx) - 1 + (takesTies ? 1 : 0);
        step = 2 * dx;
        side = a > 0 ? 1 : (a < 0 ? -1 : 0);
        if (side == 0) return;
        den = a > 0 ? a : -a;
        quotient = FloorDiv(num, den);
        remainder = num - quotient * den;
        stepQuotient = FloorDiv(step, den);
        stepRemainder = step - stepQuotient * den;
    }
    // Whether a row is inside a level edge (side 0): num is then R(y) - 1 + ties.
    bool LevelAllows() const { return num >= 0; }
    // The first x inside (left bound) or one past the last (right bound).
    std::int64_t Bound() const { return side > 0 ? -quotient : quotient + 1; }
    void NextRow() {
        num += step;
        if (side == 0) return;
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= den) remainder -= den, ++quotient;
    }
    static std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
        const std::int64_t q = n / d;
        return q * d > n ? q - 1 : q;
    }
};

// An attribute's plane over the triangle: value at a plus gradients.
struct Plane {
    float at, dx, dy;
    Plane(float fa, float fb, float fc, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
          float area) {
        at = fa;
        // A strand's colour is the same at every corner: no division for it.
        if (fa == fb && fa == fc) {
            dx = dy = 0;
            return;
        }
        dx = ((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) / area;
        dy = ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) / area;
    }
    float Value(float x, float y, const RasterVertex& a) const { return at + dx * (x - a.x) + dy * (y - a.y); }
};

// Whether triangles p and q make an axis-aligned rectangle of one colour whose
// texture coordinates run along its sides: then they are a sprite. Gives its
// top-left and bottom-right corners (with their texture coordinates).
bool IsSprite(const RasterVertex* const p[3], const RasterVertex* const q[3], RasterVertex& topLeft,
              RasterVertex& bottomRight) {
    const RasterVertex* all[6] = {p[0], p[1], p[2], q[0], q[1], q[2]};
    float minX = all[0]->x, maxX = minX, minY = all[0]->y, maxY = minY;
    for (const RasterVertex* v : all) {
        minX = std::min(minX, v->x), maxX = std::max(maxX, v->x);
        minY = std::min(minY, v->y), maxY = std::max(maxY, v->y);
    }
    if (!(minX < maxX && minY < maxY)) return false;
    // Corners as bits: 1 for the right side, 2 for the bottom.
    int cornersOf[2] = {0, 0};
    float uAt[2] = {0, 0}, vAt[2] = {0, 0};
    bool uSeen[2] = {false, false}, vSeen[2] = {false, false};
    for (int i = 0; i < 6; ++i) {
        const RasterVertex& v = *all[i];
        if (!(v.x == minX || v.x == maxX) || !(v.y == minY || v.y == maxY)) return false;
        if (!(v.color == all[0]->color)) return false;
        const int right = v.x == maxX, bottom = v.y == maxY;
        if (uSeen[right] && uAt[right] != v.u) return false;
        if (vSeen[bottom] && vAt[bottom] != v.v) return false;
        uAt[right] = v.u, uSeen[right] = true;
        vAt[bottom] = v.v, vSeen[bottom] = true;
        cornersOf[i / 3] |= 1 << (right | bottom << 1);
    }
    // Each triangle covers three corners; the two corners they leave out are opposite.
    auto missing = [](int mask) {
        for (int c = 0; c < 4; ++c)
            if (mask == (0xF & ~(1 << c))) return c;
        return -1;
    };
    const int mp = missing(cornersOf[0]), mq = missing(cornersOf[1]);
    if (mp < 0 || mq < 0 || (mp ^ mq) != 3) return false;
    topLeft = {minX, minY, all[0]->color, uAt[0], vAt[0]};
    bottomRight = {maxX, maxY, all[0]->color, uAt[1], vAt[1]};
    return true;
}

}  // namespace

void SoftwareRasterizer::Fill(PixelRect area, Color32 color) {
    const PixelRect r = Intersect(area, {0, 0, width_, height_});
    if (r.Empty()) return;
    for (int y = r.y0; y < r.y1; ++y) std::fill(pixels_ + y * pitch_ + r.x0, pixels_ + y * pitch_ + r.x1, color);
}

void SoftwareRasterizer::DrawTriangles(const Texture* texture, std::span<const RasterVertex> vertices,
                                       std::span<const int> indices, PixelRect clip) {
    clip = Intersect(clip, {0, 0, width_, height_});
    if (clip.Empty()) return;
    if (texture && (texture->Width() == 0 || texture->Height() == 0)) return;
    const std::size_t count = indices.size() - indices.size() % 3;
    for (std::size_t t = 0; t < count;) {
        const RasterVertex* p[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
        if (t + 6 <= count) {
            const RasterVertex* q[3] = {&vertices[indices[t + 3]], &vertices[indices[t + 4]],
                                        &vertices[indices[t + 5]]};
            RasterVertex topLeft, bottomRight;
            if (IsSprite(p, q, topLeft, bottomRight)) {
                DrawSprite(texture, topLeft, bottomRight, clip);
                t += 6;
                continue;
            }
        }
        DrawTriangle(texture, *p[0], *p[1], *p[2], clip);
        t += 3;
    }
}

void SoftwareRasterizer::DrawTriangle(const Texture* texture, const RasterVertex& a0, const RasterVertex& b1,
                                      const RasterVertex& c1, PixelRect clip) {
    // Corners far beyond any screen cannot be cut to whole pixels; nothing we
    // draw reaches there.
    for (const RasterVertex* v : {&a0, &b1, &c1})
        if (!(std::abs(v->x) < kFarthestCorner && std::abs(v->y) < kFarthestCorner)) return;
    const int w = texture ? texture->Width() : 1, h = texture ? texture->Height() : 1;
    // Corners on whole pixels and whole texels, cut toward zero as SDL's software
    // renderer cut them: strands keep the look they always had.
    auto snap = [w, h](const RasterVertex& v) {
        RasterVertex s = v;
        s.x = float(static_cast<int>(v.x)), s.y = float(static_cast<int>(v.y));
        s.u = float(static_cast<int>(v.u * float(w))) / float(w);
        s.v = float(h - static_cast<int>((1 - v.v) * float(h))) / float(h);
        return s;
    };
    const RasterVertex a = snap(a0), b0 = snap(b1), c0 = snap(c1);
    const std::int64_t doubleArea =
        (std::int64_t(b0.x) - std::int64_t(a.x)) * (std::int64_t(c0.y) - std::int64_t(a.y)) -
        (std::int64_t(b0.y) - std::int64_t(a.y)) * (std::int64_t(c0.x) - std::int64_t(a.x));
    if (doubleArea == 0) return;
    // Counter-clockwise on screen (y down), so that inside is positive for every edge.
    const bool flip = doubleArea < 0;
    const RasterVertex& b = flip ? c0 : b0;
    const RasterVertex& c = flip ? b0 : c0;
    const float area = float(flip ? -doubleArea : doubleArea);

    const int y0 = std::max(clip.y0, int(std::min({a.y, b.y, c.y}))),
              y1 = std::min(clip.y1, int(std::max({a.y, b.y, c.y})));
    const int xLo = std::max(clip.x0, int(std::min({a.x, b.x, c.x}))),
              xHi = std::min(clip.x1, int(std::max({a.x, b.x, c.x})));
    if (y0 >= y1 || xLo >= xHi) return;

    auto edge = [y0](const RasterVertex& from, const RasterVertex& to) {
        return EdgeBound(std::int64_t(from.x), std::int64_t(from.y), std::int64_t(to.x), std::int64_t(to.y), y0);
    };
    EdgeBound edges[3] = {edge(b, c), edge(c, a), edge(a, b)};
    const Plane s(a.u * float(w), b.u * float(w), c.u * float(w), a, b, c, area);
    const Plane t(a.v * float(h), b.v * float(h), c.v * float(h), a, b, c, area);
    const bool oneColor = a.color == b.color && a.color == c.color;
    const Plane red(a.color.r, b.color.r, c.color.r, a, b, c, area);
    const Plane green(a.color.g, b.color.g, c.color.g, a, b, c, area);
    const Plane blue(a.color.b, b.color.b, c.color.b, a, b, c, area);
    const Plane alpha(a.color.a, b.color.a, c.color.a, a, b, c, area);
    const Color32* texels = texture ? texture->Pixels().data() : nullptr;
    const Color32 white{255, 255, 255, 255};

    for (int y = y0; y < y1; ++y) {
        std::int64_t left = xLo, right = xHi;
        bool empty = false;
        for (EdgeBound& e : edges) {
            if (e.side > 0) left = std::max(left, e.Bound());
            if (e.side < 0) right = std::min(right, e.Bound());
            if (e.side == 0 && !e.LevelAllows()) empty = true;
            e.NextRow();
        }
        if (empty || left >= right) continue;

        const float px = float(left) + 0.5f, py = float(y) + 0.5f;
        float sx = s.Value(px, py, a), tx = t.Value(px, py, a);
        Color32* dst = pixels_ + y * pitch_ + left;
        const int count = int(right - left);
        auto texelAt = [&](float u, float v) {
            const int ix = std::clamp(static_cast<int>(u), 0, w - 1);
            const int iy = std::clamp(static_cast<int>(v), 0, h - 1);
            return texels[iy * w + ix];
        };
        if (oneColor) {
            // Strands: one colour over the whole triangle, only the texel changes.
            const Color32 color = a.color;
            if (!texels) {
                for (int i = 0; i < count; ++i) BlendModulated(dst[i], white, color);
                continue;
            }
            for (int i = 0; i < count; ++i) {
                BlendModulated(dst[i], texelAt(sx, tx), color);
                sx += s.dx, tx += t.dx;
            }
            continue;
        }
        float r = red.Value(px, py, a), g = green.Value(px, py, a), bl = blue.Value(px, py, a),
              al = alpha.Value(px, py, a);
        for (int i = 0; i < count; ++i) {
            const Color32 texel = texels ? texelAt(sx, tx) : white;
            const Color32 color{std::uint8_t(std::clamp(r, 0.0f, 255.0f)), std::uint8_t(std::clamp(g, 0.0f, 255.0f)),
                                std::uint8_t(std::clamp(bl, 0.0f, 255.0f)), std::uint8_t(std::clamp(al, 0.0f, 255.0f))};
            BlendModulated(dst[i], texel, color);
            sx += s.dx, tx += t.dx;
            r += red.dx, g += green.dx, bl += blue.dx, al += alpha.dx;
        }
    }
}

void SoftwareRasterizer::DrawSprite(const Texture* texture, const RasterVertex& topLeft,
                                    const RasterVertex& bottomRight, PixelRect clip) {
    // Placed on whole pixels the way SDL placed a copied rectangle (position and
    // size cut to whole numbers), so sprites land where they always did.
    const int x0 = static_cast<int>(topLeft.x), y0 = static_cast<int>(topLeft.y);
    const PixelRect place{x0, y0, x0 + static_cast<int>(bottomRight.x - topLeft.x),
                          y0 + static_cast<int>(bottomRight.y - topLeft.y)};
    const PixelRect r = Intersect(place, clip);
    if (r.Empty()) return;
    const Color32 color = topLeft.color;
    if (!texture) {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) Blend(pixels_[y * pitch_ + x], color);
        return;
    }
    const SpriteKey key{texture, texture->version, place, r, topLeft.u, topLeft.v, bottomRight.u, bottomRight.v, color};
    const std::vector<Color32>* texels = cache_ ? cache_->Find(key) : nullptr;
    if (!texels) {
        thread_local std::vector<Color32> scratch;
        std::vector<Color32>* kept = cache_ ? cache_->Keep(key) : nullptr;
        std::vector<Color32>& out = kept ? *kept : scratch;
        out.resize(std::size_t(r.x1 - r.x0) * std::size_t(r.y1 - r.y0));
        FilterSprite(*texture, key, out.data());
        texels = &out;
    }
    const int width = r.x1 - r.x0;
    const Color32* from = texels->data();
    for (int y = r.y0; y < r.y1; ++y, from += width) {
        Color32* dst = pixels_ + y * pitch_ + r.x0;
        for (int i = 0; i < width; ++i) Blend(dst[i], from[i]);
    }
}

void SoftwareRasterizer::FilterSprite(const Texture& texture, const SpriteKey& key, Color32* out) {
    // Bilinear filtering over the texels the sprite shows, never reaching past
    // them into the rest of an atlas.
    struct Tap {
        int i0, i1, weight;  // weight of i1 in 1/256
    };
    auto taps = [](int from, int to, float edge0, float edge1, float s0, float s1, int size, std::vector<Tap>& out) {
        const float lo = std::min(s0, s1), hi = std::max(s0, s1);
        const int first = std::clamp(static_cast<int>(std::floor(lo)), 0, size - 1);
        const int last = std::clamp(static_cast<int>(std::ceil(hi)) - 1, first, size - 1);
        const float perPixel = (s1 - s0) / (edge1 - edge0);
        out.clear();
        for (int i = from; i < to; ++i) {
            const float at = std::clamp(s0 + (float(i) + 0.5f - edge0) * perPixel - 0.5f, float(first), float(last));
            const int i0 = static_cast<int>(at);
            const int i1 = std::min(i0 + 1, last);
            out.push_back({i0, i1, static_cast<int>((at - float(i0)) * 256.0f + 0.5f)});
        }
    };
    const PixelRect& place = key.place;
    const PixelRect& r = key.shown;
    const int w = texture.Width(), h = texture.Height();
    thread_local std::vector<Tap> columns, rows;
    taps(r.x0, r.x1, float(place.x0), float(place.x1), key.u0 * float(w), key.u1 * float(w), w, columns);
    taps(r.y0, r.y1, float(place.y0), float(place.y1), key.v0 * float(h), key.v1 * float(h), h, rows);
    const Color32* texels = texture.Pixels().data();
    const Color32 color = key.color;
    auto mix = [](int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); };
    for (const Tap& row : rows) {
        const Color32* lower = texels + row.i0 * w;
        const Color32* upper = texels + row.i1 * w;
        for (const Tap& col : columns) {
            const Color32 p00 = lower[col.i0], p01 = lower[col.i1], p10 = upper[col.i0], p11 = upper[col.i1];
            const Color32 texel{
                std::uint8_t(mix(mix(p00.r, p01.r, col.weight), mix(p10.r, p11.r, col.weight), row.weight)),
                std::uint8_t(mix(mix(p00.g, p01.g, col.weight), mix(p10.g, p11.g, col.weight), row.weight)),
                std::uint8_t(mix(mix(p00.b, p01.b, col.weight), mix(p10.b, p11.b, col.weight), row.weight)),
                std::uint8_t(mix(mix(p00.a, p01.a, col.weight), mix(p10.a, p11.a, col.weight), row.weight))};
            *out++ = Modulate(texel, color);
        }
    }
}

}  // namespace engine
