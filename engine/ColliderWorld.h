// ColliderWorld: the scene's list of live mesh colliders, which 3D ray casts walk.
// Colliders join it when they are enabled and leave it when disabled or destroyed;
// the first collider of a scene creates it. Nothing outside the engine uses it:
// ask engine/Physics.h.
#pragma once

#include <vector>

#include "engine/SceneSystem.h"

namespace engine {

class MeshCollider;
class Scene;

class ColliderWorld : public SceneSystem {
public:
    // The scene's world, created on first use.
    static ColliderWorld& Of(Scene& scene);
    // The scene's world, or nullptr when no collider was ever enabled in it.
    static const ColliderWorld* Find(const Scene& scene);

    void Add(MeshCollider& collider);
    void Remove(MeshCollider& collider);
    const std::vector<MeshCollider*>& Colliders() const { return colliders_; }

private:
    std::vector<MeshCollider*> colliders_;
};

}  // namespace engine
