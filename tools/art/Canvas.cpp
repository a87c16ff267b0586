/*
 * Turns signed distances into smoothed pixels. Each shape function returns a closure that yields
 * the distance, paired with a box; the combinators move their operands' closures into a new one,
 * so a finished shape owns what it needs. Fill, Draw and Soft pass that box and a small paint
 * callback to Cover, which visits the pixels around the box, asks for coverage and colour, and
 * composites the result over what is already there, so later calls lie on top. CopyInto ends the
 * path by dividing the alpha back out and rounding to bytes.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"

namespace art {

namespace Mathf = engine::Mathf;

Box Box::Joined(const Box& o) const {
    return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY)};
}

namespace {

// Needs at least one point. The first one seeds the box, because starting from a zero box would
// drag the origin into it.
Box BoxOf(const std::vector<Vector2>& points) {
    Box b{points.front().x, points.front().y, points.front().x, points.front().y};
    for (Vector2 p : points) b = b.Joined({p.x, p.y, p.x, p.y});
    return b;
}

// Beyond this distance outside a shape nothing is painted (outlines and edges
// are far thinner), so a cheap lower bound may stand in for the true distance.
constexpr float kFar = 0.25f;

// Distance from p to the box, 0 inside it: never more than the distance to anything in the box.
float BoxDistance(Vector2 p, const Box& b) {
    // On each axis the larger overshoot counts, or 0 between the two sides. For a box from (0, 0)
    // to (2, 1) and p = (5, 5), dx is 3 and dy is 4, so the result is 5.
    float dx = std::max({b.minX - p.x, 0.0f, p.x - b.maxX}), dy = std::max({b.minY - p.y, 0.0f, p.y - b.maxY});
    return std::sqrt(dx * dx + dy * dy);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float len = Vector2::Dot(ba, ba);
    // Clamping the projection measures points past an end to that end, which gives strokes and
    // capsules their round caps. Equal ends make len 0; h then stays 0 instead of dividing by
    // zero.
    float h = len > 0 ? Mathf::Clamp01(Vector2::Dot(pa, ba) / len) : 0;
    return (pa - ba * h).Magnitude();
}

}  // namespace

Shape Circle(Vector2 c, float r) {
    return {[c, r](Vector2 p) { return (p - c).Magnitude() - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(Vector2 c, float rx, float ry) {
    // A close approximation of the true distance that stays smooth across the edge.
    return {[c, rx, ry](Vector2 p) {
                Vector2 q = p - c;
                // k0 is 1 on the edge, so k0 - 1 carries the sign, and k0 / k1 scales it back to
                // units. With rx 2, ry 1 and q = (3, 0), k0 is 1.5 and k1 is 0.75, giving a
                // distance of 1. At the centre both are 0, hence the early return.
                float k0 = Vector2{q.x / rx, q.y / ry}.Magnitude();
                float k1 = Vector2{q.x / (rx * rx), q.y / (ry * ry)}.Magnitude();
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape RoundRect(Vector2 c, float hx, float hy, float radius) {
    radius = std::min({radius, hx, hy});
    return {[c, hx, hy, radius](Vector2 p) {
                // Measured from an inner rectangle that is smaller by the radius. With hx 3, hy 1
                // and radius 0.5, the centre gives qx -2.5 and qy -0.5, so the result is 0 - 0.5 -
                // 0.5 = -1, the depth below the nearest side.
                float qx = std::fabs(p.x - c.x) - hx + radius, qy = std::fabs(p.y - c.y) - hy + radius;
                float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            {c.x - hx, c.y - hy, c.x + hx, c.y + hy}};
}

Shape Capsule(Vector2 a, Vector2 b, float r) {
    return {[a, b, r](Vector2 p) { return SegmentDistance(p, a, b) - r; },
            Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(r)};
}

Shape Polygon(std::vector<Vector2> pts) {
    // Taken before the points are moved into the closure; afterwards pts would no longer hold
    // them.
    Box box = BoxOf(pts);
    return {[pts = std::move(pts), box](Vector2 p) {
                if (float far = BoxDistance(p, box); far > kFar) return far;
                float best = 1e30f;
                bool inside = false;
                // j trails i and starts at the last point, so the closing edge is included without
                // repeating the first point.
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    Vector2 a = pts[j], b = pts[i];
                    best = std::min(best, SegmentDistance(p, a, b));
                    // Even-odd test: each edge crossed to the right of p flips the result.
                    // Treating a height equal to p.y as below on both ends counts a shared corner
                    // consistently, and a horizontal edge fails the first test, so the division
                    // never meets a zero.
                    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                        inside = !inside;
                }
                return inside ? -best : best;
            },
            box};
}

Shape Stroke(std::vector<Vector2> pts, float width) {
    float r = width / 2;
    Box box = BoxOf(pts).Grown(r);
    return {[pts = std::move(pts), r, box](Vector2 p) {
                if (float far = BoxDistance(p, box); far > kFar) return far;
                float best = 1e30f;
                for (std::size_t i = 1; i < pts.size(); ++i)
                    best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
                // A single point has no segment for the loop to measure; this makes it a round dot
                // of the stroke's width.
                if (pts.size() == 1) best = (p - pts[0]).Magnitude();
                return best - r;
            },
            box};
}

Shape Union(Shape a, Shape b) {
    Box box = a.box.Joined(b.box);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vector2 p) { return std::min(a(p), b(p)); }, box};
}

Shape Intersect(Shape a, Shape b) {
    // Where the boxes do not meet, a minimum exceeds its maximum and Cover's loop on that axis
    // shrinks to a few pixels or none.
    Box box{std::max(a.box.minX, b.box.minX), std::max(a.box.minY, b.box.minY), std::min(a.box.maxX, b.box.maxX),
            std::min(a.box.maxY, b.box.maxY)};
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vector2 p) {
                float da = a(p);
                return da > kFar ? da : std::max(da, b(p));
            },
            box};
}

Shape Subtract(Shape a, Shape b) {
    Box box = a.box;
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vector2 p) {
                float da = a(p);
                // Negating b turns its inside into outside: a point 1 deep in a and 0.3 deep in b
                // gives max(-1, 0.3) = 0.3 and stays unpainted. Beyond kFar from a, b cannot
                // change that, so it is not evaluated.
                return da > kFar ? da : std::max(da, -b(p));
            },
            box};
}

Shape Grow(Shape s, float by) {
    Box box = s.box.Grown(std::max(by, 0.0f));
    return {[d = std::move(s.distance), by](Vector2 p) { return d(p) - by; }, box};
}

Shape Blend(Shape a, Shape b, float k) {
    Box box = a.box.Joined(b.box);
    return {[a = std::move(a.distance), b = std::move(b.distance), k](Vector2 p) {
                float da = a(p), db = b(p);
                // k must not be 0. Where the distances differ by k or more, h is 0 or 1 and this
                // is a plain union. Where they are equal the result drops by k / 4: with k 0.4 and
                // both at 0.1, it is 0, so the joined edge passes there.
                float h = Mathf::Clamp01(0.5f + 0.5f * (db - da) / k);
                return Mathf::LerpUnclamped(db, da, h) - k * h * (1 - h);
            },
            box};
}

std::vector<Vector2> Bezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, int steps) {
    std::vector<Vector2> out;
    out.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        // steps must be at least 1. The last t is exactly 1, so the curve ends on p3 itself and
        // Append can recognise the shared point of two joined curves.
        float t = float(i) / float(steps), u = 1 - t;
        out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
    return out;
}

void Append(std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    std::size_t first = (!a.empty() && !b.empty() && (a.back() - b.front()).SqrMagnitude() < 1e-10f) ? 1 : 0;
    a.insert(a.end(), b.begin() + std::ptrdiff_t(first), b.end());
}

std::vector<Vector2> Mirrored(std::vector<Vector2> points) {
    for (Vector2& p : points) p.x = -p.x;
    // Reversing lets the mirrored half continue where the original ended: (0, 1), (2, 0), (0, -1)
    // becomes (0, -1), (-2, 0), (0, 1), which closes the outline when appended.
    std::reverse(points.begin(), points.end());
    return points;
}

Fill Solid(Color c) {
    return [c](Vector2, float) { return c; };
}

Color Lighter(Color c, float t) {
    return {Mathf::Lerp(c.r, 1, t), Mathf::Lerp(c.g, 1, t), Mathf::Lerp(c.b, 1, t), c.a};
}
Color Darker(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

Fill Shaded(Color base, Vector2 centre, float size, float rim) {
    return [=](Vector2 p, float d) {
        // Light from the upper left: a gentle gradient across the shape.
        float t = Mathf::Clamp(((p.x - centre.x) * -0.5f + (p.y - centre.y) * 0.85f) / size, -1.0f, 1.0f);
        Color c = t > 0 ? Lighter(base, 0.16f * t) : Darker(base, 0.10f * -t);
        // A darker band just inside the edge rounds the shape off.
        float band = Mathf::Clamp01(1 + d / (rim * size));
        // The band is 1 at the edge and 0 from a depth of rim * size, 0.36 units for size 2 and
        // rim 0.18. Squaring it keeps the darkening close to the edge.
        return Darker(c, 0.10f * band * band);
    };
}

Color Hex(unsigned rgb, float alpha) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, alpha};
}

Canvas::Canvas(Box box, float pixelsPerUnit)
    : ppu_(pixelsPerUnit),
      origin_{-box.minX * pixelsPerUnit, -box.minY * pixelsPerUnit},
      width_(std::max(1, int(std::ceil(box.Width() * pixelsPerUnit)))),
      height_(std::max(1, int(std::ceil(box.Height() * pixelsPerUnit)))),
      pixels_(std::size_t(width_) * std::size_t(height_), Color{0, 0, 0, 0}) {}

void Canvas::Cover(const Box& box, const std::function<void(Vector2, float&, Color&)>& paint) {
    // The margin of two pixels reaches the half-covered pixels just outside the box. Clamping to
    // the canvas cuts off shapes that hang over its border.
    int x0 = std::max(0, int(std::floor(box.minX * ppu_ + origin_.x)) - 2);
    int y0 = std::max(0, int(std::floor(box.minY * ppu_ + origin_.y)) - 2);
    int x1 = std::min(width_ - 1, int(std::ceil(box.maxX * ppu_ + origin_.x)) + 2);
    int y1 = std::min(height_ - 1, int(std::ceil(box.maxY * ppu_ + origin_.y)) + 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vector2 p{(float(x) + 0.5f - origin_.x) / ppu_, (float(y) + 0.5f - origin_.y) / ppu_};
            float cover = 0;
            Color c{};
            paint(p, cover, c);
            float a = Mathf::Clamp01(cover * c.a);
            if (a <= 0) continue;
            Color& dst = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
            // Source-over on premultiplied colours: at a = 0.5, half the new colour is added to
            // half of what was there.
            dst = Color{c.r * a, c.g * a, c.b * a, a} + dst * (1 - a);
        }
}

void Canvas::Fill(const Shape& shape, const art::Fill& fill) {
    Cover(shape.box, [&](Vector2 p, float& cover, Color& c) {
        float d = shape(p);
        // Coverage runs from 1 half a pixel inside the edge to 0 half a pixel outside, and is 0.5
        // on it.
        cover = Mathf::Clamp01(0.5f - d * ppu_);
        if (cover > 0) c = fill(p, d);
    });
}

void Canvas::Draw(const Shape& shape, const art::Fill& fill, Color outline, float w) {
    Cover(shape.box.Grown(w), [&](Vector2 p, float& cover, Color& c) {
        float d = shape(p);
        cover = Mathf::Clamp01(0.5f - (d - w) * ppu_);
        c = outline;
    });
    // The first pass paints the whole enlarged silhouette, not just a ring, so no gap shows under
    // the smoothed edge of the fill. A translucent fill therefore lets the outline colour through.
    Fill(shape, fill);
}

void Canvas::Soft(const Shape& shape, Color colour, float feather) {
    Cover(shape.box, [&](Vector2 p, float& cover, Color& c) {
        float d = shape(p);
        float t = Mathf::Clamp01(-d / feather);
        // The fade lies wholly inside the shape: 0 at the edge, 0.5 at half the feather, 1 from
        // the full feather inwards.
        cover = t * t * (3 - 2 * t);
        c = colour;
    });
}

void Canvas::CopyInto(engine::Texture& texture, int x, int y) const {
    auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    for (int py = 0; py < height_; ++py)
        for (int px = 0; px < width_; ++px) {
            const Color& c = pixels_[std::size_t(py) * std::size_t(width_) + std::size_t(px)];
            // Avoids dividing by a zero alpha, and leaves the texture's own pixel in place there.
            if (c.a <= 0) continue;
            texture.SetPixel(x + px, y + py, {byte(c.r / c.a), byte(c.g / c.a), byte(c.b / c.a), byte(c.a)});
        }
}

}  // namespace art
