/*
 * Supplies the shared shapes, shading and outline from which the icon painters build their
 * pictures. The shape makers describe geometry, as a distance function with a box around it, and
 * paint nothing themselves. Body and Shine put such shapes on the canvas, so a painter calls Body
 * for a part before it calls Shine on top.
 */
#include "tools/art/UiIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"

namespace art::ui {

namespace Mathf = engine::Mathf;

Color OutlineOf(Color fill) { return Color::Lerp(Darker(fill, 0.6f), kInk, 0.65f); }

void Body(Canvas& c, const Shape& shape, Color colour) {
    Vector2 centre{(shape.box.minX + shape.box.maxX) / 2, (shape.box.minY + shape.box.maxY) / 2};
    // The floor keeps the shading from being squeezed into a tiny part: a circle of radius 0.08 is
    // shaded as if its half size were 0.15.
    float size = std::max(0.15f, std::max(shape.box.Width(), shape.box.Height()) / 2);
    c.Draw(shape, Shaded(colour, centre, size, 0.22f), OutlineOf(colour), kLine);
}

void Shine(Canvas& c, Vector2 centre, float rx, float ry, float strength) {
    c.Soft(Ellipse(centre, rx, ry), Color{1, 1, 1, strength}, std::min(rx, ry) * 0.8f);
}

Shape Rotated(Shape s, float degrees, Vector2 pivot) {
    float a = degrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    auto turn = [&](Vector2 p) {
        Vector2 q = p - pivot;
        return Vector2{q.x * cs - q.y * sn + pivot.x, q.x * sn + q.y * cs + pivot.y};
    };
    const Box& b = s.box;
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vector2 corner :
         {Vector2{b.minX, b.minY}, Vector2{b.maxX, b.minY}, Vector2{b.minX, b.maxY}, Vector2{b.maxX, b.maxY}}) {
        Vector2 t = turn(corner);
        box = box.Joined({t.x, t.y, t.x, t.y});
    }
    // The shape turns forward because each sample point is turned back, so the signs of `sn` are
    // the opposite of those in `turn`, which places the box.
    return {[d = std::move(s.distance), cs, sn, pivot](Vector2 p) {
                Vector2 q = p - pivot;  // turned back by the angle
                return d({q.x * cs + q.y * sn + pivot.x, -q.x * sn + q.y * cs + pivot.y});
            },
            box};
}

Shape Ring(Vector2 centre, float r, float t) { return Subtract(Circle(centre, r), Circle(centre, r - t)); }

Shape Star(Vector2 centre, float outer, float inner, float degrees) {
    // A slightly smaller star grown by `round`: the same size with rounded points.
    float round = outer * 0.07f;
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = (90 + degrees + 36.0f * float(i)) * Mathf::Deg2Rad;
        // Even corners are points and odd ones notches; with outer 1 the points sit at 0.846
        // before Grow adds 0.07.
        float r = (i % 2 == 0 ? outer - round * 2.2f : inner - round * 0.6f);
        pts.push_back(centre + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return Grow(Polygon(std::move(pts)), round);
}

Shape Sparkle(Vector2 centre, float size) {
    float w = size * 0.22f;
    std::vector<Vector2> pts{centre + Vector2{0, size},  centre + Vector2{w, w},     centre + Vector2{size, 0},
                             centre + Vector2{w, -w},    centre + Vector2{0, -size}, centre + Vector2{-w, -w},
                             centre + Vector2{-size, 0}, centre + Vector2{-w, w}};
    return Polygon(std::move(pts));
}

}  // namespace art::ui
