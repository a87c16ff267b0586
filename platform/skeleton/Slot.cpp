#include "platform/skeleton/Slot.h"

#include "platform/skeleton/Skeleton.h"

namespace platform::skeleton {

Slot::Slot(const SlotData& data, Skeleton& skeleton, Bone& bone) : data_(&data), skeleton_(&skeleton), bone_(&bone) {
    SetToSetupPose();
}

void Slot::SetAttachment(std::string_view name) {
    // Attachment timelines set the same name every frame; skip the skin lookup then.
    if (name == attachmentName_) return;
    attachmentName_ = name;
    Resolve();
}

void Slot::SetToSetupPose() {
    color = data_->color;
    attachmentName_ = data_->attachmentName;
    Resolve();
}

void Slot::Resolve() {
    attachment_ = attachmentName_.empty() ? nullptr : skeleton_->GetAttachment(data_->index, attachmentName_);
}

}  // namespace platform::skeleton
