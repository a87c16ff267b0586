// Collider2D: a 2D shape on an object. With isTrigger it detects overlaps
// instead of colliding: the engine then calls OnTriggerEnter2D, OnTriggerStay2D
// and OnTriggerExit2D on the components of both objects after the physics step
// (only for pairs where at least one side has a Rigidbody2D).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

class b2Fixture;
class b2Body;
class b2Shape;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;

    // The body whose motion this collider follows (on this object or a parent), if any.
    Rigidbody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class Physics2D;
    // Adds this collider's shape to `body`, in the body's frame: the collider's
    // world pose relative to the body is `relative` (position) and `relativeAngle`
    // (radians); `scale` is its world scale.
    virtual b2Fixture* CreateFixture(b2Body& body, Vector2 relative, float relativeAngle, Vector2 scale) const = 0;
    // Changes when the shape's own parameters change, so the fixture is rebuilt.
    virtual std::vector<float> ShapeKey() const = 0;

private:
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body for a collider without a Rigidbody2D
    std::vector<float> builtKey_;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    b2Fixture* CreateFixture(b2Body& body, Vector2 relative, float relativeAngle, Vector2 scale) const override;
    std::vector<float> ShapeKey() const override { return {size.x, size.y}; }
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    b2Fixture* CreateFixture(b2Body& body, Vector2 relative, float relativeAngle, Vector2 scale) const override;
    std::vector<float> ShapeKey() const override { return {radius}; }
};

// A convex outline of 3 to 8 points (counter-clockwise or clockwise); more points
// or a concave outline falls back to its bounding box, with a warning.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;

protected:
    b2Fixture* CreateFixture(b2Body& body, Vector2 relative, float relativeAngle, Vector2 scale) const override;
    std::vector<float> ShapeKey() const override;
};

}  // namespace engine
