// GameInterface: the one door from the game to the service layer. It owns the
// working copy of the settings (ConfigAsset), sends the game's analytics events
// to the backend, keeps the framework's numbered levels (unused by the salon,
// kept for the framework's other games), decides when an interstitial or the
// cross-promotion dialog may appear, and passes ad requests to the ad system.
// A single instance on an object that lives across scene loads.
//
// The reminder scheduler and the cross-promotion dialog live in other pieces;
// they join through `scheduleNotification` and `crossPromoDialog` when they wake.
// Ways out of the game (privacy and agreement pages) go through the grown-up gate.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/services/ConfigAsset.h"
#include "platform/web/WebOpener.h"

namespace game {

class GameInterface : public Singleton<GameInterface> {
public:
    static constexpr const char* kProductName = "Pellory Hair Salon";
    static constexpr const char* kHighestUnlocked = "highest_unlocked";
    static constexpr const char* kGameNameMarker = "[GAME NAME]";

    float level_timer = 0;
    std::int32_t iCurrentLevel = -1;
    std::int32_t iHighestUnlockedLevel = 1;
    std::string sCurrentCategory;
    bool firstHome = true;
    float crossPromoTimer = 0;
    float crossPromoTOTimer = 0;
    ConfigAsset config;

    // Schedules (or moves) the reminder notification; empty while there is none.
    std::function<void()> scheduleNotification;
    // Shows (true) or hides (false) the cross-promotion dialog, animated; empty
    // while the scene has no dialog.
    std::function<void(bool show)> crossPromoDialog;
    // Opens web pages; a headless run gives it a launcher that opens nothing.
    platform::web::WebOpener webOpener;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LevelStarted(std::int32_t level);
    void LevelStarted(std::int32_t level, std::string_view category);
    void LevelCompleted(std::int32_t level);
    void LevelCompleted(std::int32_t level, std::string_view category);
    void LevelRestarted(std::int32_t level);
    void LevelRestarted(std::int32_t level, std::string_view category);
    void LevelAborted();
    void NextLevel(std::int32_t level, bool bShowInterstitial);
    void NextLevel(std::int32_t level, std::string_view category, bool bShowInterstitial);
    std::int32_t GetHighestUnlockedLevel() const;
    std::int32_t GetHighestUnlockedLevel(std::string_view category) const;
    bool IsLevelUnlocked(std::int32_t level) const;
    bool IsLevelUnlocked(std::int32_t level, std::string_view category) const;

    void BuyItem(std::int32_t price, std::string_view itemName);
    void HomeScreenEnter();
    void LevelSelectEnter();
    void PlayButtonPressed();
    void FirstSceneLoaded();

    void CustomAnalyticsLogEvent(std::string_view name);
    void CustomAnalyticsLogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void CustomAnalyticsLogEvent(std::string_view name, std::string_view parameter, std::int32_t value);

    std::int32_t GetConfigInt(std::string_view key, std::int32_t fallback) const;
    std::string GetConfigStr(std::string_view key, std::string_view fallback) const;

    bool ShowInterstitial(std::string_view place);
    void ShowRewardedAd(std::string_view place, std::function<void(bool)> onDone, bool force);
    bool IsRewardedVideoAvailable(bool force) const;
    void ShowBanner();
    void HideBanner();
    bool IsBannerVisible() const;

    void ShowCrossPromo();
    void HideCrossPromo();

    void RequestReview() const;
    bool IsReviewAvailable() const;
    void OpenPrivacy();
    void OpenEula();
    // Opens a web page once a grown-up has answered the gate; never without one.
    void OpenThroughGate(const std::string& address);

    // Every "[GAME NAME]" in `text` replaced by the product name.
    static std::string WithProductName(std::string text);
    // The analytics screen of a level: "level_0007", "level_forest_0003".
    static std::string LevelScreen(std::int32_t level, std::string_view category = {});

private:
    bool ValidLevel(std::int32_t level, const char* operation) const;
    void Unlock(std::int32_t level);
    void Unlock(std::int32_t level, std::string_view category);
    void RefreshControlParameters();
    void ScheduleNotification() const;

    int configSubscription_ = 0;
    bool controlParametersRead_ = false;
};

}  // namespace game
