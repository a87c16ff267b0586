/*
 * Settings live in fields as well as on the Box2D body, so setters and getters work while no body
 * exists, and forces do not. Enabling and disabling hand the component to the scene's physics
 * world. Angular speed is in degrees here and in radians on the body.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

void Rigidbody2D::OnEnable() { Physics2D::Of(GetScene()).AddBody(*this); }

void Rigidbody2D::OnDisable() { Physics2D::Of(GetScene()).RemoveBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_)
        body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                       : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                            : b2_staticBody);
    // Box2D recomputes mass from the fixtures when the type changes, so the chosen mass has to be
    // put back.
    if (body_ && type == RigidbodyType2D::Dynamic) SetMass(mass_);
}

Vector2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

float Rigidbody2D::Mass() const { return mass_; }

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become 1e-4.
    mass_ = mass > 1e-4f ? mass : 1e-4f;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from fixture density; keep its inertia's shape, scaled to our mass.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // With a fixture mass of 2, inertia 0.5 and mass_ 6, the ratio is 3 and the inertia becomes
    // 1.5. Zero inertia falls back to a tenth of the mass.
    float ratio = data.mass > 0 ? mass_ / data.mass : 1.0f;
    data.I = data.I > 0 ? data.I * ratio : mass_ * 0.1f;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Without a body the push is dropped, not stored; otherwise the final true wakes a sleeping
    // body.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

}  // namespace engine
