// SkeletonData: the setup pose and everything authored for one skeleton: bones
// (each listed after its parent), slots in setup draw order, skins and
// animations. Loaded once by SkeletonJson and shared by every skeleton made
// from it; only its skin list changes afterwards (AppendSkins).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Skin.h"

namespace platform::skeleton {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    engine::Color color = engine::Color::White();
    std::string attachmentName;  // shown in the setup pose; empty: none
};

class SkeletonData {
public:
    // The skin searched when the skeleton's own skin lacks an entry.
    static constexpr const char* kDefaultSkinName = "default";

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinRef> skins;
    std::vector<Animation> animations;

    const BoneData* FindBone(std::string_view boneName) const;
    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    // The first skin of that name in the list, or null.
    SkinRef FindSkin(std::string_view skinName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
    const Skin* DefaultSkin() const;

    // Appends the skins of `other` to this skin list. Entries are matched to
    // this skeleton's slots by slot name; entries for slots this skeleton lacks
    // are dropped with a warning. A skin whose name is already in the list is
    // not appended again, so merging the same data twice changes nothing.
    void AppendSkins(const SkeletonData& other);
};

using SkeletonDataRef = std::shared_ptr<SkeletonData>;

}  // namespace platform::skeleton
