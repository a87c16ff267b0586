// CrossPromoData: the rules over a promotion document (a JSON object of
// "data_version" and one entry per app, keyed by its Android id): which entries
// may be promoted, which app comes next, and what an icon's file name may be.
// Fields of the wrong type read as missing; nothing here throws or logs except
// through the warning callback it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct CrossPromoData {
    using Warning = std::function<void(const std::string&)>;

    static constexpr const char* kVersionKey = "data_version";
    // Icon names longer than this are not a file name anyone chose.
    static constexpr std::size_t kMaxIconNameLength = 128;

    // Readies a document for rotation: entries that are not objects go (with a
    // warning), the running app's own entry goes (its "enable_cross_promo" is
    // returned), then every app that may not be promoted: not "enabled_android",
    // or (with a warning) an icon file name that cannot be used. A document that
    // is not an object becomes null.
    static std::optional<bool> Prepare(nlohmann::ordered_json& document, std::string_view runningAppId,
                                       const Warning& warn);

    // Whether `key` names an app (everything but "data_version").
    static bool IsApp(std::string_view key) { return key != kVersionKey; }
    static int AppCount(const nlohmann::ordered_json& document);
    // The rotation: `index` moves on by one, wrapping after the last app; the
    // app at the new position, or "" when there is none.
    static std::string NextKey(const nlohmann::ordered_json& document, std::int32_t& index);

    // An entry's field when it is a string; "" otherwise.
    static std::string Text(const nlohmann::ordered_json& entry, const char* field);
    // True only for a field that is the boolean true.
    static bool Flag(const nlohmann::ordered_json& entry, const char* field);

    // A name from the network reduced to a plain file name ending in ".png" or
    // ".jpg", not hidden, at most kMaxIconNameLength long; "" when none is left.
    static std::string IconFileName(std::string_view name);
    // The shipped sprite's name for an icon file: without ".png" or ".jpg".
    static std::string SpriteName(std::string_view fileName);
};

}  // namespace game
