// Writer: turns a Graph into the MS-NRBF bytes that the format's reference
// serializer writes for the same objects: the same records, in the same order, with
// the same object ids. That serializer numbers objects from one counter as it meets
// them, breadth first from the root, and its counter also moves when it meets an
// object it has seen before unless it is the one it met last; the writer follows
// those rules, so sharing in the graph (one string or one empty array used twice)
// gives the same bytes as sharing in the original. Classes marked `valueType` are
// written in place of the member that holds them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/persistence/nrbf/Graph.h"

namespace game::persistence::nrbf {

class Writer {
public:
    // The graph must be well formed: references in range, member values matching
    // their layouts. Objects that the root does not reach are not written.
    static std::vector<std::uint8_t> Write(const Graph& graph);
};

}  // namespace game::persistence::nrbf
