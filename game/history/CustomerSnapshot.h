// CustomerSnapshot: the whole customer at the end of a step: every strand (by
// its place among its generators' strands, as in its style file, the hidden
// ponytails too), the items it wears (as style-file records, place by place and
// bottom first) and its outfit. Strand records are shared between
// snapshots for the strands a step did not touch.
// Rules a caller must know:
// - Capture with the previous snapshot to share its unchanged strands; two
//   snapshots are equal when every strand, item and the outfit are.
// - Restore puts the customer back exactly: it rebuilds only the strands that
//   differ, clears the falling cut pieces and items, and re-creates the worn
//   items when they differ. It expects the customer it was taken from (the same
//   strand layout); a snapshot of another layout restores what fits and logs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "game/history/StrandState.h"
#include "game/persistence/SaveRecords.h"

namespace game {

class CharacterScript;

struct CustomerSnapshot {
    std::vector<StrandStateRef> strands;
    std::vector<persistence::SaveAccessoryObject> accessories;
    std::int32_t outfit = 0;

    bool operator==(const CustomerSnapshot& other) const;

    static CustomerSnapshot Capture(const CharacterScript& customer, const CustomerSnapshot* previous = nullptr);
    void Restore(CharacterScript& customer) const;
    // Bytes of this snapshot, counting each strand record only once across the
    // calls that share `counted`.
    std::size_t Bytes(std::unordered_set<const void*>& counted) const;
};

}  // namespace game
