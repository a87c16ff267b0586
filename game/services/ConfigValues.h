// ConfigValues: how a value of the configuration object reads as text and as a
// 32-bit integer, and how two version texts compare. No logging here: callers
// say what the value was for.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::ConfigValues {

// The parts of `text` between the separators, empty ones included ("a,,b" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator);
// `text` without the spaces, tabs and line ends around it.
std::string_view Trim(std::string_view text);
// A string without quotes, a number in its decimal form, anything else as JSON.
std::string AsText(const nlohmann::json& value);
// The whole text (spaces around it and one leading sign allowed) as an int32;
// nullopt for "abc", "3.5", "1e3", "99999999999".
std::optional<std::int32_t> ParseInt32(std::string_view text);
// The object's "data_version" as an integer, when it has one that reads as such.
std::optional<std::int32_t> DataVersion(const nlohmann::json& config);
std::optional<std::int32_t> DataVersion(const nlohmann::ordered_json& document);

// Whether version `current` meets `minimum`: a minimum of fewer parts passes,
// one of more parts fails, equal counts compare part by part as integers. A part
// that is not a number gives nullopt.
std::optional<bool> MeetsMinimumVersion(std::string_view current, std::string_view minimum);

}  // namespace game::ConfigValues
