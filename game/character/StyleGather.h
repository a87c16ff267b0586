// StyleGather: the strands of a customer as save records. The four hair roots
// (front, lower, back, moustache) are walked in that order and each root's
// children in child order; every child owns one raw slot, so the slots match the
// order in which the generators read them back. A child that is not a strand
// keeps its slot and leaves it zero.
#pragma once

#include <array>

#include "engine/SceneObject.h"
#include "game/hair/HairScript.h"
#include "game/persistence/SaveRecords.h"

namespace game {

// The revised record of one strand (its scalars; the points go to the raw arrays).
persistence::SaveObject_Rev StrandRecord(const HairScript& hair);

// Appends a record per strand to the root's list of `style` and replaces `raw` by
// 20 floats and 90 bytes per child of the roots. A missing root counts as empty.
void GatherStrands(const std::array<const engine::SceneObject*, 4>& roots, persistence::SaveData_HairStyle_Rev& style,
                   persistence::SaveData_RawHairData& raw);

}  // namespace game
