/*
 * Gives the byte width of each fixed-size primitive and carries floats in and out of a Value's
 * integer bits.
 */
#include "game/persistence/nrbf/Graph.h"

#include <bit>

namespace game::persistence::nrbf {

int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // A cast byte that matches no enumerator lands here too; the parser takes 0 as its sign to
        // refuse the type.
        default:
            return 0;
    }
}

// Keeps the bit pattern, not the number: 1.0f is held as 0x3F800000.
Value Value::Single(float v) { return {Kind::Primitive, PrimitiveType::Single, std::bit_cast<std::uint32_t>(v), 0}; }

float Value::AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

}  // namespace game::persistence::nrbf
