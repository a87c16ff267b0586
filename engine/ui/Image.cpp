#include "engine/ui/Image.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/Mathf.h"

namespace engine::ui {

namespace {

// A piece of the image in 0..1 coordinates across its rectangle.
using Quad = std::array<Vector2, 4>;

// The point where the ray from the centre at `degrees` leaves the rectangle,
// worked in the unit square so that the quarter lines run to the edge midpoints.
Vector2 EdgePoint(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

void RadialQuads(float amount, int origin, bool clockwise, std::vector<Quad>& out) {
    // Bottom, right, top, left as angles of the start ray.
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[Mathf::Clamp(origin, 0, 3)];
    float sign = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    const Vector2 centre{0.5f, 0.5f};
    // One quarter of the turn at a time: each quarter's share is a convex piece
    // of the quarter rectangle, at most four corners.
    for (int k = 0; k < 4; ++k) {
        float a0 = k * 90.0f, a1 = std::min(sweep, a0 + 90.0f);
        if (a1 <= a0) break;
        Vector2 p0 = EdgePoint(start + sign * a0), p1 = EdgePoint(start + sign * a1);
        float mid = a0 + 45.0f;
        Vector2 corner = a1 > mid ? EdgePoint(start + sign * mid) : p1;
        out.push_back({centre, p0, corner, p1});
    }
}

void FillQuads(const Image& image, std::vector<Quad>& out) {
    float f = image.FillAmount();
    if (image.type == Image::Type::Simple) f = 1;
    if (f <= 0) return;
    if (f >= 1) {
        out.push_back({Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}});
        return;
    }
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            float x0 = image.fillOrigin == Image::Right ? 1 - f : 0, x1 = x0 + f;
            out.push_back({Vector2{x0, 0}, Vector2{x1, 0}, Vector2{x1, 1}, Vector2{x0, 1}});
            break;
        }
        case Image::FillMethod::Vertical: {
            float y0 = image.fillOrigin == Image::Top ? 1 - f : 0, y1 = y0 + f;
            out.push_back({Vector2{0, y0}, Vector2{1, y0}, Vector2{1, y1}, Vector2{0, y1}});
            break;
        }
        case Image::FillMethod::Radial360:
            RadialQuads(f, image.fillOrigin, image.fillClockwise, out);
            break;
    }
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

void Image::AddDraws(DrawList& list, const Canvas::GraphicVisit& visit) const {
    Rect screen = visit.layout.ScreenRect();
    if (screen.width <= 0 || screen.height <= 0) return;
    if (visit.clipped) {
        Rect seen = Intersect(screen, visit.clip);
        if (seen.width <= 0 || seen.height <= 0) return;
    }
    Color tint = DrawColor();
    if (tint.a <= 0) return;

    thread_local std::vector<Quad> quads;
    quads.clear();
    FillQuads(*this, quads);

    Vector2 uv0{0, 0}, uv1{1, 1};
    TextureRef texture;
    if (sprite && sprite->texture && sprite->texture->Width() > 0 && sprite->texture->Height() > 0) {
        texture = sprite->texture;
        float tw = float(texture->Width()), th = float(texture->Height());
        uv0 = {sprite->rect.x / tw, sprite->rect.y / th};
        uv1 = {(sprite->rect.x + sprite->rect.width) / tw, (sprite->rect.y + sprite->rect.height) / th};
    }
    const Rect& r = visit.layout.rect;
    for (const Quad& q : quads) {
        Vector3 corners[4];
        Vector2 uvs[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = visit.layout.ToScreen({r.x + q[i].x * r.width, r.y + q[i].y * r.height});
            uvs[i] = {uv0.x + q[i].x * (uv1.x - uv0.x), uv0.y + q[i].y * (uv1.y - uv0.y)};
        }
        DrawItem item = ScreenItem(visit);
        item.texture = texture;
        list.AddQuad(std::move(item), corners, uvs, tint);
    }
}

}  // namespace engine::ui
