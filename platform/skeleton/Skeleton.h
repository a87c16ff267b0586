// Skeleton: a live pose of a SkeletonData: bones, slots in draw order and the
// skin set on it. It keeps its data alive. Bones and slots stay at the same
// addresses for the skeleton's whole life (it can be neither copied nor moved),
// so Bone* and Slot* found by name may be kept.
#pragma once

#include <string_view>
#include <vector>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

namespace platform::skeleton {

class Skeleton {
public:
    // Starts in the setup pose with no skin set. `data` must not be null.
    explicit Skeleton(SkeletonDataRef data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData& Data() const { return *data_; }
    const SkeletonDataRef& DataRef() const { return data_; }

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    // Slots in draw order (first drawn first).
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    Slot* FindSlot(std::string_view name);

    const Skin* GetSkin() const { return skin_.get(); }
    // Slots keep their attachment names and show what the new skin has for
    // them; call SetSlotsToSetupPose to show the setup attachments instead.
    void SetSkin(SkinRef skin);
    // False (and a warning) when the data has no skin of that name; the skin stays.
    bool SetSkin(std::string_view skinName);
    // The skin's entry, else the default skin's, else null.
    AttachmentRef GetAttachment(int slotIndex, std::string_view name) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Recomputes the bones' world poses if any local pose changed; reads of a
    // bone's world pose call it themselves.
    void UpdateWorldTransform() const;

private:
    friend class Bone;
    void MarkDirty() { worldDirty_ = true; }

    SkeletonDataRef data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    SkinRef skin_;
    mutable bool worldDirty_ = true;
};

}  // namespace platform::skeleton
