// Physics2D: the scene's 2D physics world over Box2D, stepped inside each fixed
// physics step after the components' FixedUpdate hooks. Trigger contacts found
// during a step are handed to the components after it. Also the overlap queries.
// Physics2D::Of(scene) creates the world on first use.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneSystem.h"
#include "engine/Vector2.h"

class b2World;
class b2Body;
class b2Shape;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Scene;

class Physics2D : public SceneSystem {
public:
    static constexpr float kDefaultGravity = -9.81f;

    Physics2D();
    ~Physics2D() override;

    static Physics2D& Of(Scene& scene);

    Vector2 Gravity() const;
    void SetGravity(Vector2 g);

    // Enabled colliders whose shape contains the point / overlaps the circle or box.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point) const;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius) const;
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees) const;
    Collider2D* OverlapPoint(Vector2 point) const;

    void PhysicsStep(Scene& scene, float dt) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void DestroyFixture(Collider2D& c);
    void SyncColliders();
    void SyncBodiesFromTransforms();
    void WriteBackBodies();
    void FindTriggerContacts(Scene& scene);
    std::vector<Collider2D*> Query(const b2Shape& shape, Vector2 center, float angle) const;

    std::unique_ptr<b2World> world_;
    std::vector<Handle<Rigidbody2D>> bodies_;
    std::vector<Handle<Collider2D>> colliders_;
    using Pair = std::pair<Collider2D*, Collider2D*>;
    std::map<Pair, std::pair<Handle<Collider2D>, Handle<Collider2D>>> touching_;
};

}  // namespace engine
