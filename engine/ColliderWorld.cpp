/*
 * Keeps an unordered array of colliders in which each collider stores its own slot, so Remove
 * needs no search. The world holds plain pointers and owns none of them: a collider must leave
 * before it is destroyed.
 */
#include "engine/ColliderWorld.h"

#include "engine/Check.h"
#include "engine/MeshCollider.h"
#include "engine/Scene.h"

namespace engine {

ColliderWorld& ColliderWorld::Of(Scene& scene) {
    if (auto* world = scene.GetSystem<ColliderWorld>()) return *world;
    return scene.AddSystem<ColliderWorld>();
}

const ColliderWorld* ColliderWorld::Find(const Scene& scene) { return scene.GetSystem<ColliderWorld>(); }

void ColliderWorld::Add(MeshCollider& collider) {
    // Already listed, here or in another world: a second Add changes nothing.
    if (collider.world_) return;
    collider.world_ = this;
    collider.worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
}

void ColliderWorld::Remove(MeshCollider& collider) {
    if (collider.world_ != this) return;
    // Swap with the last so leaving costs the same for every collider.
    int index = collider.worldIndex_;
    if (!SALON_CHECK(index >= 0 && index < static_cast<int>(colliders_.size()) && colliders_[index] == &collider))
        return;
    MeshCollider* last = colliders_.back();
    colliders_[index] = last;
    last->worldIndex_ = index;
    colliders_.pop_back();
    // Cleared last, because when the collider is itself the last entry, the swap above has just
    // rewritten its index.
    collider.world_ = nullptr;
    collider.worldIndex_ = -1;
}

}  // namespace engine
