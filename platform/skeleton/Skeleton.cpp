/*
 * Builds live bones and slots from shared data, finds them by name, picks attachments by skin and
 * keeps the world poses current. Changes to any bone's local pose share one dirty flag, which
 * UpdateWorldTransform clears after a pass over the bones.
 */
#include "platform/skeleton/Skeleton.h"

#include "engine/Log.h"

namespace platform::skeleton {

Skeleton::Skeleton(SkeletonDataRef data) : data_(std::move(data)) {
    // Reserved up front: bones point at their parents and slots at their bones.
    bones_.reserve(data_->bones.size());
    // The parent must already be built, so a bone's parent index has to be below its own position
    // in the list; a negative one makes a root.
    for (const BoneData& b : data_->bones) bones_.emplace_back(b, *this, b.parent >= 0 ? &bones_[b.parent] : nullptr);
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) slots_.emplace_back(s, *this, bones_[s.bone]);
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.Name() == name) return &b;
    return nullptr;
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    for (const Bone& b : bones_)
        if (b.Name() == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.Name() == name) return &s;
    return nullptr;
}

void Skeleton::SetSkin(SkinRef skin) {
    // The new skin must be in place before the slots resolve their attachments again.
    skin_ = std::move(skin);
    for (Slot& s : slots_) s.Resolve();
}

bool Skeleton::SetSkin(std::string_view skinName) {
    SkinRef skin = data_->FindSkin(skinName);
    if (!skin) {
        engine::Log::Warning("Skeleton: \"{}\" has no skin \"{}\"", data_->name, skinName);
        return false;
    }
    SetSkin(std::move(skin));
    return true;
}

AttachmentRef Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    // The fallback works entry by entry: a skin that has a body but no hat still gets the hat from
    // the default skin. With no skin set, the default skin alone answers.
    if (skin_)
        if (AttachmentRef a = skin_->GetAttachment(slotIndex, name)) return a;
    if (const Skin* fallback = data_->DefaultSkin()) return fallback->GetAttachment(slotIndex, name);
    return nullptr;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) s.SetToSetupPose();
}

// Usable on a const skeleton because the flag and the bones' world maps are mutable. One pass is
// enough: the parent of bone 5 has a lower index, so its map is already new when bone 5 reads it.
void Skeleton::UpdateWorldTransform() const {
    if (!worldDirty_) return;
    for (const Bone& b : bones_) b.ComputeWorld();
    worldDirty_ = false;
}

}  // namespace platform::skeleton
