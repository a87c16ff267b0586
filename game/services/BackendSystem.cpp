/*
 * Connects the game to its backend: it signs the player in, keeps the remote configuration current
 * and passes analytics events on. Start loads the local configuration and then runs a chain in
 * which each step starts the next: dependency check, Initialize, SignIn, OnSignedIn,
 * CheckConfigVersion and, if the server has a newer version, DownloadConfig. A step that fails
 * ends the chain, and the game goes on with the local configuration. config_data is shared by the
 * download and the getters, and auth is a borrowed pointer to backend that stays null until
 * Initialize. Update must keep polling the backend.
 */
#include "game/services/BackendSystem.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/services/ConfigValues.h"
#include "platform/backend/CreateBackend.h"
#include "platform/backend/DynamicLink.h"

namespace game {

using platform::backend::DependencyStatus;
using platform::backend::DocumentResult;
using platform::backend::Parameter;
using platform::backend::SignInResult;
using platform::backend::TaskState;

namespace {
// Outside text in log lines: links and documents are long, but never unbounded.
constexpr std::size_t kLoggedValueLength = 2048;
// A downloaded configuration is logged as a document, so it gets twice the room of a link or an
// error text.
constexpr std::size_t kLoggedDocumentLength = 4096;

std::string Shown(std::string_view text, std::size_t length = kLoggedValueLength) {
    return platform::backend::PrintableForLog(text, length);
}
}  // namespace

void BackendSystem::Info(std::string_view text) const { engine::Log::Info(settings.logPrefix + std::string(text)); }
void BackendSystem::Warning(std::string_view text) const {
    engine::Log::Warning(settings.logPrefix + std::string(text));
}
void BackendSystem::Error(std::string_view text) const { engine::Log::Error(settings.logPrefix + std::string(text)); }

void BackendSystem::Start() {
    // A duplicate destroys itself at the end of its first frame; it must not
    // start a second backend before that.
    if (Instance() != this) return;
    config_data = LoadJsonFromLocal(kLocalConfigFile);
    if (config_data.is_object()) {
        auto url = config_data.find("crosspromo_url");
        if (url != config_data.end()) {
            std::string text = ConfigValues::AsText(*url);
            // Only a non-empty string replaces the stored link; a missing key or a value of
            // another type leaves the one from an earlier run in the preferences.
            if (url->is_string() && !text.empty()) GetApp().Prefs().SetString("crosspromo_url", text);
        }
    }
    // A backend that was set before Start is kept, and the settings below are then not applied to
    // it.
    if (!backend) {
        // Works on a copy, so that the folder and version filled in here do not change the
        // component's own settings.
        platform::backend::BackendSettings backendSettings = settings.backend;
        if (backendSettings.dataFolder.empty()) backendSettings.dataFolder = GetApp().DataFolder();
        // One version for the check, the User-Agent and crash reports.
        backendSettings.version = settings.appVersion;
        backend = platform::backend::CreateBackend(backendSettings);
    }
    // Handed over before sign-in, while the handler that logs links is registered only in
    // OnSignedIn.
    if (!settings.launchLink.empty()) backend->DeliverLink(settings.launchLink);
    if (settings.buildForAmazon) {
        Initialize();
        return;
    }
    Info("Verifying backend dependencies");
    // If the check fails, Initialize never runs: bInitialized stays false, events are logged but
    // not sent, and the configuration stays the local one.
    backend->CheckDependencies([this](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            Error("Could not resolve all backend dependencies");
            return;
        }
        Info("Backend dependencies are available");
        Initialize();
    });
}

void BackendSystem::Update() {
    if (backend) backend->Poll();
}

void BackendSystem::OnDestroy() {
    // The backend's pending completions point at this component: they go with it.
    auth = nullptr;
    // auth points into this object without owning it, which is why it is cleared before the
    // backend is destroyed.
    backend.reset();
    Singleton<BackendSystem>::OnDestroy();
}

void BackendSystem::Initialize() {
    Info("Initializing backend");
    backend->EnableCrashReports();
    engine::Preferences& prefs = GetApp().Prefs();
    // The seed is drawn once per installation and then reused, since the player's test group must
    // not change between runs. For example, a stored 4217 is read back as 4217 at each start, and
    // no new number is drawn.
    if (prefs.HasKey("ab_seed")) {
        default_seed = prefs.GetInt("ab_seed");
    } else {
        default_seed = GetRandom().Range(1, 10000);
    }
    prefs.SetInt("ab_seed", default_seed);
    // The group must be the same at the next start, whatever ends this run.
    prefs.Save();
    if (!settings.buildForAmazon) backend->SetUserProperty("ab_group", std::to_string(GetUserABGroup()));
    Info("ABGroup: " + std::to_string(GetUserABGroup()) + " [seed:" + std::to_string(default_seed) + "]");
    auth = backend.get();
    // Must be set before SignIn. A player who is already signed in reaches OnSignedIn within that
    // very call, and SendEvent would drop the login event if this were still false.
    bInitialized = true;
    SignIn();
}

void BackendSystem::SignIn() {
    if (!auth) {
        Error("Sign-in failed: no authentication instance");
        return;
    }
    // A returning user needs no request and goes on at once; otherwise an anonymous account is
    // created and the rest happens in the completion.
    if (auto user = auth->CurrentUser()) {
        Info("User signed in: " + user->id);
        OnSignedIn(*user, false);
        return;
    }
    auth->SignInAnonymously([this](const SignInResult& result) {
        switch (result.state) {
            case TaskState::Cancelled:
                Error("Anonymous sign-in was cancelled");
                return;
            case TaskState::Failed:
                Error("Anonymous sign-in failed: " + Shown(result.error));
                return;
            // Not a final result, so it is neither logged as an error nor taken as a sign-in.
            case TaskState::Unfinished:
                return;
            case TaskState::Succeeded:
                break;
        }
        Info("Anonymous user created: " + result.user.id);
        OnSignedIn(result.user, true);
    });
}

// Both ways of signing in meet here. The user id and the test group are set before the first
// events go out. The screen is sent again because a screen set before initialisation was only
// remembered in sAnalyticsScreen, not sent.
void BackendSystem::OnSignedIn(const platform::backend::User& user, bool created) {
    auth->SetUserId(user.id);
    auth->OnDynamicLink([this](std::string link) { OnDynamicLink(link); });
    auth->SetUserProperty("ab_group", std::to_string(GetUserABGroup()));
    AnalyticsSetScreen(sAnalyticsScreen);
    AnalyticsLogEvent(created ? "user_created" : "user_login");
    bUserLoggedIn = true;
    if (created) bUserCreated = true;
    CheckConfigVersion();
}

void BackendSystem::OnDynamicLink(const std::string& link) {
    Info("Dynamic link received: " + Shown(link));
    AnalyticsLogEvent("dynamic_link_received", "orig_url", link);
}

// Runs once per component. The flag is set before the read, so a failed read is not tried again in
// this run, and a second sign-in does not ask twice.
void BackendSystem::CheckConfigVersion() {
    if (configChecked_ || !auth) return;
    configChecked_ = true;
    Info("Checking the configuration version");
    auth->ReadDocument("config/data_version", [this](const DocumentResult& result) {
        if (result.state == TaskState::Unfinished) return;
        if (result.state != TaskState::Succeeded) {
            Warning("Server configuration not found: " + Shown(result.error));
            return;
        }
        auto parsed = nlohmann::json::parse(result.json, nullptr, false);
        std::optional<std::int32_t> server;
        // The server may hold the version as a number or as a string: 12 and "12" both go through
        // the same text parse. Parsing runs with exceptions off, so broken JSON arrives as a
        // discarded value and is refused below.
        if (!parsed.is_discarded() && (parsed.is_number_integer() || parsed.is_string()))
            server = ConfigValues::ParseInt32(ConfigValues::AsText(parsed));
        if (!server || *server <= 0) {
            Warning("Server configuration version is not a positive integer: " + Shown(result.json, 64));
            return;
        }
        // With local version 12, a server version of 12 or less ends the check and 13 starts the
        // download. A local file without a readable version counts as outdated, and with no
        // configuration at all the comparison is skipped and the download starts.
        if (!config_data.is_null()) {
            auto local = ConfigValues::DataVersion(config_data);
            if (local && *local >= *server) {
                Info("Local configuration file is up to date (version " + std::to_string(*local) + ")");
                return;
            }
            Info("A new configuration file is available (version " + std::to_string(*server) + ")");
        }
        DownloadConfig();
    });
}

// Also limited to one attempt per component; the flag is set before the database check, so a
// backend without a database root uses up the attempt too.
void BackendSystem::DownloadConfig() {
    if (configDownloadStarted_ || !auth) return;
    configDownloadStarted_ = true;
    Info("Downloading the configuration");
    if (!auth->HasDatabaseRoot()) return;
    auth->ReadDocument("config", [this](const DocumentResult& result) {
        if (result.state == TaskState::Unfinished || result.state == TaskState::Cancelled) return;
        if (result.state != TaskState::Succeeded) {
            Error("Configuration download failed: " + Shown(result.error));
            return;
        }
        Info("Configuration received: " + Shown(result.json, kLoggedDocumentLength));
        auto parsed = nlohmann::json::parse(result.json, nullptr, false);
        // A damaged download is not a configuration: keep the one in use.
        if (!parsed.is_object()) {
            Error("The downloaded configuration is not a JSON object; the current one stays in use");
            return;
        }
        // The order matters to listeners: the new values are in config_data and bConfigLoaded is
        // true before onConfigurationLoaded is raised, so a handler can read them straight away. A
        // failed save does not stop this.
        config_data = std::move(parsed);
        SaveJsonToLocal(kLocalConfigFile, config_data);
        bConfigLoaded = true;
        onConfigurationLoaded.Raise();
    });
}

// The fallback stands in for a missing key or an unusable configuration, not for an empty value: a
// key that is present returns its own text even if that is empty, so callers such as
// DoVersionCheck test for it.
std::string BackendSystem::GetConfigValueStr(std::string_view key, std::string_view fallback) {
    if (config_data.is_null()) {
        Error("Configuration is not loaded");
        return std::string(fallback);
    }
    if (!config_data.is_object()) return std::string(fallback);
    auto it = config_data.find(key);
    return it == config_data.end() ? std::string(fallback) : ConfigValues::AsText(*it);
}

// Numbers and strings take the same path through text, so 30 and "30" give the same result. A
// value such as "abc" is logged and gives the fallback, while a missing key gives it silently.
std::int32_t BackendSystem::GetConfigValueInt(std::string_view key, std::int32_t fallback) {
    if (config_data.is_null()) {
        Error("Configuration is not loaded");
        return fallback;
    }
    if (!config_data.is_object()) return fallback;
    auto it = config_data.find(key);
    if (it == config_data.end()) return fallback;
    std::string text = ConfigValues::AsText(*it);
    if (auto value = ConfigValues::ParseInt32(text)) return *value;
    Error("Can not parse config int value: Key:[" + std::string(key) + "] + Value:[" + Shown(text) +
          "] use default value");
    return fallback;
}

void BackendSystem::AnalyticsSetScreen(std::string_view screen) {
    Info("Analytics screen: " + Shown(screen) + " (scene: " + activeSceneName + ")");
    // The copy is complete before the assignment begins. OnSignedIn passes sAnalyticsScreen
    // itself, so screen may be a view of the very string that is being replaced.
    sAnalyticsScreen = std::string(screen);
    // The screen's name is sent as the name of an event without parameters.
    if (bInitialized && auth) auth->LogEvent(sAnalyticsScreen, {});
}

// All the AnalyticsLogEvent overloads end here. The line is logged first, so an event that is then
// dropped can still be seen in the log.
void BackendSystem::SendEvent(std::string_view name, std::vector<Parameter> parameters) {
    std::string line = fmt::format("Log event {}", Shown(name));
    for (const Parameter& p : parameters) {
        std::string value;
        // Floats were widened to double by the overloads. Narrowing them again for the log gives
        // the short form: 0.1f held as a double would print as 0.10000000149011612, but as a float
        // it prints as 0.1. The backend still gets the double.
        if (auto* i = std::get_if<std::int32_t>(&p.value))
            value = std::to_string(*i);
        else if (auto* f = std::get_if<double>(&p.value))
            value = fmt::format("{}", static_cast<float>(*f));
        else
            value = Shown(std::get<std::string>(p.value));
        fmt::format_to(std::back_inserter(line), "[{}:{}]", Shown(p.name), value);
    }
    Info(line);
    // Events before initialisation are dropped, not kept for later.
    if (!bInitialized || !auth) return;
    // The parameters are moved away here, so the log line has to be built before this.
    auth->LogEvent(std::string(name), std::move(parameters));
}

void BackendSystem::AnalyticsLogEvent(std::string_view name) { SendEvent(name, {}); }

void BackendSystem::AnalyticsLogEvent(std::string_view name, std::string_view p, std::string_view value) {
    SendEvent(name, {{std::string(p), std::string(value)}});
}

void BackendSystem::AnalyticsLogEvent(std::string_view name, std::string_view p, std::int32_t value) {
    SendEvent(name, {{std::string(p), value}});
}

void BackendSystem::AnalyticsLogEvent(std::string_view name, std::string_view p, float value) {
    SendEvent(name, {{std::string(p), static_cast<double>(value)}});
}

void BackendSystem::AnalyticsLogEvent(std::string_view name, std::string_view p1, std::int32_t v1, std::string_view p2,
                                      float v2) {
    SendEvent(name, {{std::string(p1), v1}, {std::string(p2), static_cast<double>(v2)}});
}

void BackendSystem::AnalyticsLogEvent(std::string_view name, std::string_view p1, std::int32_t v1, std::string_view p2,
                                      float v2, std::string_view p3, std::string_view v3) {
    SendEvent(name,
              {{std::string(p1), v1}, {std::string(p2), static_cast<double>(v2)}, {std::string(p3), std::string(v3)}});
}

void BackendSystem::AnalyticsLogEvent(std::string_view name, std::string_view p1, std::int32_t v1, std::string_view p2,
                                      std::string_view v2) {
    SendEvent(name, {{std::string(p1), v1}, {std::string(p2), std::string(v2)}});
}

void BackendSystem::AnalyticsLogEvent(std::string_view name, std::string_view p1, std::string_view v1,
                                      std::string_view p2, std::string_view v2, std::string_view p3,
                                      std::string_view v3) {
    SendEvent(
        name,
        {{std::string(p1), std::string(v1)}, {std::string(p2), std::string(v2)}, {std::string(p3), std::string(v3)}});
}

// Compares the app's version with the configured minimum and leaves the answer in
// bVersionCheckFailed. With app version 1.4.0 and minimum 1.5.0 it becomes true. If the minimum or
// the link is missing, the method returns early and the flag keeps its earlier value.
void BackendSystem::DoVersionCheck() {
    std::string minimum = GetConfigValueStr("minAndroid", "0.0.1");
    std::string link = GetConfigValueStr("appLinkAndroid", "");
    if (minimum.empty() || link.empty()) {
        Error("Version check: the minimum version or the app link is missing");
        return;
    }
    Info("Version check: current " + settings.appVersion + ", required " + Shown(minimum));
    // The result has three states: true, false, or no value when the minimum cannot be read. The
    // test below asks whether there is a value, not whether the check passed, and it fills one in
    // so that the later dereference is valid.
    auto passes = ConfigValues::MeetsMinimumVersion(settings.appVersion, minimum);
    if (!passes) {
        // A minimum we cannot read must not lock the player out.
        Warning("Version check: the minimum version " + Shown(minimum) + " is not a version; the check passes");
        passes = true;
    }
    bVersionCheckFailed = !*passes;
    if (bVersionCheckFailed)
        Info("Version check failed: an update is needed at " + Shown(link));
    else
        Info("Version check passed");
}

}  // namespace game
