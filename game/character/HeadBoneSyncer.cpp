/*
 * Copies bone poses to scene objects in the late update: the head and chest anchors take the world
 * position and rotation of their bones outright, while the moustache anchor takes a turned
 * rotation and a blended local position. Each anchor is handled by itself, so a missing object or
 * bone leaves that anchor where it was and the others still move.
 */
#include "game/character/HeadBoneSyncer.h"

#include "engine/Log.h"
#include "game/hair/HairGenerator.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace game {

namespace {

using platform::skeleton::Bone;
using platform::skeleton::SkeletonAnimation;

void PlaceOnBone(engine::SceneObject* object, const SkeletonAnimation& animation, const Bone* bone) {
    if (!object || !bone) return;
    object->transform.SetPosition(animation.BoneWorldPosition(*bone));
    object->transform.SetRotation(animation.BoneWorldRotation(*bone));
}

}  // namespace

void HeadBoneSyncer::LateUpdate() {
    const auto* animation = GetComponent<SkeletonAnimation>();
    platform::skeleton::Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    if (!skeleton) {
        // Without the flag this warning would be logged again on every frame.
        if (!warned_) engine::Log::Warning("HeadBoneSyncer: {} carries no skeleton", GetObject().name);
        warned_ = true;
        return;
    }
    PlaceOnBone(headBoneObject.Get(), *animation, skeleton->FindBone(kHeadBone));

    engine::SceneObject* mustache = mustacheBoneObject.Get();
    const Bone* mouth = skeleton->FindBone(kMouthBone);
    if (mustache && mouth) {
        const auto* generator = mustache->GetComponent<HairGenerator>();
        // Without a generator both offsets are 0, and the local x below becomes 1.3 * 0.8 = 1.04
        // plus a fifth of the mouth's x.
        const float h = generator ? generator->mustacheOffsetHorizontal : 0;
        const float v = generator ? generator->mustacheOffsetVertical : 0;
        engine::Transform& anchor = mustache->transform;
        anchor.SetRotation(animation->BoneWorldRotation(*mouth) * engine::Quaternion::Euler({0, 0, -90}));
        const engine::Vector3 mouthWorld = animation->BoneWorldPosition(*mouth);
        const engine::Transform* parent = anchor.Parent();
        // The blend is computed in the parent's space because its result is set as a local
        // position; without a parent, local and world are the same.
        const engine::Vector3 m = parent ? parent->InverseTransformPoint(mouthWorld) : mouthWorld;
        // The vertical offset runs along the parent's x axis, the horizontal along y.
        anchor.SetLocalPosition({(v + 1.3f) * 0.8f + m.x * 0.2f, h * 0.8f + m.y * 0.2f, m.z * 0.2f});
    }

    PlaceOnBone(chestBoneObject.Get(), *animation, skeleton->FindBone(kChestBone));
}

}  // namespace game
