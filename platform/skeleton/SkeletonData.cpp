/*
 * Finds authored parts by name, first match first, and merges in the skins of other skeleton data.
 * The index lookups return the index stored in the element, which must equal its place in the
 * list, because FindBone uses it as a subscript. AppendSkins builds on the same lookups to
 * translate slots and to skip skins already present.
 */
#include "platform/skeleton/SkeletonData.h"

#include "engine/Log.h"

namespace platform::skeleton {

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
    int index = FindBoneIndex(boneName);
    return index < 0 ? nullptr : &bones[index];
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
    for (const BoneData& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    for (const SlotData& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

SkinRef SkeletonData::FindSkin(std::string_view skinName) const {
    for (const SkinRef& s : skins)
        if (s->Name() == skinName) return s;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const Skin* SkeletonData::DefaultSkin() const { return FindSkin(kDefaultSkinName).get(); }

void SkeletonData::AppendSkins(const SkeletonData& other) {
    if (&other == this) return;
    // Slot indices of the other data in this one, by name.
    std::vector<int> slotMap(other.slots.size(), -1);
    // If a slot is number 2 there and number 5 here, slotMap[2] becomes 5; a slot with no namesake
    // here stays -1.
    for (const SlotData& s : other.slots) slotMap[s.index] = FindSlotIndex(s.name);

    for (const SkinRef& source : other.skins) {
        // This also sees skins added earlier in the loop, so of two skins in the other data with
        // one name, the first is taken.
        if (FindSkin(source->Name())) continue;
        // A new skin is needed because the slot numbers change; the source keeps its own.
        auto skin = std::make_shared<Skin>(source->Name());
        int dropped = 0;
        for (const SkinEntry& e : source->Entries()) {
            // An index outside the other data's slots also becomes -1 and counts as dropped.
            int slot = e.slotIndex >= 0 && e.slotIndex < int(slotMap.size()) ? slotMap[e.slotIndex] : -1;
            if (slot < 0) {
                ++dropped;
                continue;
            }
            skin->SetAttachment(slot, e.name, e.attachment);
        }
        if (dropped > 0)
            engine::Log::Warning("Skeleton: skin \"{}\" of \"{}\" has {} entries for slots \"{}\" lacks",
                                 source->Name(), other.name, dropped, name);
        // Added even when all its entries were dropped, so the name can still be found.
        skins.push_back(std::move(skin));
    }
}

}  // namespace platform::skeleton
