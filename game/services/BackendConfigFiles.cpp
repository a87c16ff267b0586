// BackendSystem's configuration copies on the device: the one the last download
// left in the data folder and the one shipped with the game.
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/services/BackendSystem.h"
#include "game/services/ConfigValues.h"

namespace game {

namespace {
constexpr std::uintmax_t kMaxConfigBytes = 1 * engine::Files::kMiB;
}  // namespace

nlohmann::json BackendSystem::LoadJsonFromLocal(std::string_view name) {
    nlohmann::json local;
    std::filesystem::path file = GetApp().DataFolder() / std::string(name);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string why;
        auto text = engine::Files::ReadText(file, kMaxConfigBytes, &why);
        nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (text && !parsed.is_object()) why = file.string() + ": not a JSON object";
        if (parsed.is_object()) {
            local = std::move(parsed);
        } else {
            Error("Could not load the local configuration");
            Error(why);
        }
    }

    std::string resource(name);
    if (resource.ends_with(".dat")) resource.resize(resource.size() - 4);
    auto shippedText = GetApp().GetResources().LoadText(resource);
    std::string_view trimmed = shippedText ? ConfigValues::Trim(*shippedText) : std::string_view();
    nlohmann::json shipped;
    if (!trimmed.empty()) {
        shipped = nlohmann::json::parse(trimmed, nullptr, false);
        if (shipped.is_discarded() || (!shipped.is_null() && !shipped.is_object())) {
            Error("Could not parse the shipped configuration");
            Error("the resource \"" + resource + "\" is not a JSON object");
            shipped = nullptr;
        }
    }
    if (shipped.is_null()) {
        Error("Configuration resource not found: " + resource);
        return local;
    }
    if (local.is_null()) return shipped;

    auto localVersion = ConfigValues::DataVersion(local);
    auto shippedVersion = ConfigValues::DataVersion(shipped);
    if (!localVersion || !shippedVersion) {
        Error("Configuration version check failed; the default values are used");
        return shipped;
    }
    return *shippedVersion < *localVersion ? local : shipped;
}

void BackendSystem::SaveJsonToLocal(std::string_view name, const nlohmann::json& object) {
    std::filesystem::path file = GetApp().DataFolder() / std::string(name);
    Info("Saving the configuration to " + file.string());
    if (!engine::Files::WriteAtomically(file, object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        Error("Could not save the configuration");
        Error("writing " + file.string() + " failed; the previous file is kept");
        return;
    }
    Info("Configuration saved to " + file.string());
}

}  // namespace game
