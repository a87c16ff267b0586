/*
 * Turns box, circle and polygon components into Box2D fixtures. Enabling a collider only registers
 * it with the scene's Physics2D, which later calls CreateFixture with the collider's pose relative
 * to the body. Points go through ToBody into the body's frame, and outlines then pass a check
 * before Box2D sees them. A null result means that the shape was refused.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

// A point of the collider's own frame (offset, scale, turn) in the body's frame.
b2Vec2 ToBody(Vector2 local, Vector2 offset, Vector2 scale, Vector2 relative, float angle) {
    // The offset is scaled and turned with the shape. Local (1, 0) with offset (1, 0), scale (2,
    // 1), a quarter turn and relative (5, 5) becomes (4, 0), then (5, 9).
    float x = (local.x + offset.x) * scale.x, y = (local.y + offset.y) * scale.y;
    float c = std::cos(angle), s = std::sin(angle);
    return {relative.x + x * c - y * s, relative.y + x * s + y * c};
}

// Box2D quietly swaps a degenerate outline for a unit box, so check it first: 3 to
// 8 points, turning one way only, with some area.
bool IsConvexOutline(const std::vector<b2Vec2>& p) {
    if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
    float area = 0;
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % p.size()];
        const b2Vec2& c = p[(i + 2) % p.size()];
        // Sums twice the signed area; the sign depends on the winding, hence the fabs at the end.
        area += a.x * b.y - b.x * a.y;
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Points on a straight line turn neither way and must not decide the direction.
        if (std::fabs(cross) < 1e-9f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return std::fabs(area) * 0.5f > 1e-6f;
}

b2Fixture* AddPolygon(b2Body& body, const std::vector<b2Vec2>& points) {
    if (!IsConvexOutline(points)) return nullptr;
    b2PolygonShape shape;
    // Box2D clones the shape in CreateFixture, so this local one need not outlive the call.
    shape.Set(points.data(), static_cast<int32>(points.size()));
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0.4f;
    return body.CreateFixture(&def);
}

}  // namespace

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
    // If the body found is disabled the search does not go on to a higher one: the collider counts
    // as having none.
    return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

void Collider2D::OnEnable() { Physics2D::Of(GetScene()).AddCollider(*this); }

void Collider2D::OnDisable() { Physics2D::Of(GetScene()).RemoveCollider(*this); }

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, Vector2 relative, float angle, Vector2 scale) const {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    std::vector<b2Vec2> corners;
    // A mirroring scale reverses this winding, which the outline check accepts.
    for (Vector2 p : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}})
        corners.push_back(ToBody(p, offset, scale, relative, angle));
    b2Fixture* f = AddPolygon(body, corners);
    if (!f) Log::Warning("Physics2D: box collider on '{}' has no area; it is ignored", GetObject().name);
    return f;
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, Vector2 relative, float angle, Vector2 scale) const {
    b2CircleShape shape;
    shape.m_p = ToBody({0, 0}, offset, scale, relative, angle);
    // A circle stays round under uneven scale by taking the larger factor: radius 0.5 at scale (2,
    // -3) gives 1.5. The minimum keeps a zero scale from making an empty shape.
    shape.m_radius = std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), 1e-4f);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0.4f;
    return body.CreateFixture(&def);
}

std::vector<float> PolygonCollider2D::ShapeKey() const {
    std::vector<float> key;
    // Adding or removing a point changes the key's length, so that is noticed too.
    for (Vector2 p : points) key.insert(key.end(), {p.x, p.y});
    return key;
}

b2Fixture* PolygonCollider2D::CreateFixture(b2Body& body, Vector2 relative, float angle, Vector2 scale) const {
    std::vector<b2Vec2> outline;
    for (Vector2 p : points) outline.push_back(ToBody(p, offset, scale, relative, angle));
    if (b2Fixture* f = AddPolygon(body, outline)) return f;
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Also catches an empty list, whose area stays 0, so points.front() below has a point to
    // return.
    if (std::fabs(area) * 0.5f <= 1e-6f) {
        Log::Warning("Physics2D: polygon collider on '{}' has no area; it is ignored", GetObject().name);
        return nullptr;
    }
    Log::Warning("Physics2D: polygon collider on '{}' is not a convex outline of 3 to {} points; using its bounds",
                 GetObject().name, b2_maxPolygonVertices);
    // The bounds are taken in the collider's own frame and placed afterwards, so the box turns
    // with the object.
    Vector2 lo = points.front(), hi = points.front();
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    std::vector<b2Vec2> box;
    for (Vector2 p : {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}})
        box.push_back(ToBody(p, offset, scale, relative, angle));
    b2Fixture* f = AddPolygon(body, box);
    // The area above was measured without scale; a scale of 0 on one axis shows up only here.
    if (!f) Log::Warning("Physics2D: polygon collider on '{}' has no area; it is ignored", GetObject().name);
    return f;
}

}  // namespace engine
