// Fuzzes the main style file reader: any input is read or refused with nrbf::Error;
// what it reads writes back to a stream that reads and writes to the same bytes
// (bytes, not records: a damaged float may be a NaN, unequal to itself).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "game/persistence/StyleStream.h"
#include "game/persistence/nrbf/Error.h"

using game::persistence::StyleStream;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StyleStream::AnyStyle style;
    try {
        style = StyleStream::Read(std::span(data, size));
    } catch (const game::persistence::nrbf::Error&) {
        return 0;
    }
    auto bytes = std::visit([](const auto& s) { return StyleStream::Write(s); }, style);
    auto again = std::visit([](const auto& s) { return StyleStream::Write(s); }, StyleStream::Read(bytes));
    if (again != bytes) std::abort();
    return 0;
}
