/*
 * Keeps a Box2D world in step with the scene's transforms and reports trigger overlaps. Bodies and
 * colliders register through handles, and a collider's fixture is built at the next step, not on
 * registration. Each step pushes transforms into bodies, rebuilds changed fixtures, simulates,
 * writes poses back and then calls the trigger handlers. The overlap queries read the same world,
 * so they see the poses of the last sync, not transforms moved since. Box2D works in radians and
 * the components in degrees, so angles are converted at the border.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Reads back the pointer that SyncColliders stores in each fixture.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

float WorldAngle(const Transform& t) { return t.EulerAngles().z * Mathf::Deg2Rad; }

struct FixtureCollector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // True lets the query go on to the next fixture.
        return true;
    }
};

// Calls `hook` with `other` on every live component of the collider's object and,
// when the body sits on another object, of that object too.
template <class Hook>
void Notify(Collider2D& self, Collider2D& other, Hook hook) {
    // Handles, because a hook may destroy components that are still waiting for their turn.
    std::vector<Handle<Component>> targets;
    auto collect = [&](SceneObject& o) {
        for (const auto& c : o.Components()) targets.emplace_back(c.get());
    };
    collect(self.GetObject());
    // A body on the collider's own object is left out, or its components would be called twice.
    if (Rigidbody2D* rb = self.AttachedRigidbody(); rb && &rb->GetObject() != &self.GetObject())
        collect(rb->GetObject());
    Handle<Collider2D> otherHandle(other);
    for (auto& h : targets) {
        Component* c = h.Get();
        Collider2D* o = otherHandle.Get();
        // An earlier hook destroyed the other collider, so there is nothing left to pass on.
        if (!o) return;
        if (c && c->IsActiveAndEnabled()) hook(*c, *o);
    }
}

}  // namespace

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0, kDefaultGravity))) {}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Of(Scene& scene) {
    if (auto* p = scene.GetSystem<Physics2D>()) return *p;
    return scene.AddSystem<Physics2D>();
}

Vector2 Physics2D::Gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 g) { world_->SetGravity({g.x, g.y}); }

void Physics2D::AddBody(Rigidbody2D& rb) {
    const Transform& t = rb.GetTransform();
    b2BodyDef def;
    def.type = rb.bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                            : b2_staticBody;
    Vector3 p = t.Position();
    def.position = {p.x, p.y};
    def.angle = WorldAngle(t);
    def.gravityScale = rb.gravityScale_;
    // The velocity that RemoveBody saved, so a body that is disabled and enabled again keeps its
    // motion.
    def.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    rb.body_ = world_->CreateBody(&def);
    // Box2D gives a body its mass from its fixtures: one with no collider (a
    // falling clipping) would have none and never move.
    if (rb.bodyType_ == RigidbodyType2D::Dynamic) rb.SetMass(rb.mass_);
    bodies_.emplace_back(&rb);
    // Colliders that followed a body higher up (or their own) now follow this one.
    for (auto& h : colliders_)
        if (Collider2D* c = h.Get()) DestroyFixture(*c);
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Must come before DestroyBody, which frees the body's fixtures and would leave the colliders
    // with dangling pointers.
    for (auto& h : colliders_)
        if (Collider2D* c = h.Get(); c && c->fixture_ && c->fixture_->GetBody() == rb.body_) DestroyFixture(*c);
    b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    // Dead handles are cleared out along the way.
    std::erase_if(bodies_, [&](const Handle<Rigidbody2D>& h) { return !h || h.Get() == &rb; });
}

// No fixture yet: SyncColliders makes it in the next step, and queries cannot find the collider
// before then.
void Physics2D::AddCollider(Collider2D& c) { colliders_.emplace_back(&c); }

void Physics2D::RemoveCollider(Collider2D& c) {
    // The fixture goes first, as it may sit on the own body destroyed next.
    DestroyFixture(c);
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    std::erase_if(colliders_, [&](const Handle<Collider2D>& h) { return !h || h.Get() == &c; });
    // Pairs with a collider that left end with an exit on the next step.
}

void Physics2D::DestroyFixture(Collider2D& c) {
    if (c.fixture_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    // An empty key goes with a missing fixture, so nothing stale is compared later.
    c.builtKey_.clear();
}

void Physics2D::SyncBodiesFromTransforms() {
    for (auto& h : bodies_) {
        Rigidbody2D* rb = h.Get();
        if (!rb || !rb->body_) continue;
        const Transform& t = rb->GetTransform();
        Vector3 p = t.Position();
        float angle = WorldAngle(t);
        b2Vec2 bp = rb->body_->GetPosition();
        // Compared as a wrapped difference, because a body's angle keeps counting past a full
        // turn: 370 degrees in Box2D and 10 in the transform are the same pose.
        float delta = Mathf::DeltaAngle(rb->body_->GetAngle() * Mathf::Rad2Deg, angle * Mathf::Rad2Deg);
        // The tolerances absorb rounding from the last write-back, so only an object moved by
        // other code is teleported.
        if (std::fabs(bp.x - p.x) > 1e-5f || std::fabs(bp.y - p.y) > 1e-5f || std::fabs(delta) > 1e-3f)
            rb->body_->SetTransform({p.x, p.y}, angle);
    }
}

void Physics2D::SyncColliders() {
    for (auto& h : colliders_) {
        Collider2D* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        const Transform& t = c->GetTransform();
        Rigidbody2D* rb = c->AttachedRigidbody();
        b2Body* body = rb ? rb->body_ : nullptr;
        Vector3 p = t.Position();
        float angle = WorldAngle(t);
        if (!body) {
            // A collider with no body to follow gets a static one at its own pose, which makes its
            // relative pose zero.
            if (!c->ownBody_) {
                b2BodyDef def;
                def.type = b2_staticBody;
                c->ownBody_ = world_->CreateBody(&def);
            }
            body = c->ownBody_;
            b2Vec2 bp = body->GetPosition();
            if (bp.x != p.x || bp.y != p.y || body->GetAngle() != angle) body->SetTransform({p.x, p.y}, angle);
        } else if (c->ownBody_) {
            // The collider has gained a rigidbody. Its fixture belongs to the static body and has
            // to go before that body does.
            DestroyFixture(*c);
            world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        b2Vec2 bp = body->GetPosition();
        float ba = body->GetAngle();
        // Turning the world offset by the negative body angle brings it into the body's frame. For
        // a body at (1, 1) turned 90 degrees and a collider at (1, 3), the offset (0, 2) becomes
        // (2, 0).
        float cs = std::cos(-ba), sn = std::sin(-ba);
        Vector2 d{p.x - bp.x, p.y - bp.y};
        Vector2 relative{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        float relativeAngle = angle - ba;
        Vector3 s = t.LossyScale();
        // Rebuilt only when the shape, its place on the body or the body changed.
        std::vector<float> key = c->ShapeKey();
        // Rounding to 1/10000 hides the float noise of a moving body: 0.50001 and 0.5 both give
        // 5000. Without it such noise would rebuild fixtures needlessly.
        key.insert(key.end(),
                   {std::round(relative.x * 1e4f), std::round(relative.y * 1e4f), std::round(relativeAngle * 1e4f), s.x,
                    s.y, c->offset.x, c->offset.y, c->isTrigger ? 1.0f : 0.0f});
        // The body is compared as well, since the same key can occur on a different body.
        if (c->fixture_ && c->fixture_->GetBody() == body && key == c->builtKey_) continue;
        DestroyFixture(*c);
        c->fixture_ = c->CreateFixture(*body, relative, relativeAngle, {s.x, s.y});
        if (c->fixture_) {
            c->fixture_->SetSensor(c->isTrigger);
            // ColliderOf relies on this to get from a fixture back to its collider.
            c->fixture_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(c);
            c->builtKey_ = std::move(key);
        }
        if (rb) rb->SetMass(rb->mass_);  // fixtures changed: keep the chosen mass
    }
}

void Physics2D::WriteBackBodies() {
    for (auto& h : bodies_) {
        Rigidbody2D* rb = h.Get();
        // Static and sleeping bodies were not moved by the step, so their transforms are left
        // alone.
        if (!rb || !rb->body_ || rb->body_->GetType() == b2_staticBody || !rb->body_->IsAwake()) continue;
        Transform& t = rb->GetTransform();
        b2Vec2 bp = rb->body_->GetPosition();
        Vector3 p = t.Position();
        // Physics owns x, y and the turn about z; depth and the other two angles keep their
        // values.
        t.SetPosition({bp.x, bp.y, p.z});
        Vector3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, e.y, rb->body_->GetAngle() * Mathf::Rad2Deg});
    }
}

void Physics2D::FindTriggerContacts(Scene&) {
    std::set<Pair> now;
    std::map<Pair, std::pair<Handle<Collider2D>, Handle<Collider2D>>> handles;
    for (auto& h : colliders_) {
        Collider2D* c = h.Get();
        if (!c || !c->fixture_ || !c->isTrigger || !c->IsActiveAndEnabled()) continue;
        FixtureCollector near;
        // The box query only narrows the candidates; b2TestOverlap below decides on the real
        // shapes.
        world_->QueryAABB(&near, c->fixture_->GetAABB(0));
        for (b2Fixture* f : near.found) {
            Collider2D* o = ColliderOf(f);
            if (!o || o == c || !o->IsActiveAndEnabled()) continue;
            // At least one side needs a rigidbody, so two fixed colliders report nothing.
            if (!c->AttachedRigidbody() && !o->AttachedRigidbody()) continue;
            // Child index 0 is enough, as circles and polygons have a single child.
            if (!b2TestOverlap(c->fixture_->GetShape(), 0, f->GetShape(), 0, c->fixture_->GetBody()->GetTransform(),
                               f->GetBody()->GetTransform()))
                continue;
            // Ordered by address, so two triggers that find each other make one pair and one set
            // of calls.
            Pair key = c < o ? Pair{c, o} : Pair{o, c};
            if (now.insert(key).second) handles[key] = {Handle<Collider2D>(key.first), Handle<Collider2D>(key.second)};
        }
    }
    auto previous = std::move(touching_);
    // A copy is stored and the loops below run over locals, so they do not depend on touching_
    // while handlers run.
    touching_ = handles;
    // Hand the contacts over only now, so handlers may change colliders freely.
    for (auto& [key, pair] : previous) {
        if (now.count(key)) continue;
        // A destroyed collider resolves to null and its pair ends without an exit call. One that
        // was merely disabled still resolves.
        Collider2D* a = pair.first.Get();
        Collider2D* b = pair.second.Get();
        if (!a || !b) continue;
        Notify(*a, *b, [](Component& c, Collider2D& o) { c.OnTriggerExit2D(o); });
        // Looked up again, because the handlers just called may have destroyed either side.
        if ((b = pair.second.Get()) && (a = pair.first.Get()))
            Notify(*b, *a, [](Component& c, Collider2D& o) { c.OnTriggerExit2D(o); });
    }
    for (auto& [key, pair] : handles) {
        // A pair first seen in this step enters and one also seen in the last step stays; one that
        // is gone had its exit above.
        bool entered = !previous.count(key);
        auto call = [entered](Component& c, Collider2D& o) {
            if (entered)
                c.OnTriggerEnter2D(o);
            else
                c.OnTriggerStay2D(o);
        };
        Collider2D* a = pair.first.Get();
        Collider2D* b = pair.second.Get();
        if (!a || !b) continue;
        Notify(*a, *b, call);
        if ((a = pair.first.Get()) && (b = pair.second.Get())) Notify(*b, *a, call);
    }
}

void Physics2D::PhysicsStep(Scene& scene, float dt) {
    std::erase_if(bodies_, [](const Handle<Rigidbody2D>& h) { return !h; });
    std::erase_if(colliders_, [](const Handle<Collider2D>& h) { return !h; });
    // Before SyncColliders, which computes each collider's place from the pose of its body.
    SyncBodiesFromTransforms();
    SyncColliders();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    // Before the trigger calls, so handlers see transforms that match the simulated poses.
    WriteBackBodies();
    FindTriggerContacts(scene);
}

std::vector<Collider2D*> Physics2D::Query(const b2Shape& shape, Vector2 center, float angle) const {
    // The shape is defined around the origin and this transform puts it in place.
    b2Transform xf({center.x, center.y}, b2Rot(angle));
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    FixtureCollector near;
    world_->QueryAABB(&near, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : near.found) {
        Collider2D* c = ColliderOf(f);
        // Solid colliders and triggers are both returned; a disabled collider is not.
        if (c && c->IsActiveAndEnabled() &&
            b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
            out.push_back(c);
    }
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) const {
    b2CircleShape circle;
    // A radius of zero or less becomes a tiny circle instead of a degenerate one.
    circle.m_radius = std::max(radius, 1e-4f);
    return Query(circle, center, 0);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees) const {
    b2PolygonShape box;
    // SetAsBox takes half sizes: a size of (2, 4) passes 1 and 2.
    box.SetAsBox(std::max(size.x * 0.5f, 1e-4f), std::max(size.y * 0.5f, 1e-4f));
    return Query(box, center, angleDegrees * Mathf::Deg2Rad);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) const {
    b2AABB box;
    // A small box around the point finds the candidates; TestPoint then checks the exact point.
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    FixtureCollector near;
    world_->QueryAABB(&near, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : near.found)
        if (Collider2D* c = ColliderOf(f); c && c->IsActiveAndEnabled() && f->TestPoint({point.x, point.y}))
            out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) const {
    auto all = OverlapPointAll(point);
    // With several hits this is the first in the order Box2D reports them, which says nothing
    // about depth.
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
