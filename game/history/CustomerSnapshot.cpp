#include "game/history/CustomerSnapshot.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/accessories/AccessoryDetector.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/accessories/AccessorySave.h"
#include "game/character/CharacterScript.h"
#include "game/hair/HairPool.h"

namespace game {

namespace {

// Every strand of the customer in the order its style file keeps them: the
// children of its four generators, the ponytails waiting hidden among them.
std::vector<HairScript*> StrandsOf(const CharacterScript& customer) {
    std::vector<HairScript*> strands;
    for (const engine::SceneObject* root : customer.Generators()) {
        if (!root) continue;
        for (const engine::Transform* child : root->transform.Children())
            if (auto* hair = child->GetObject().GetComponent<HairScript>()) strands.push_back(hair);
    }
    return strands;
}

// The cut pieces still falling belong to the stroke that made them.
void ClearClippings() {
    HairPool* pool = HairPool::Instance();
    if (!pool) return;
    for (const auto& piece : pool->hairPool)
        if (engine::SceneObject* object = piece.Get(); object && object->ActiveSelf()) object->SetActive(false);
}

// Every item worn by the customer and every item falling away; the one in the
// child's hand stays there.
void TakeOffItems(CharacterScript& customer) {
    engine::Scene& scene = customer.GetScene();
    for (engine::SceneObject* object : scene.FindAllWithTag(CharacterScript::kAccessoryTag)) {
        auto* item = object->GetComponent<AccessoryPrefab>();
        if (!item || item->isBeingDragged) continue;
        if (!item->isDestroying && !object->transform.IsChildOf(customer.GetTransform())) continue;
        engine::Transform* parent = object->transform.Parent();
        if (auto* place = parent ? parent->GetObject().GetComponent<AccessoryDetector>() : nullptr)
            place->Remove(*object);
        // Out of the customer's tree and out of sight at once: the destroy waits for
        // the frame's end, and meanwhile a capture or a picture must see only the
        // items put on in their place.
        item->isDestroying = true;
        object->transform.SetParent(nullptr, true);
        object->SetActive(false);
        scene.Destroy(*object);
    }
    customer.equippedAccessories.clear();
}

bool FallingItems(const CharacterScript& customer) {
    for (engine::SceneObject* object : customer.GetScene().FindAllWithTag(CharacterScript::kAccessoryTag))
        if (const auto* item = object->GetComponent<AccessoryPrefab>(); item && item->isDestroying) return true;
    return false;
}

}  // namespace

bool CustomerSnapshot::operator==(const CustomerSnapshot& other) const {
    if (outfit != other.outfit || accessories != other.accessories || strands.size() != other.strands.size())
        return false;
    for (std::size_t i = 0; i < strands.size(); ++i) {
        const StrandState* a = strands[i].get();
        const StrandState* b = other.strands[i].get();
        if (a != b && (!a || !b || !(*a == *b))) return false;
    }
    return true;
}

CustomerSnapshot CustomerSnapshot::Capture(const CharacterScript& customer, const CustomerSnapshot* previous) {
    CustomerSnapshot s;
    s.outfit = customer.presetSkin;
    s.accessories = GatherAccessories(customer);
    const std::vector<HairScript*> strands = StrandsOf(customer);
    s.strands.reserve(strands.size());
    for (std::size_t i = 0; i < strands.size(); ++i) {
        StrandState state = StrandState::Capture(*strands[i]);
        const bool same =
            previous && i < previous->strands.size() && previous->strands[i] && *previous->strands[i] == state;
        s.strands.push_back(same ? previous->strands[i] : std::make_shared<const StrandState>(std::move(state)));
    }
    return s;
}

void CustomerSnapshot::Restore(CharacterScript& customer) const {
    const std::vector<HairScript*> live = StrandsOf(customer);
    const std::size_t count = std::min(strands.size(), live.size());
    if (count != strands.size() || count != live.size())
        engine::Log::Warning("History: a snapshot of {} strands put back on a customer with {}", strands.size(),
                             live.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!strands[i]) continue;
        if (!(StrandState::Capture(*live[i], strands[i].get()) == *strands[i])) strands[i]->Restore(*live[i]);
    }
    ClearClippings();

    if (customer.presetSkin != outfit) {
        customer.SetSkin(outfit);
        customer.presetSkin = outfit;
    }
    // Items are made again only when they differ, so taking back a stroke leaves
    // the worn items as they are.
    if (GatherAccessories(customer) != accessories || FallingItems(customer)) {
        TakeOffItems(customer);
        customer.PutOnAccessories(accessories);
    }
}

std::size_t CustomerSnapshot::Bytes(std::unordered_set<const void*>& counted) const {
    std::size_t bytes = sizeof(CustomerSnapshot) + strands.capacity() * sizeof(StrandStateRef) +
                        accessories.capacity() * sizeof(persistence::SaveAccessoryObject);
    for (const persistence::SaveAccessoryObject& item : accessories)
        if (item.accessoryID) bytes += item.accessoryID->capacity();
    for (const StrandStateRef& strand : strands)
        if (strand && counted.insert(strand.get()).second) bytes += strand->Bytes(counted);
    return bytes;
}

}  // namespace game
