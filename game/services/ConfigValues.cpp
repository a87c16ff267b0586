/*
 * Reads configuration values leniently in form but strictly in content. DataVersion turns a value
 * into text with AsText and that text into a number with ParseInt32, so 7 and "7" give the same
 * version. MeetsMinimumVersion uses Split and the same parser on each part. Failure is reported as
 * nullopt, never as a made-up number.
 */
#include "game/services/ConfigValues.h"

#include <charconv>
#include <vector>

namespace game::ConfigValues {

// The parts are views into text, which must outlive them. There is always at least one part: an
// empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::string AsText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Invalid UTF-8 is replaced, because dump throws on it by default.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means trailing characters: "3.5" parses 3 and stops at the dot, so
    // it is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> DataVersion(const nlohmann::json& config) {
    if (!config.is_object()) return std::nullopt;
    auto it = config.find("data_version");
    if (it == config.end()) return std::nullopt;
    return ParseInt32(AsText(*it));
}

std::optional<std::int32_t> DataVersion(const nlohmann::ordered_json& document) {
    if (!document.is_object()) return std::nullopt;
    auto it = document.find("data_version");
    if (it == document.end()) return std::nullopt;
    // One scalar, read as a configuration value is.
    return ParseInt32(AsText(nlohmann::json::parse(it->dump())));
}

std::optional<bool> MeetsMinimumVersion(std::string_view current, std::string_view minimum) {
    auto have = Split(current, '.');
    auto need = Split(minimum, '.');
    if (need.size() < have.size()) return true;
    if (need.size() > have.size()) return false;
    // The first differing part decides, compared as numbers: "1.2.0" against "1.10.0" fails at 2 <
    // 10. Later parts are then not looked at, so an unreadable one there does not give nullopt.
    for (std::size_t i = 0; i < have.size(); ++i) {
        auto h = ParseInt32(have[i]);
        auto n = ParseInt32(need[i]);
        if (!h || !n) return std::nullopt;
        if (*h > *n) return true;
        if (*h < *n) return false;
    }
    return true;
}

}  // namespace game::ConfigValues
