/*
 * Filters the promotion document and walks through what is left. Prepare removes unusable,
 * switched-off and own entries, so that NextKey can return any remaining app without further
 * checks; it therefore has to run first. Text and Flag read fields tolerantly, treating a missing
 * or mistyped one as empty or false. The document keeps its order, which makes the rotation index
 * meaningful between calls.
 */
#include "game/services/CrossPromoData.h"

#include <vector>

#include "engine/Files.h"

namespace game {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsRunningApp(const std::string& key, const nlohmann::ordered_json& entry, std::string_view appId) {
    return key == appId || CrossPromoData::Text(entry, "ios_bundle_id") == appId;
}

}  // namespace

std::string CrossPromoData::Text(const nlohmann::ordered_json& entry, const char* field) {
    auto it = entry.find(field);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool CrossPromoData::Flag(const nlohmann::ordered_json& entry, const char* field) {
    auto it = entry.find(field);
    // Only a JSON true counts. An app without "enabled_android", or with 1 or "true" there, is
    // therefore dropped by Prepare.
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

std::optional<bool> CrossPromoData::Prepare(nlohmann::ordered_json& document, std::string_view runningAppId,
                                            const Warning& warn) {
    if (!document.is_object()) {
        document = nullptr;
        return std::nullopt;
    }
    std::optional<bool> ownSwitch;
    // Keys are collected and erased after the loop, since erasing from an ordered_json while
    // iterating invalidates the iterators.
    std::vector<std::string> gone;
    for (auto& [key, entry] : document.items()) {
        if (!IsApp(key)) continue;
        if (!entry.is_object()) {
            warn("the entry \"" + key + "\" is not an object; left out");
            gone.push_back(key);
        } else if (IsRunningApp(key, entry, runningAppId)) {
            // The first own entry decides; a second one is dropped all the same.
            if (!ownSwitch) ownSwitch = Flag(entry, "enable_cross_promo");
            gone.push_back(key);
        } else if (!Flag(entry, "enabled_android")) {
            gone.push_back(key);
        } else if (IconFileName(Text(entry, "icon_filename")).empty()) {
            warn("the app \"" + key + "\" has no usable icon file name; left out");
            gone.push_back(key);
        }
    }
    for (const std::string& key : gone) document.erase(key);
    return ownSwitch;
}

int CrossPromoData::AppCount(const nlohmann::ordered_json& document) {
    if (!document.is_object()) return 0;
    int count = 0;
    for (auto& [key, entry] : document.items())
        if (IsApp(key)) ++count;
    return count;
}

std::string CrossPromoData::NextKey(const nlohmann::ordered_json& document, std::int32_t& index) {
    // Counting the apps, not every key: a document without "data_version" still
    // reaches its last app.
    int apps = AppCount(document);
    index += 1;
    // Covers the end of the rotation and a document that has shrunk: with 3 apps 2 becomes 3 and
    // wraps to 0, and an old index of 5 with 2 apps also gives 0. With no apps the loop finds
    // nothing and the result is empty.
    if (index >= apps || index < 0) index = 0;
    int position = 0;
    for (auto& [key, entry] : document.items()) {
        if (!IsApp(key)) continue;
        if (position++ == index) return key;
    }
    return {};
}

std::string CrossPromoData::IconFileName(std::string_view name) {
    std::string plain = engine::Files::PlainName(name);
    bool image = EndsWith(plain, ".png") || EndsWith(plain, ".jpg");
    // More than four characters means there is a name before the extension: "a.png" passes, ".png"
    // does not. An empty result tells callers the name is unusable.
    if (!image || plain.size() <= 4 || plain.front() == '.' || plain.size() > kMaxIconNameLength) return {};
    return plain;
}

std::string CrossPromoData::SpriteName(std::string_view fileName) {
    std::string name(fileName);
    for (std::string_view extension : {".jpg", ".png"})
        if (EndsWith(name, extension)) name.resize(name.size() - extension.size());
    return name;
}

}  // namespace game
