#include "engine/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Far more than the few dozen keys the game keeps.
constexpr std::uintmax_t kMaxFileBytes = Files::kMiB;

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

void Preferences::Load() {
    auto text = Files::ReadText(file_, kMaxFileBytes);
    if (!text) return;
    // The file is {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": "x"}}.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Preferences: {} is damaged; starting with empty preferences", file_.string());
        return;
    }
    int skipped = 0;
    for (auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || entry.size() != 1) {
            ++skipped;
            continue;
        }
        auto it = entry.begin();
        if (it.key() == "int" && it->is_number_integer())
            values_[key] = it->get<int>();
        else if (it.key() == "float" && it->is_number())
            values_[key] = it->get<float>();
        else if (it.key() == "string" && it->is_string())
            values_[key] = it->get<std::string>();
        else
            ++skipped;
    }
    if (skipped > 0) Log::Warning("Preferences: skipped {} damaged entries in {}", skipped, file_.string());
}

bool Preferences::Save() {
    if (file_.empty()) return true;
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"float", *f}};
        else
            doc[key] = {{"string", std::get<std::string>(value)}};
    }
    return Files::WriteAtomically(file_, doc.dump(1));
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void Preferences::SetFloat(std::string_view key, float value) { values_[std::string(key)] = value; }
void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() { values_.clear(); }

}  // namespace engine
