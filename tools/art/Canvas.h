// Canvas: the small anti-aliased painter behind the generated art. Shapes are
// signed distance functions in scene units (negative inside, the distance to the
// edge outside), so edges are smoothed over one pixel at any size and shapes
// combine by min/max. A canvas maps its own unit frame to pixels: the unit
// origin sits at a pixel position, y runs up, row 0 is the bottom row (as in
// engine::Texture). Colours are straight alpha in, premultiplied inside.
#pragma once

#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Texture.h"
#include "engine/Vector2.h"

namespace art {

using engine::Color;
using engine::Vector2;

struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    Box Grown(float by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
    Box Joined(const Box& o) const;
    float Width() const { return maxX - minX; }
    float Height() const { return maxY - minY; }
};

// A shape: its distance function and a box that holds everything inside it.
struct Shape {
    std::function<float(Vector2)> distance;
    Box box;

    float operator()(Vector2 p) const { return distance(p); }
};

Shape Circle(Vector2 centre, float radius);
Shape Ellipse(Vector2 centre, float rx, float ry);
// A rectangle of half-size (hx, hy) with corners rounded by `radius`.
Shape RoundRect(Vector2 centre, float hx, float hy, float radius);
// A thick segment with round ends.
Shape Capsule(Vector2 a, Vector2 b, float radius);
// A closed polygon (any winding, may be concave).
Shape Polygon(std::vector<Vector2> points);
// An open line through the points, `width` thick, with round ends.
Shape Stroke(std::vector<Vector2> points, float width);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// Grown outwards by `by` (shrunk for a negative amount).
Shape Grow(Shape s, float by);
// Smooth union blending the two within `k` units.
Shape Blend(Shape a, Shape b, float k);

// Points along a cubic bezier, `steps` segments, the start point included and the end point too.
std::vector<Vector2> Bezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, int steps = 24);
// Appends b to a, dropping b's first point when it repeats a's last.
void Append(std::vector<Vector2>& a, const std::vector<Vector2>& b);
std::vector<Vector2> Mirrored(std::vector<Vector2> points);  // x -> -x, order reversed

// Colour of a point inside a shape; `d` is the point's distance (negative inside).
using Fill = std::function<Color(Vector2 p, float d)>;

Fill Solid(Color c);
// Soft cartoon shading: lighter towards the upper left of `size` around `centre`,
// a darker rim just inside the edge.
Fill Shaded(Color base, Vector2 centre, float size, float rim = 0.18f);

Color Hex(unsigned rgb, float alpha = 1);
Color Lighter(Color c, float amount);  // towards white
Color Darker(Color c, float amount);   // towards black

class Canvas {
public:
    // A canvas covering `box` (units) at `pixelsPerUnit`, the box's corner on pixel (0, 0).
    Canvas(Box box, float pixelsPerUnit);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelsPerUnit() const { return ppu_; }
    // Where the unit origin lies, in pixels from the bottom left.
    Vector2 OriginPixel() const { return origin_; }

    void Fill(const Shape& shape, const art::Fill& fill);
    void Fill(const Shape& shape, Color c) { Fill(shape, Solid(c)); }
    // The shape filled, with an outline of `outlineWidth` units around it.
    void Draw(const Shape& shape, const art::Fill& fill, Color outline, float outlineWidth);
    // Coverage fades from the edge inwards over `feather` units (blush, glows).
    void Soft(const Shape& shape, Color c, float feather);

    // Straight-alpha pixels into the texture with the canvas's pixel (0,0) at (x, y).
    void CopyInto(engine::Texture& texture, int x, int y) const;

private:
    void Cover(const Box& box, const std::function<void(Vector2, float& cover, Color& colour)>& paint);

    float ppu_;
    Vector2 origin_;
    int width_, height_;
    std::vector<Color> pixels_;  // premultiplied
};

}  // namespace art
