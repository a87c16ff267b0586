// AccessorySave: the items on a customer as style-file records and back. Items
// are written place by place (the slot order of the style files), each place's
// stack bottom first, then the braid accessories on strands; so a loaded style
// stacks every item again in the order it was saved.
#pragma once

#include <vector>

#include "engine/SceneObject.h"
#include "game/persistence/SaveRecords.h"

namespace game {

class CharacterScript;

// The records of every item resting on the customer (none dragged or falling).
std::vector<persistence::SaveAccessoryObject> GatherAccessories(const CharacterScript& customer);

// Makes `object`, just created from the record's template, parented to its slot
// and posed, the item the record describes: its catalogue entry, pile, place on
// the stack and strand.
void RestoreAccessory(engine::SceneObject& object, const persistence::SaveAccessoryObject& record,
                      CharacterScript& customer);

}  // namespace game
