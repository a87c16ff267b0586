// SkeletonAnimation: the component that plays a skeleton on a scene object. It
// owns the skeleton and its animation state (track 0), advances the state by
// the frame time in its frame step and applies it, and draws the slots'
// attachments as quads in slot order, all at the renderer's sortingOrder (ties
// keep the order they are listed in, so the slots stay in draw order among
// themselves). The skeleton's space is the object's local space.
//
// Set skeletonData (and the optional start skin and animation) before Awake,
// in a template's factory; an object built otherwise sets them and calls
// Initialize. Initialize makes a new skeleton: Bone* and Slot* found before it
// are gone.
#pragma once

#include <memory>
#include <string>

#include "engine/Quaternion.h"
#include "engine/Renderer.h"
#include "engine/Vector3.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

class SkeletonAnimation : public engine::Renderer {
public:
    SkeletonDataRef skeletonData;
    std::string startSkin;       // empty: no skin (the data's "default" skin still fills in)
    std::string startAnimation;  // empty: none
    bool startLoop = true;

    // Builds the skeleton in its setup pose with the start skin and animation
    // applied. Without skeletonData it logs a warning and the component stays
    // empty (GetSkeleton and GetState give null).
    void Initialize();

    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    AnimationState* GetState() const { return state_.get(); }

    // A bone of this component's skeleton in scene space.
    engine::Vector3 BoneWorldPosition(const Bone& bone) const;
    // The bone's x axis turned into the scene: the object's rotation followed
    // by the bone's angle in the object's plane (after the object's scale).
    engine::Quaternion BoneWorldRotation(const Bone& bone) const;

    void Awake() override { Initialize(); }
    void Update() override;
    void CollectDraws(engine::DrawList& list, const engine::Camera& camera) const override;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace platform::skeleton
