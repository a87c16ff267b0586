#include "engine/Preferences.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/JsonNumbers.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Far more than the few dozen keys the game keeps.
constexpr std::uintmax_t kMaxFileBytes = Files::kMiB;
// The file is {"key": {"type": value}}. A list or object nested deeper than a
// few levels is no preferences file; it is refused before parsing, which would
// otherwise take seconds and gigabytes for a file of nested brackets.
constexpr int kMaxDepth = 8;

bool NestsTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// An entry's value stands only when it fits the type it names; a number outside
// it reads as missing, so the game's default stands.
using JsonNumbers::Fit;
using JsonNumbers::FloatFits;
using JsonNumbers::IntFits;

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

void Preferences::Load() {
    std::string whyNot;
    auto text = Files::ReadText(file_, kMaxFileBytes, &whyNot);
    if (!text) {
        // No file yet is the first start; anything else the player should hear of.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(file_, ec)))
            Log::Warning("Preferences: cannot read {}; starting with empty preferences", whyNot);
        return;
    }
    FromText(*text, file_.string());
}

void Preferences::FromText(std::string_view text, std::string_view source) {
    json doc = NestsTooDeeply(text) ? json(json::value_t::discarded) : json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Preferences: {} is damaged; starting with empty preferences", source);
        return;
    }
    int skipped = 0;
    int outOfRange = 0;
    std::string firstOutOfRange;
    for (auto& [key, entry] : doc.items()) {
        Fit fit = Fit::Damaged;
        if (entry.is_object() && entry.size() == 1) {
            auto it = entry.begin();
            fit = it.key() == "int"      ? IntFits(*it)
                  : it.key() == "float"  ? FloatFits(*it)
                  : it.key() == "string" ? (it->is_string() ? Fit::Fits : Fit::Damaged)
                                         : Fit::Damaged;
            if (fit == Fit::Fits) {
                if (it.key() == "int")
                    values_[key] = it->get<int>();
                else if (it.key() == "float")
                    values_[key] = it->get<float>();
                else
                    values_[key] = it->get<std::string>();
            } else if (fit == Fit::OutOfRange && outOfRange++ == 0) {
                firstOutOfRange = key + " = " + it->dump();
            }
        }
        if (fit == Fit::Damaged) ++skipped;
    }
    if (skipped > 0) Log::Warning("Preferences: skipped {} damaged entries in {}", skipped, source);
    if (outOfRange > 0)
        Log::Warning("Preferences: {} values out of range in {} (the first: {}); the game's defaults stand for them",
                     outOfRange, source, firstOutOfRange);
}

std::string Preferences::ToText() const {
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"float", *f}};
        else
            doc[key] = {{"string", std::get<std::string>(value)}};
    }
    // A string the game was handed (a name from the network) may not be UTF-8;
    // it is written with replacement characters rather than failing the save.
    return doc.dump(1, ' ', false, json::error_handler_t::replace);
}

bool Preferences::Save() {
    if (file_.empty()) return true;
    return Files::WriteAtomically(file_, ToText());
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
