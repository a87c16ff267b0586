/*
 * Samples keyed values at a time and writes them to a skeleton's bones and slots. Apply calls
 * Sample, which finds the current key through KeyAt; bone values are blended towards the next key,
 * while attachment names switch without blending. Bone results are built from setup data, not from
 * the current pose, so applying the same time twice does not add up.
 */
#include "platform/skeleton/Timeline.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"

namespace platform::skeleton {

namespace {

// Index of the last key at or before `time` (0 when time is before every key).
template <class Key>
std::size_t KeyAt(const std::vector<Key>& keys, float time) {
    // For keys at 0, 0.5 and 1, time 0.5 finds the key at 1 and steps back to index 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : std::size_t(it - keys.begin()) - 1;
}

}  // namespace

engine::Vector2 BoneTimeline::Sample(float time) const {
    if (keys.empty()) return property == BoneProperty::Scale ? engine::Vector2{1, 1} : engine::Vector2{};
    std::size_t i = KeyAt(keys, time);
    const BoneKey& from = keys[i];
    // Holds the last value past the end and the first before the start, and keeps keys[i + 1]
    // within range.
    if (i + 1 == keys.size() || time <= from.time) return from.value;
    const BoneKey& to = keys[i + 1];
    // Between keys at 1 and 3, time 1.5 gives 0.25 before the curve. Strictly increasing times
    // keep the divisor above zero.
    float share = from.curve.Apply((time - from.time) / (to.time - from.time));
    return from.value + (to.value - from.value) * share;
}

void BoneTimeline::Apply(Skeleton& skeleton, float time) const {
    Bone& bone = skeleton.Bones()[boneIndex];
    const BoneData& setup = bone.Data();
    engine::Vector2 v = Sample(time);
    switch (property) {
        case BoneProperty::Rotate:
            bone.SetRotation(setup.rotation + v.x);
            break;
        case BoneProperty::Translate:
            bone.SetLocalPosition({setup.x + v.x, setup.y + v.y});
            break;
        case BoneProperty::Scale:
            bone.SetScale({setup.scaleX * v.x, setup.scaleY * v.y});
            break;
    }
}

void BoneTimeline::ResetToSetup(Skeleton& skeleton) const {
    Bone& bone = skeleton.Bones()[boneIndex];
    const BoneData& setup = bone.Data();
    switch (property) {
        case BoneProperty::Rotate:
            bone.SetRotation(setup.rotation);
            break;
        case BoneProperty::Translate:
            bone.SetLocalPosition({setup.x, setup.y});
            break;
        case BoneProperty::Scale:
            bone.SetScale({setup.scaleX, setup.scaleY});
            break;
    }
}

const std::string& AttachmentTimeline::Sample(float time) const {
    // Static, because a reference is returned even without keys.
    static const std::string none;
    return keys.empty() ? none : keys[KeyAt(keys, time)].name;
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time) const {
    skeleton.Slots()[slotIndex].SetAttachment(Sample(time));
}

void AttachmentTimeline::ResetToSetup(Skeleton& skeleton) const {
    Slot& slot = skeleton.Slots()[slotIndex];
    slot.SetAttachment(slot.Data().attachmentName);
}

}  // namespace platform::skeleton
