// Bone: one joint of a live skeleton. Its local pose (position, rotation in
// degrees, scale) is relative to its parent; its world pose is in the
// skeleton's own space, which is the local space of the scene object that
// carries the skeleton (SkeletonAnimation turns it into scene space). The world
// pose is brought up to date when read, after any local change in the skeleton.
#pragma once

#include <string>

#include "engine/Vector2.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

class Skeleton;

// A 2D affine map: (x', y') = (a x + b y + tx, c x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engine::Vector2 Apply(engine::Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;
    Bone(Bone&&) = default;

    const BoneData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    Bone* Parent() const { return parent_; }

    engine::Vector2 LocalPosition() const { return position_; }
    void SetLocalPosition(engine::Vector2 p);
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees);
    engine::Vector2 Scale() const { return scale_; }
    void SetScale(engine::Vector2 s);
    void SetToSetupPose();

    const Affine2D& World() const;
    engine::Vector2 WorldPosition() const;
    // Direction of the bone's x axis, degrees counter-clockwise.
    float WorldRotation() const;
    engine::Vector2 LocalToWorld(engine::Vector2 local) const { return World().Apply(local); }

private:
    friend class Skeleton;
    void ComputeWorld() const;

    const BoneData* data_;
    Skeleton* skeleton_;
    Bone* parent_;
    engine::Vector2 position_;
    float rotation_ = 0;
    engine::Vector2 scale_{1, 1};
    mutable Affine2D world_;
};

}  // namespace platform::skeleton
