// Timelines: the keys that move one property of a skeleton over an animation's
// time. Bone timelines key rotation (degrees added to the setup rotation),
// translation (added to the setup position) or scale (multiplying the setup
// scale); attachment timelines key the attachment name shown in a slot (empty:
// none). Keys are in strictly increasing time; before the first key a timeline
// holds the first key's value, after the last key the last one's. Each key's
// curve shapes the way to the next key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "platform/skeleton/Curve.h"

namespace platform::skeleton {

class Skeleton;

enum class BoneProperty : std::uint8_t { Rotate, Translate, Scale };

struct BoneKey {
    float time = 0;
    engine::Vector2 value;  // rotate: value.x is the angle
    Curve curve;
};

struct BoneTimeline {
    int boneIndex = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<BoneKey> keys;

    engine::Vector2 Sample(float time) const;
    // Sets the bone's property from its setup value and the sampled key value.
    void Apply(Skeleton& skeleton, float time) const;
    void ResetToSetup(Skeleton& skeleton) const;
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: the slot shows nothing
};

struct AttachmentTimeline {
    int slotIndex = 0;
    std::vector<AttachmentKey> keys;

    const std::string& Sample(float time) const;
    void Apply(Skeleton& skeleton, float time) const;
    void ResetToSetup(Skeleton& skeleton) const;
};

}  // namespace platform::skeleton
