// Preferences: the small persistent key/value store (int, float, string), kept
// in one file in the data folder. Reads take the caller's default for a missing
// key or a key stored with another type. Save writes the file atomically; a
// damaged file reads as empty, with a warning.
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

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
