// HeadBoneSyncer: keeps the customer's head, chest and moustache anchors on the
// skeleton, so that the generators, slots and colliders parented to them move with
// the animated body. It sits on the object that carries the SkeletonAnimation and
// runs after every frame step, once the pose of the frame is known. The moustache
// anchor follows the mouth softly: a fixed point set by its generator's moustache
// offsets, pulled a fifth of the way toward the mouth.
#pragma once

#include "engine/Scene.h"

namespace game {

class HeadBoneSyncer : public engine::Component {
public:
    static constexpr const char* kHeadBone = "head";
    static constexpr const char* kMouthBone = "MOUTH";
    static constexpr const char* kChestBone = "chest";

    engine::Handle<engine::SceneObject> headBoneObject;
    engine::Handle<engine::SceneObject> chestBoneObject;
    // May be none; when set it carries the moustache HairGenerator.
    engine::Handle<engine::SceneObject> mustacheBoneObject;

    void LateUpdate() override;

private:
    bool warned_ = false;
};

}  // namespace game
