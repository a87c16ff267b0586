/*
 * Runs a skeleton as a scene component: Initialize builds the skeleton and its state from the same
 * data, Update advances the state and poses the skeleton, and CollectDraws turns the pose into
 * quads. skeleton_ and state_ are made and cleared together, so a check of skeleton_ covers both.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"

namespace platform::skeleton {

void SkeletonAnimation::Initialize() {
    // Cleared before the data check, so that a repeated call without data leaves nothing of the
    // old skeleton.
    state_.reset();
    skeleton_.reset();
    if (!skeletonData) {
        engine::Log::Warning("Skeleton: {} has no skeleton data", GetObject().name);
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(skeletonData);
    state_ = std::make_unique<AnimationState>(skeletonData);
    if (!startSkin.empty()) skeleton_->SetSkin(std::string_view(startSkin));
    skeleton_->SetSlotsToSetupPose();
    if (!startAnimation.empty()) state_->SetAnimation(startAnimation, startLoop);
    // Poses the skeleton at once, so the start animation shows before the first Update.
    state_->Apply(*skeleton_);
}

void SkeletonAnimation::Update() {
    if (!skeleton_) return;
    state_->Update(GetTime().deltaTime);
    state_->Apply(*skeleton_);
}

engine::Vector3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    engine::Vector2 p = bone.WorldPosition();
    return GetTransform().TransformPoint({p.x, p.y, 0});
}

engine::Quaternion SkeletonAnimation::BoneWorldRotation(const Bone& bone) const {
    const Affine2D& w = bone.World();
    engine::Vector3 scale = GetTransform().LossyScale();
    // The object's scale bends the angle before its rotation is added: a bone at 45 degrees on an
    // object scaled (2, 1) comes out at about 26.6.
    float degrees = std::atan2(w.c * scale.y, w.a * scale.x) * engine::Mathf::Rad2Deg;
    return GetTransform().Rotation() * engine::Quaternion::Euler(0, 0, degrees);
}

void SkeletonAnimation::CollectDraws(engine::DrawList& list, const engine::Camera&) const {
    if (!skeleton_) return;
    // After this, the World() calls in the loop find the flag clear and return the stored maps.
    skeleton_->UpdateWorldTransform();
    const engine::Matrix4x4& toScene = GetTransform().LocalToWorldMatrix();
    engine::Color tint = material ? material->color : engine::Color::White();
    for (const Slot& slot : skeleton_->Slots()) {
        const Attachment* a = slot.GetAttachment();
        // Drawable also guarantees a sprite with a texture, which the item below reads without a
        // check.
        if (!a || !a->Drawable()) continue;
        const Affine2D& bone = slot.GetBone().World();
        engine::Vector3 corners[4];
        for (int i = 0; i < 4; ++i) {
            // The corners go only as far as the skeleton's space; the object's matrix travels in
            // item.transform, and applying it here too would count it twice.
            engine::Vector2 p = bone.Apply(a->Corners()[i]);
            corners[i] = {p.x, p.y, 0};
        }
        const auto& uv = a->Uvs();
        const engine::Vector2 uvs[4] = {uv[0], uv[1], uv[2], uv[3]};
        engine::DrawItem item;
        item.sortingOrder = sortingOrder;
        item.transform = toScene;
        item.texture = a->Sprite()->texture;
        item.tint = tint;
        list.AddQuad(std::move(item), corners, uvs, slot.color * a->GetColor());
    }
}

}  // namespace platform::skeleton
