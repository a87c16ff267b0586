// BackendSystem's configuration copies on the device: the one the last download
// left in the data folder and the one shipped with the game.
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/services/BackendSystem.h"
#include "game/services/VersionedJson.h"

namespace game {

namespace {
constexpr std::uintmax_t kMaxConfigBytes = 1 * engine::Files::kMiB;
}  // namespace

// The search and the version check are done by VersionedJson; this method supplies the folder, the
// size limit and the texts, and sends its messages through Error so that they carry the log
// prefix. Callers must not count on an object: Start and the config getters test the result's type
// before they look up a key.
nlohmann::json BackendSystem::LoadJsonFromLocal(std::string_view name) {
    static constexpr VersionedJson::Texts kTexts{
        "Could not load the local configuration", "Could not parse the shipped configuration",
        "Configuration resource not found: ", "Configuration version check failed; the default values are used"};
    return VersionedJson::LoadLocalOrShipped<nlohmann::json>(GetApp().DataFolder(), GetApp().GetResources(), name,
                                                             kMaxConfigBytes, kTexts,
                                                             [this](std::string_view line) { Error(line); });
}

// A failed write is only logged and nothing is returned, so the caller goes on with the
// configuration it holds in memory.
void BackendSystem::SaveJsonToLocal(std::string_view name, const nlohmann::json& object) {
    std::filesystem::path file = GetApp().DataFolder() / std::string(name);
    Info("Saving the configuration to " + file.string());
    // The -1 writes compact JSON on one line. The replace handler matters: with the default one,
    // dump throws on text that is not valid UTF-8, while here the bad bytes become replacement
    // characters.
    if (!engine::Files::WriteAtomically(file, object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        Error("Could not save the configuration");
        Error("writing " + file.string() + " failed; the previous file is kept");
        return;
    }
    Info("Configuration saved to " + file.string());
}

}  // namespace game
