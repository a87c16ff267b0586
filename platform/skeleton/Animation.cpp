/*
 * Forwards a pose or a reset to the bone timelines, then to the attachment timelines; both methods
 * walk the same lists, so a reset reaches the very timelines Apply ran.
 */
#include "platform/skeleton/Animation.h"

namespace platform::skeleton {

void Animation::Apply(Skeleton& skeleton, float time) const {
    for (const BoneTimeline& t : boneTimelines) t.Apply(skeleton, time);
    for (const AttachmentTimeline& t : attachmentTimelines) t.Apply(skeleton, time);
}

void Animation::ResetToSetup(Skeleton& skeleton) const {
    for (const BoneTimeline& t : boneTimelines) t.ResetToSetup(skeleton);
    for (const AttachmentTimeline& t : attachmentTimelines) t.ResetToSetup(skeleton);
}

}  // namespace platform::skeleton
