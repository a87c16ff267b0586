// Slot: a place in the draw order that shows at most one attachment, tinted by
// its colour, following its bone. The slot keeps the attachment's name; the
// skeleton's skin (then the data's "default" skin) says what it stands for. A
// name no skin knows shows nothing until a skin that has it is set. A change
// to the skin in use shows once the skin is set again.
#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

class Bone;
class Skeleton;

class Slot {
public:
    Slot(const SlotData& data, Skeleton& skeleton, Bone& bone);
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot(Slot&&) = default;

    const SlotData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    Bone& GetBone() const { return *bone_; }

    engine::Color color = engine::Color::White();

    const std::string& AttachmentName() const { return attachmentName_; }
    const Attachment* GetAttachment() const { return attachment_.get(); }
    // Empty: show nothing.
    void SetAttachment(std::string_view name);
    void SetToSetupPose();

private:
    friend class Skeleton;
    void Resolve();

    const SlotData* data_;
    Skeleton* skeleton_;
    Bone* bone_;
    std::string attachmentName_;
    // Held, not borrowed: the skin it came from may change or go while it shows.
    AttachmentRef attachment_;
};

}  // namespace platform::skeleton
