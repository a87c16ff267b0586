#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Check.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RasterSpan.h"

namespace engine {

namespace {

// Beyond this a corner's coordinate no longer fits the edge arithmetic.
constexpr float kFarthestCorner = float(1 << 24);

// One edge of a triangle in whole pixels, as the bound it puts on each row's
// run of pixels. Corners lie on whole pixels, so the edge's value at a pixel
// centre is exact in integers (counted in half pixels): two triangles sharing
// an edge see exact negatives of each other's value, and a centre on the edge
// goes to exactly one of them, the one for which the edge is a top or left
// edge. With the value A * x + R(y), an edge going up the screen (A > 0) keeps
// x >= bound and one going down keeps x < bound; the bound steps from row to
// row by whole numbers and a remainder, with no division after the first row.
// Level edges bound no row between a triangle's top and bottom.
struct EdgeBound {
    std::int64_t den = 1;  // the bound is floor(num / den), den > 0
    std::int64_t quotient = 0, remainder = 0, stepQuotient = 0, stepRemainder = 0;

    // The edge from (fx, fy) to (tx, ty) of a counter-clockwise triangle, from
    // row y on; fy != ty.
    EdgeBound(std::int64_t fx, std::int64_t fy, std::int64_t tx, std::int64_t ty, int y) {
        const std::int64_t dx = tx - fx, dy = ty - fy;
        const bool takesTies = dy < 0;
        // Twice the value at the centre of (x, y): dx * (2y + 1 - 2fy) - dy * (2x + 1 - 2fx).
        // Inside is value > 0, or >= 0 on a tie edge: -2dy * x >= 1 - ties - R(y).
        const std::int64_t num = dx * (2 * std::int64_t(y) + 1 - 2 * fy) - dy * (1 - 2 * fx) - 1 + (takesTies ? 1 : 0);
        const std::int64_t step = 2 * dx;
        den = 2 * (dy < 0 ? -dy : dy);
        quotient = FloorDiv(num, den);
        remainder = num - quotient * den;
        stepQuotient = FloorDiv(step, den);
        stepRemainder = step - stepQuotient * den;
    }
    // The first x inside, for an edge going up.
    std::int64_t FirstX() const { return -quotient; }
    // One past the last x inside, for an edge going down.
    std::int64_t EndX() const { return quotient + 1; }
    void NextRow() {
        quotient += stepQuotient;
        remainder += stepRemainder;
        const bool carry = remainder >= den;
        remainder -= carry ? den : 0;
        quotient += carry;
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
    for (int y = r.y0; y < r.y1; ++y) raster::FillRun(pixels_ + y * pitch_ + r.x0, r.x1 - r.x0, color);
}

void SoftwareRasterizer::DrawTriangles(const Texture* texture, std::span<const RasterVertex> vertices,
                                       std::span<const int> indices, PixelRect clip) {
    clip = Intersect(clip, {0, 0, width_, height_});
    if (clip.Empty()) return;
    if (texture && (texture->Width() == 0 || texture->Height() == 0)) return;

    const std::size_t count = indices.size() - indices.size() % 3;
    // Strands read a grey texture from the cache's two-byte copy, looked up
    // once for the batch when its first triangle that is no sprite comes.
    std::optional<const std::uint16_t*> greys;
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
        if (!greys) greys = cache_ && texture ? cache_->GreyTexels(*texture) : nullptr;
        DrawTriangle(texture, *greys, *p[0], *p[1], *p[2], clip);
        t += 3;
    }
}

void SoftwareRasterizer::DrawTriangle(const Texture* texture, const std::uint16_t* greys, const RasterVertex& a0,
                                      const RasterVertex& b1, const RasterVertex& c1, PixelRect clip) {
    // Corners far beyond any screen cannot be cut to whole pixels; nothing we
    // draw reaches there.
    for (const RasterVertex* v : {&a0, &b1, &c1})
        if (!(std::abs(v->x) < kFarthestCorner && std::abs(v->y) < kFarthestCorner)) return;
    const int w = texture ? texture->Width() : 1, h = texture ? texture->Height() : 1;
    if (!SALON_CHECK(std::max(w, h) <= raster::lanes::kMaxSampledSide)) return;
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

    const int xLo = std::max(clip.x0, int(std::min({a.x, b.x, c.x}))),
              xHi = std::min(clip.x1, int(std::max({a.x, b.x, c.x})));
    if (xLo >= xHi) return;

    const Plane s(a.u * float(w), b.u * float(w), c.u * float(w), a, b, c, area);
    const Plane t(a.v * float(h), b.v * float(h), c.v * float(h), a, b, c, area);
    const bool oneColor = a.color == b.color && a.color == c.color;
    const Plane red(a.color.r, b.color.r, c.color.r, a, b, c, area);
    const Plane green(a.color.g, b.color.g, c.color.g, a, b, c, area);
    const Plane blue(a.color.b, b.color.b, c.color.b, a, b, c, area);
    const Plane alpha(a.color.a, b.color.a, c.color.a, a, b, c, area);
    const raster::TexelGrid grid{texture ? texture->Pixels().data() : nullptr, w, h};

    // The rows above the middle corner and those below it: each part lies
    // between one edge going up (its left side) and one going down.
    const std::int64_t x[3] = {std::int64_t(a.x), std::int64_t(b.x), std::int64_t(c.x)};
    const std::int64_t y[3] = {std::int64_t(a.y), std::int64_t(b.y), std::int64_t(c.y)};
    std::int64_t rows[3] = {y[0], y[1], y[2]};
    std::sort(rows, rows + 3);
    auto forEachRow = [&](auto drawRow) {
        for (int part = 0; part < 2; ++part) {
            const int from = int(std::max<std::int64_t>(clip.y0, rows[part])),
                      to = int(std::min<std::int64_t>(clip.y1, rows[part + 1]));
            if (from >= to) continue;
            int up = -1, down = -1;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                if (std::min(y[i], y[j]) > rows[part] || std::max(y[i], y[j]) < rows[part + 1]) continue;
                (y[j] < y[i] ? up : down) = i;
            }
            if (!SALON_CHECK(up >= 0 && down >= 0)) return;
            EdgeBound leftEdge(x[up], y[up], x[(up + 1) % 3], y[(up + 1) % 3], from);
            EdgeBound rightEdge(x[down], y[down], x[(down + 1) % 3], y[(down + 1) % 3], from);
            for (int row = from; row < to; ++row) {
                const std::int64_t left = std::max<std::int64_t>(clip.x0, leftEdge.FirstX()),
                                   right = std::min<std::int64_t>(clip.x1, rightEdge.EndX());
                leftEdge.NextRow(), rightEdge.NextRow();
                Color32* const rowStart = pixels_ + row * pitch_;
                if (left < right)
                    drawRow(rowStart + left, int(right - left), float(left) + 0.5f, float(row) + 0.5f,
                            rowStart + width_);
            }
        }
    };

    if (oneColor && texture) {
        // Strands: one colour over the whole triangle, only the texel changes.
        // Both coordinates at a row's start side by side in one register, by
        // the sums Plane::Value does.
        const raster::lanes::Floats at{s.at, t.at, 0, 0}, perX{s.dx, t.dx, 0, 0}, perY{s.dy, t.dy, 0, 0};
        auto drawStrand = [&](const auto& strand) {
            forEachRow([&](Color32* dst, int count, float px, float py, const Color32* rowEnd) {
                const raster::lanes::Floats st = at + perX * (px - a.x) + perY * (py - a.y);
                strand.Blend(dst, count, st[0], st[1], rowEnd);
            });
        };
        if (greys)
            drawStrand(raster::TintedRows<std::uint16_t>({greys, w, h}, s.dx, t.dx, a.color));
        else
            drawStrand(raster::TintedRows<Color32>(grid, s.dx, t.dx, a.color));
        return;
    }
    forEachRow([&](Color32* dst, int count, float px, float py, const Color32*) {
        if (oneColor) return raster::BlendColorRun(dst, count, a.color);
        const raster::Ramp u{s.Value(px, py, a), s.dx}, v{t.Value(px, py, a), t.dx};
        auto ramp = [&](const Plane& p) { return raster::Ramp{p.Value(px, py, a), p.dx}; };
        raster::BlendShadedRun(dst, count, texture ? &grid : nullptr, u, v, ramp(red), ramp(green), ramp(blue),
                               ramp(alpha));
    });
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
        for (int y = r.y0; y < r.y1; ++y) raster::BlendColorRun(pixels_ + y * pitch_ + r.x0, r.x1 - r.x0, color);
        return;
    }
    // Kept whole (as much as lies on the canvas), whatever part the clip shows
    // this time: a frame that draws only part of the screen again finds the
    // same texels instead of filtering the sprite afresh. Counted from the
    // sprite's corner, so that one moved by whole pixels finds them too.
    auto fromCorner = [x0, y0](PixelRect a) { return PixelRect{a.x0 - x0, a.y0 - y0, a.x1 - x0, a.y1 - y0}; };
    const PixelRect shown = fromCorner(r);
    SpriteKey key{texture,
                  texture->version,
                  place.x1 - place.x0,
                  place.y1 - place.y0,
                  fromCorner(Intersect(place, {0, 0, width_, height_})),
                  topLeft.u,
                  topLeft.v,
                  bottomRight.u,
                  bottomRight.v,
                  color};
    const std::vector<Color32>* texels = cache_ ? cache_->Find(key) : nullptr;
    if (!texels) {
        std::vector<Color32>* kept = cache_ ? cache_->Keep(key) : nullptr;
        thread_local std::vector<Color32> scratch;
        if (!kept) key.shown = shown;  // filtered for this draw alone: only what shows
        std::vector<Color32>& out = kept ? *kept : scratch;
        out.resize(std::size_t(key.shown.x1 - key.shown.x0) * std::size_t(key.shown.y1 - key.shown.y0));
        FilterSprite(*texture, key, out.data());
        texels = &out;
    }
    const int width = key.shown.x1 - key.shown.x0;
    const Color32* from = texels->data() + std::size_t(shown.y0 - key.shown.y0) * width + (shown.x0 - key.shown.x0);
    for (int y = r.y0; y < r.y1; ++y, from += width) raster::BlendRun(pixels_ + y * pitch_ + r.x0, from, r.x1 - r.x0);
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
    const PixelRect& r = key.shown;
    const int w = texture.Width(), h = texture.Height();
    thread_local std::vector<Tap> columns, rows;
    taps(r.x0, r.x1, 0, float(key.width), key.u0 * float(w), key.u1 * float(w), w, columns);
    taps(r.y0, r.y1, 0, float(key.height), key.v0 * float(h), key.v1 * float(h), h, rows);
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
            *out++ = raster::Modulate(texel, color);
        }
    }
}

}  // namespace engine
