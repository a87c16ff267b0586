/*
 * Turns JSON text and command-line options into network settings, and draws the answer to a load
 * from them. Both readers share one table of numeric fields, one range check and ParseAdFailure,
 * so they accept the same names and limits. They differ on bad input: the JSON reader logs a bad
 * value and carries on with the next one, while the option reader refuses the whole option and
 * hands the reason back.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

namespace platform::ads {

namespace {

// A hand-written settings file is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * engine::Files::kKiB;

// The numbers of a network's settings, by their names in the file and on the command line.
struct NumberField {
    const char* key;
    float max;
    // A pointer to member lets one loop fill whichever setting the key names.
    float AdNetworkSettings::*member;
};
// A new row is picked up by both readers, but the list of names in ApplyPair's "unknown setting"
// message is written by hand and has to be extended with it.
constexpr std::array kNumberFields{
    NumberField{"fillRate", 1, &AdNetworkSettings::fillRate},
    NumberField{"latency", 600, &AdNetworkSettings::latencySeconds},
    NumberField{"closeAfter", 600, &AdNetworkSettings::closeAfterSeconds},
    NumberField{"rewardAfter", 600, &AdNetworkSettings::rewardAfterSeconds},
};
// Kept out of the table because its value is a name, not a number. The names listed below must
// match those ParseAdFailure accepts.
constexpr const char* kFailureKey = "failure";
constexpr const char* kFailureNames = "none, init, load, show or midshow";

// Both ends are allowed. The isfinite test matters for the command line, where from_chars also
// reads "inf" and "nan".
bool InRange(double value, const NumberField& field) {
    return std::isfinite(value) && value >= 0 && value <= field.max;
}

AdNetworkSettings* Network(AdStandInSettings& settings, std::string_view name) {
    if (name == "kids") return &settings.kids;
    if (name == "safeVideo") return &settings.safeVideo;
    if (name == "mediation") return &settings.mediation;
    return nullptr;
}

// Overwrites just the fields that are present and valid, so `into` must already hold the defaults.
// The contains tests come first because operator[] on a const JSON object requires the key to
// exist.
void ReadNetwork(const nlohmann::json& root, const char* name, AdNetworkSettings& into) {
    if (!root.contains(name)) return;
    const nlohmann::json& from = root[name];
    if (!from.is_object()) {
        engine::Log::Warning("Ads: settings of '{}' are not an object; using the defaults", name);
        return;
    }
    for (const NumberField& field : kNumberFields) {
        if (!from.contains(field.key)) continue;
        const nlohmann::json& value = from[field.key];
        // The type is tested before get, which would throw on a string. Each field is judged
        // alone: a fillRate of 1.5 is logged and stays 1, while a good latency beside it is still
        // taken.
        if (value.is_number() && InRange(value.get<double>(), field))
            into.*field.member = value.get<float>();
        else
            engine::Log::Warning("Ads: '{}' of '{}' must be a number from 0 to {}; keeping {}", field.key, name,
                                 field.max, into.*field.member);
    }
    if (from.contains(kFailureKey)) {
        // Stays empty both for a value that is not a string and for an unknown name, so one
        // warning covers the two cases.
        std::optional<AdFailure> failure;
        if (from[kFailureKey].is_string()) failure = ParseAdFailure(from[kFailureKey].get<std::string>());
        if (failure)
            into.failure = *failure;
        else
            engine::Log::Warning("Ads: 'failure' of '{}' must be {}", name, kFailureNames);
    }
}

// One "KEY=VALUE" of a command-line option into `into`.
bool ApplyPair(std::string_view pair, AdNetworkSettings& into, std::string& whyNot) {
    auto equals = pair.find('=');
    // Without an '=' the whole pair becomes the key and the value is empty, so a bare "latency" is
    // refused below as not being a number.
    std::string_view key = pair.substr(0, equals);
    std::string_view value = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
    if (key == kFailureKey) {
        auto failure = ParseAdFailure(value);
        if (!failure) {
            whyNot = "failure must be " + std::string(kFailureNames);
            return false;
        }
        into.failure = *failure;
        return true;
    }
    for (const NumberField& field : kNumberFields) {
        if (key != field.key) continue;
        double number = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars stops at the first character it cannot use: "5s" gives 5 with `end` at the
        // 's'. Comparing `end` with the end of the text refuses such leftovers.
        if (error != std::errc{} || end != value.data() + value.size() || value.empty() || !InRange(number, field)) {
            // The limits are whole numbers, so the cast prints "600" where to_string of a float
            // would print "600.000000".
            whyNot = std::string(key) + " must be a number from 0 to " + std::to_string(static_cast<int>(field.max));
            return false;
        }
        into.*field.member = static_cast<float>(number);
        return true;
    }
    whyNot = "unknown setting '" + std::string(key) + "' (fillRate, latency, failure, closeAfter, rewardAfter)";
    return false;
}

}  // namespace

// A set load failure wins over the fill rate and uses no random draw. The comparison is strict: at
// fillRate 0.3 a draw of 0.25 is filled and 0.3 is not, and at 0 even a draw of 0 gives no fill.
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
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // The test below therefore catches both damaged text and valid JSON of another kind, such as
    // an array.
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

// A missing file is a normal case and logged as information; one that cannot be read within the
// size limit is logged as a warning.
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

bool ApplyAdNetworkOption(AdStandInSettings& settings, std::string_view option, std::string& whyNot) {
    auto colon = option.find(':');
    AdNetworkSettings* network = colon == std::string_view::npos ? nullptr : Network(settings, option.substr(0, colon));
    if (!network) {
        whyNot = "'" + std::string(option) + "' must start with kids:, safeVideo: or mediation:";
        return false;
    }
    // The pairs are applied to a copy. In "kids:latency=2,fillRate=5" the latency is accepted and
    // the fillRate refused, and since the copy is then dropped, neither reaches the network.
    AdNetworkSettings changed = *network;
    std::string_view pairs = option.substr(colon + 1);
    // Runs at least once, so "kids:" with nothing after it is refused as an unknown setting, and
    // so is a trailing comma. When a key is repeated the last value wins.
    while (true) {
        auto comma = pairs.find(',');
        if (!ApplyPair(pairs.substr(0, comma), changed, whyNot)) return false;
        if (comma == std::string_view::npos) break;
        pairs.remove_prefix(comma + 1);
    }
    *network = changed;
    return true;
}

}  // namespace platform::ads
