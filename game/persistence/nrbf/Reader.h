// Reader: parses one MS-NRBF stream (header to MessageEnd) into a Graph. It takes
// every record kind of the format's binary serializer except multi-dimensional
// arrays and the Char and Decimal primitives. Any stream it cannot take, damaged or
// cut short, is an Error with a message; it never reads past the input, and no
// count in the stream makes it allocate more than a small multiple of the input.
#pragma once

#include <cstdint>
#include <span>

#include "game/persistence/nrbf/Graph.h"

namespace game::persistence::nrbf {

class Reader {
public:
    // Throws Error. Bytes after the MessageEnd record are ignored.
    static Graph Read(std::span<const std::uint8_t> bytes);
};

}  // namespace game::persistence::nrbf
