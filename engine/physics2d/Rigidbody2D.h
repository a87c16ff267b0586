// Rigidbody2D: puts its object under 2D physics (gravity, velocity, forces).
// The object's world x, y and z rotation follow the body after each physics
// step; moving the object from code moves the body (a dragged item).
// Colliders on the object and on children without a body of their own move with it.
#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Mass() const;
    void SetMass(float mass);

    // Force mode acts over the next physics step; impulse mode changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

    b2Body* Body() const { return body_; }

private:
    friend class Physics2D;
    b2Body* body_ = nullptr;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    Vector2 velocity_;  // kept while the body is away (disabled)
    float angularVelocity_ = 0;
};

}  // namespace engine
