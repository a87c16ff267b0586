#include "platform/ads/AdNetworkSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

namespace platform::ads {

namespace {

// A hand-written settings file is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * engine::Files::kKiB;

void ReadNumber(const nlohmann::json& from, const char* key, float max, float& into, std::string_view network) {
    if (!from.contains(key)) return;
    const nlohmann::json& value = from[key];
    if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0 &&
        value.get<double>() <= max) {
        into = value.get<float>();
        return;
    }
    engine::Log::Warning("Ads: '{}' of '{}' must be a number from 0 to {}; keeping {}", key, network, max, into);
}

void ReadNetwork(const nlohmann::json& root, const char* name, AdNetworkSettings& into) {
    if (!root.contains(name)) return;
    const nlohmann::json& from = root[name];
    if (!from.is_object()) {
        engine::Log::Warning("Ads: settings of '{}' are not an object; using the defaults", name);
        return;
    }
    ReadNumber(from, "fillRate", 1, into.fillRate, name);
    ReadNumber(from, "latency", 600, into.latencySeconds, name);
    ReadNumber(from, "closeAfter", 600, into.closeAfterSeconds, name);
    ReadNumber(from, "rewardAfter", 600, into.rewardAfterSeconds, name);
    if (from.contains("failure")) {
        std::optional<AdFailure> failure;
        if (from["failure"].is_string()) failure = ParseAdFailure(from["failure"].get<std::string>());
        if (failure)
            into.failure = *failure;
        else
            engine::Log::Warning("Ads: 'failure' of '{}' must be none, init, load, show or midshow", name);
    }
}

}  // namespace

AdLoadAnswer DrawLoadAnswer(const AdNetworkSettings& settings, engine::Random& random) {
    if (settings.failure == AdFailure::Load) return AdLoadAnswer::Failed;
    // A full network needs no draw, so it answers the same whatever the seed.
    if (settings.fillRate >= 1 || random.Value() < settings.fillRate) return AdLoadAnswer::Filled;
    return AdLoadAnswer::NoFill;
}

std::optional<AdFailure> ParseAdFailure(std::string_view name) {
    if (name == "none") return AdFailure::None;
    if (name == "init") return AdFailure::Init;
    if (name == "load") return AdFailure::Load;
    if (name == "show") return AdFailure::Show;
    if (name == "midshow") return AdFailure::MidShow;
    return std::nullopt;
}

AdStandInSettings ParseAdStandInSettings(std::string_view json) {
    AdStandInSettings settings;
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Warning("Ads: the network settings are not a JSON object; using the defaults");
        return settings;
    }
    ReadNetwork(root, "kids", settings.kids);
    ReadNetwork(root, "safeVideo", settings.safeVideo);
    ReadNetwork(root, "mediation", settings.mediation);
    return settings;
}

AdStandInSettings LoadAdStandInSettings(const engine::Resources& resources) {
    auto file = resources.Locate(kAdStandInResource);
    if (!file) {
        engine::Log::Info("Ads: no '{}' in the assets; every network uses its defaults", kAdStandInResource);
        return {};
    }
    std::string whyNot;
    auto text = engine::Files::ReadText(*file, kMaxSettingsBytes, &whyNot);
    if (!text) {
        engine::Log::Warning("Ads: cannot read the network settings ({}); using the defaults", whyNot);
        return {};
    }
    return ParseAdStandInSettings(*text);
}

}  // namespace platform::ads
