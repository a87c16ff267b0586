// Preferences: the small persistent key/value store (int, float, string), kept
// in one file in the data folder. Reads take the caller's default for a missing
// key, a key stored with another type, or a number in the file outside its type
// (an int beyond int, a float that is not finite or beyond float). Save writes
// the file atomically. A damaged, oversized or unreadable file reads as empty,
// with a warning; a missing one (the first start) quietly so.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    // Loads `file` when it exists. An empty path keeps everything in memory.
    explicit Preferences(std::filesystem::path file = {});

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now; false (logged) when it could not be written.
    bool Save();
    const std::filesystem::path& File() const { return file_; }

    // The text Save writes, and the reading of such a text that loading does:
    // its entries are added to these, damaged or out-of-range ones skipped with
    // a warning naming `source`.
    std::string ToText() const;
    void FromText(std::string_view text, std::string_view source);

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
