// VersionedJson: which copy of a JSON document the game uses, the one the last
// download left in the data folder or the one shipped with the game. Shared by
// the remote configuration ("config.dat" / "config") and the cross-promotion
// ("crosspromo.dat" / "crosspromo"); each names its own log lines.
//
// The stored copy wins only over a shipped copy with a strictly lower
// "data_version"; when either version cannot be read the shipped copy is used.
// An unreadable stored copy counts as none; a missing or broken shipped copy
// leaves the stored one (or null).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Resources.h"

namespace game::VersionedJson {

struct Texts {
    const char* localUnreadable;    // first line when the stored copy cannot be used
    const char* shippedUnparsable;  // first line when the shipped copy is not a JSON object
    const char* shippedMissing;     // followed by the resource's name
    const char* versionUnreadable;  // when either copy's version cannot be read
};

using ErrorLine = std::function<void(std::string_view)>;

// `name` is the stored file's name in `dataFolder`; the shipped resource is the
// name without ".dat". Every problem is told through `error`, the reason after
// the caller's line. Json is nlohmann::json or nlohmann::ordered_json (which
// keeps the keys in the document's order).
template <class Json>
Json LoadLocalOrShipped(const std::filesystem::path& dataFolder, const engine::Resources& resources,
                        std::string_view name, std::uintmax_t maxBytes, const Texts& texts, const ErrorLine& error);

}  // namespace game::VersionedJson
