/*
 * Turns the items resting on a customer into flat records, and turns one record back into a live
 * item. Gathering walks the slots and then the children of each hair strand; both walks use the
 * same resting test and the same record builder. Restoring reads the object's parent to find the
 * stack it belongs to, and looks up a braid's strand by index in generatedHair, so both must be in
 * place before it is called.
 */
#include "game/accessories/AccessorySave.h"

#include "engine/Log.h"
#include "game/accessories/AccessoryDetector.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/hair/HairScript.h"

namespace game {

namespace {

persistence::SaveAccessoryObject Record(const AccessoryPrefab& item, const CharacterScript& customer) {
    persistence::SaveAccessoryObject r;
    const engine::Transform& t = item.GetTransform();
    const GameManager* manager = GameManager::Instance();
    r.accessoryID = item.prefabName;
    // Without a manager the index is -1, which RestoreAccessory rejects in its range test and
    // answers with a warning.
    r.accessoryOriginalSlotIndex = manager ? manager->GetAccessoryIndex(item.originalObject.Get()) : -1;
    // A braid hanging on a strand has no slot as parent and gets -1 here; hairIndex below locates
    // it instead.
    r.slotIndex = customer.GetSlotIndex(item.GetObject());
    const engine::Vector3 p = t.LocalPosition(), a = t.LocalEulerAngles(), s = t.LocalScale();
    r.posx = p.x;
    r.posy = p.y;
    r.posz = p.z;
    r.angx = a.x;
    r.angy = a.y;
    r.angz = a.z;
    r.scx = s.x;
    r.scy = s.y;
    r.scz = s.z;
    r.sortingOrder = item.SortingOrder();
    r.isOverCharacter = item.isOverCharacter;
    if (item.Kind() == AccessoryKind::Braid && item.isOverThis) {
        r.posOnHair = item.posOnHair;
        r.hairIndex = customer.GetHairIndex(item.isOverThis.Get());
        r.angleOffset = item.angleOffset;
    }
    return r;
}

bool Resting(const AccessoryPrefab* item) { return item && !item->isBeingDragged && !item->isDestroying; }

}  // namespace

// Items come out in stack order, so restoring the records in sequence rebuilds each stack. The
// clothing slot is walked too, but GetSlotIndex stops before it, so an item parented there is
// recorded with slot -1.
std::vector<persistence::SaveAccessoryObject> GatherAccessories(const CharacterScript& customer) {
    std::vector<persistence::SaveAccessoryObject> records;
    for (engine::SceneObject* slot : customer.SlotsBySaveIndex())
        if (const auto* place = slot ? slot->GetComponent<AccessoryDetector>() : nullptr)
            for (const AccessoryPrefab* item : place->Items())
                if (Resting(item)) records.push_back(Record(*item, customer));
    for (const auto& strand : customer.generatedHair) {
        if (!strand) continue;
        for (const engine::Transform* child : strand->transform.Children()) {
            const auto* item = child->GetObject().GetComponent<AccessoryPrefab>();
            // Resting also rejects null, so it must run before Kind(): a strand may have children
            // that are not accessories.
            if (Resting(item) && item->Kind() == AccessoryKind::Braid) records.push_back(Record(*item, customer));
        }
    }
    return records;
}

void RestoreAccessory(engine::SceneObject& object, const persistence::SaveAccessoryObject& record,
                      CharacterScript& customer) {
    auto* item = object.GetComponent<AccessoryPrefab>();
    if (!item) return;
    GameManager* manager = GameManager::Instance();
    const std::string id = record.accessoryID.value_or("");
    item->item = manager ? manager->FindAccessory(id) : nullptr;
    item->prefabName = id;
    item->isBeingDragged = false;
    item->failedToEquip = false;
    item->itemLogged = true;
    item->isOverCharacter = record.isOverCharacter;
    if (manager) item->game = manager->game;
    // The index comes from a file and the piles may differ now, so it is range-checked before use.
    const std::int32_t pile = record.accessoryOriginalSlotIndex;
    if (manager && pile >= 0 && pile < static_cast<std::int32_t>(manager->accessoryObjects.size()))
        item->originalObject = manager->accessoryObjects[pile];
    else
        engine::Log::Warning("No accessory original for {}", id);

    engine::Transform& t = object.transform;
    if (item->Kind() == AccessoryKind::Braid) {
        const std::int32_t index = record.hairIndex;
        engine::SceneObject* strand = index >= 0 && index < static_cast<std::int32_t>(customer.generatedHair.size())
                                          ? customer.generatedHair[index].Get()
                                          : nullptr;
        if (auto* hair = strand ? strand->GetComponent<HairScript>() : nullptr) {
            // The saved angle is written after the attachment, so it stands whatever
            // AttachToStrand did to it.
            item->AttachToStrand(*hair, record.posOnHair);
            item->angleOffset = record.angleOffset;
            item->angRead = true;
        }
    }
    // Mirroring has no field of its own: an earring saved with scx -1 comes back mirrored, one
    // with scx 1 does not.
    item->isMirrored = record.scx < 0 && item->Kind() == AccessoryKind::Earring;
    if (auto* place = t.Parent() ? t.Parent()->GetObject().GetComponent<AccessoryDetector>() : nullptr) {
        place->Stack(*item, false);
        if (item->Kind() == AccessoryKind::Earring) item->isOverThis = place->GetObject();
    }
    customer.equippedAccessories.emplace_back(object);
}

}  // namespace game
