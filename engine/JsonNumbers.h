// JsonNumbers: whether a number read from a JSON file fits the type the game
// keeps it in: an int within int, a finite float within float. A number that
// does not fit must give the game's default, never a wrapped or infinite value.
#pragma once

#include <nlohmann/json.hpp>

namespace engine::JsonNumbers {

enum class Fit { Fits, Damaged, OutOfRange };

// Damaged for anything but a whole number (a whole number too large for any
// integer type, which the parser keeps as a float, is out of range).
Fit IntFits(const nlohmann::json& value);
// Damaged for anything but a number.
Fit FloatFits(const nlohmann::json& value);

}  // namespace engine::JsonNumbers
