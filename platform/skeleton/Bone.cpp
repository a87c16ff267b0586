/*
 * Keeps one joint's local pose and derives its world map on demand. Each setter marks the skeleton
 * dirty, and World has the skeleton recompute if needed before it returns the stored map, so many
 * changes in a row cost one recomputation at the next read.
 */
#include "platform/skeleton/Bone.h"

#include <cmath>

#include "engine/Mathf.h"
#include "platform/skeleton/Skeleton.h"

namespace platform::skeleton {

// The bone data and the skeleton are kept by address and must outlive the bone.
Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent)
    : data_(&data), skeleton_(&skeleton), parent_(parent) {
    SetToSetupPose();
}

void Bone::SetLocalPosition(engine::Vector2 p) {
    position_ = p;
    skeleton_->MarkDirty();
}

void Bone::SetRotation(float degrees) {
    rotation_ = degrees;
    skeleton_->MarkDirty();
}

void Bone::SetScale(engine::Vector2 s) {
    scale_ = s;
    skeleton_->MarkDirty();
}

void Bone::SetToSetupPose() {
    position_ = {data_->x, data_->y};
    rotation_ = data_->rotation;
    scale_ = {data_->scaleX, data_->scaleY};
    skeleton_->MarkDirty();
}

const Affine2D& Bone::World() const {
    skeleton_->UpdateWorldTransform();
    return world_;
}

engine::Vector2 Bone::WorldPosition() const {
    const Affine2D& w = World();
    return {w.tx, w.ty};
}

float Bone::WorldRotation() const {
    const Affine2D& w = World();
    // (a, c) is where the x axis ends up, so parents' rotations and scales are included, and a
    // negative x scale turns the angle half way round.
    return std::atan2(w.c, w.a) * engine::Mathf::Rad2Deg;
}

// Called in bone order while the skeleton is still marked dirty. It reads the parent's world_
// directly, because World() would start the same update again without end.
void Bone::ComputeWorld() const {
    float rad = rotation_ * engine::Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Scale comes before rotation: 90 degrees with scale (2, 1) takes (1, 0) to (0, 2).
    Affine2D local{cs * scale_.x, -sn * scale_.y, sn * scale_.x, cs * scale_.y, position_.x, position_.y};
    if (!parent_) {
        world_ = local;
        return;
    }
    // The parent's world pose is already current: bones come after their parents.
    const Affine2D& p = parent_->world_;
    world_.a = p.a * local.a + p.b * local.c;
    world_.b = p.a * local.b + p.b * local.d;
    world_.c = p.c * local.a + p.d * local.c;
    world_.d = p.c * local.b + p.d * local.d;
    world_.tx = p.a * local.tx + p.b * local.ty + p.tx;
    world_.ty = p.c * local.tx + p.d * local.ty + p.ty;
}

}  // namespace platform::skeleton
