/*
 * Reads the stored copy, then the shipped one, and compares versions only when both are usable
 * objects. A null Json stands for a copy that is absent or unusable, and the later steps test for
 * that. Problems go to the error callback and the function carries on with what is left, so the
 * result may be null.
 */
#include "game/services/VersionedJson.h"

#include <string>

#include "engine/Files.h"
#include "game/services/ConfigValues.h"

namespace game::VersionedJson {

template <class Json>
Json LoadLocalOrShipped(const std::filesystem::path& dataFolder, const engine::Resources& resources,
                        std::string_view name, std::uintmax_t maxBytes, const Texts& texts, const ErrorLine& error) {
    Json local;
    std::filesystem::path file = dataFolder / std::string(name);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string why;
        auto text = engine::Files::ReadText(file, maxBytes, &why);
        // Parsing without exceptions yields a discarded value for bad text. That is not an object,
        // so it takes the same path as an unreadable file.
        Json parsed = text ? Json::parse(*text, nullptr, false) : Json();
        if (text && !parsed.is_object()) why = file.string() + ": not a JSON object";
        if (parsed.is_object()) {
            local = std::move(parsed);
        } else {
            error(texts.localUnreadable);
            error(why);
        }
    }

    std::string resource(name);
    // Drops the four characters of the ending: "config.dat" becomes "config". Other names are used
    // whole.
    if (resource.ends_with(".dat")) resource.resize(resource.size() - 4);
    auto shippedText = resources.LoadText(resource);
    std::string_view trimmed = shippedText ? ConfigValues::Trim(*shippedText) : std::string_view();
    Json shipped;
    if (!trimmed.empty()) {
        shipped = Json::parse(trimmed, nullptr, false);
        // A literal null is let through here and then treated as missing, like an empty resource.
        if (shipped.is_discarded() || (!shipped.is_null() && !shipped.is_object())) {
            error(texts.shippedUnparsable);
            error("the resource \"" + resource + "\" is not a JSON object");
            shipped = nullptr;
        }
    }
    if (shipped.is_null()) {
        error(texts.shippedMissing + resource);
        return local;
    }
    if (local.is_null()) return shipped;

    auto localVersion = ConfigValues::DataVersion(local);
    auto shippedVersion = ConfigValues::DataVersion(shipped);
    if (!localVersion || !shippedVersion) {
        error(texts.versionUnreadable);
        return shipped;
    }
    // Equal versions go to the shipped copy: stored 3 against shipped 3 returns the shipped one,
    // stored 3 against shipped 2 the stored one.
    return *shippedVersion < *localVersion ? local : shipped;
}

// The template's body is in this source file, so other files can link only against the Json types
// instantiated here.
template nlohmann::json LoadLocalOrShipped(const std::filesystem::path&, const engine::Resources&, std::string_view,
                                           std::uintmax_t, const Texts&, const ErrorLine&);
template nlohmann::ordered_json LoadLocalOrShipped(const std::filesystem::path&, const engine::Resources&,
                                                   std::string_view, std::uintmax_t, const Texts&, const ErrorLine&);

}  // namespace game::VersionedJson
