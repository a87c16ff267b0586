// StyleJson: a style as JSON, the shape salon-style prints and reads: "format"
// ("rev" or "old"), the root record's members by name in file order, enums as
// integers, absent arrays and names as null, and "raw" with the raw file's
// "positions" and "colors" when there is one, and its "rest" when the file does
// not end at a whole strand (the bytes after the last one, kept as they were). Floats are written in their shortest
// form that reads back to the same float32 (and NaN or infinities as the strings
// "NaN", "Infinity", "-Infinity"), and read back exactly.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/persistence/SaveRecords.h"
#include "game/persistence/StyleStream.h"

namespace salonstyle {

struct StyleDocument {
    game::persistence::StyleStream::AnyStyle style;
    std::optional<game::persistence::SaveData_RawHairData> raw;
    // The raw file's bytes after its last whole strand slot.
    std::vector<std::uint8_t> rawRest;
};

// What is wrong with a JSON text that does not describe a style.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

std::string ToJson(const StyleDocument& document);
// Throws JsonError.
StyleDocument FromJson(const std::string& text);

}  // namespace salonstyle
