// Animation: a named set of timelines over a duration (seconds). Applying it at
// a time poses the bones and slots its timelines key and leaves the rest alone.
#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/Timeline.h"

namespace platform::skeleton {

class Skeleton;

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;

    // `time` within 0..duration (the caller wraps or clamps it).
    void Apply(Skeleton& skeleton, float time) const;
    // Puts every property this animation keys back to the setup pose, so that
    // switching to an animation that does not key it leaves no trace behind.
    void ResetToSetup(Skeleton& skeleton) const;
};

}  // namespace platform::skeleton
