// BackendSystem: the game's side of the cloud backend. It signs the player in
// anonymously, keeps the remote configuration (a flat JSON object) on the device
// and answers lookups of it, assigns the player's test group, and sends analytics
// events and screen names. One per scene (Singleton).
//
// The configuration in use is the newer of the copy the last download left
// (config.dat in the data folder) and the shipped resource "config"; after
// sign-in the server's version is compared and a newer one downloaded, stored
// and announced through onConfigurationLoaded. Everything runs on the main
// thread: the backend's completions are run by this component's frame step.
// Lookups always take the caller's default and fall back to it.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/services/ServiceEvent.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendSettings.h"

namespace game {

// What the app and the framework settings tell the backend before it starts.
struct BackendSystemSettings {
    // Amazon builds initialise at once and send no "ab_group" property at start.
    bool buildForAmazon = false;
    std::string logPrefix = "[Zumora] ";
    // The version the minimum of the configuration is checked against.
    std::string appVersion = "1.0.0";
    // The addresses of the backend; its data folder defaults to the game's and
    // its version is always appVersion.
    platform::backend::BackendSettings backend;
    // A pellory-hair-salon:// link the game was started with (the command line's);
    // it reaches the link handler once the player is signed in.
    std::string launchLink;
};

class BackendSystem : public Singleton<BackendSystem> {
public:
    static constexpr const char* kLocalConfigFile = "config.dat";

    // Raised after a freshly downloaded configuration has been stored.
    static inline ServiceEvent onConfigurationLoaded;

    // Set before the component starts. `backend` is made from the settings when
    // none is given (tests give their own).
    BackendSystemSettings settings;
    std::unique_ptr<platform::backend::Backend> backend;
    // The scene's name for the screen log line (the loader sets it).
    std::string activeSceneName;

    platform::backend::Backend* auth = nullptr;
    nlohmann::json config_data;  // null while no configuration is known
    bool bInitialized = false;
    bool bVersionCheckFailed = false;
    bool bUserLoggedIn = false;
    bool bConfigLoaded = false;
    bool bUserCreated = false;
    std::string sAnalyticsScreen = "init";
    std::int32_t default_seed = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::string GetConfigValueStr(std::string_view key, std::string_view fallback);
    std::int32_t GetConfigValueInt(std::string_view key, std::int32_t fallback);

    void AnalyticsSetScreen(std::string_view screen);
    void AnalyticsLogEvent(std::string_view name);
    void AnalyticsLogEvent(std::string_view name, std::string_view p, std::string_view value);
    void AnalyticsLogEvent(std::string_view name, std::string_view p, std::int32_t value);
    void AnalyticsLogEvent(std::string_view name, std::string_view p, float value);
    void AnalyticsLogEvent(std::string_view name, std::string_view p1, std::int32_t v1, std::string_view p2, float v2);
    void AnalyticsLogEvent(std::string_view name, std::string_view p1, std::int32_t v1, std::string_view p2, float v2,
                           std::string_view p3, std::string_view v3);
    void AnalyticsLogEvent(std::string_view name, std::string_view p1, std::int32_t v1, std::string_view p2,
                           std::string_view v2);
    void AnalyticsLogEvent(std::string_view name, std::string_view p1, std::string_view v1, std::string_view p2,
                           std::string_view v2, std::string_view p3, std::string_view v3);

    std::int32_t GetUserABGroup() const { return default_seed % 2; }
    bool IsReady() const { return bInitialized && bUserLoggedIn; }
    bool IsFirstStart() const { return bUserCreated; }
    bool IsVersionCheckFailed() const { return bVersionCheckFailed; }

    void DoVersionCheck();

private:
    void Initialize();
    void SignIn();
    void OnSignedIn(const platform::backend::User& user, bool created);
    void OnDynamicLink(const std::string& link);
    void CheckConfigVersion();
    void DownloadConfig();
    void SendEvent(std::string_view name, std::vector<platform::backend::Parameter> parameters);
    nlohmann::json LoadJsonFromLocal(std::string_view name);
    void SaveJsonToLocal(std::string_view name, const nlohmann::json& object);

    void Info(std::string_view text) const;
    void Warning(std::string_view text) const;
    void Error(std::string_view text) const;

    bool configChecked_ = false;
    bool configDownloadStarted_ = false;
};

}  // namespace game
