/*
 * Turns game events into analytics calls, saved progress, and requests for ads and promotions.
 * Services are looked up at the time of each call, and a missing one means that part is skipped or
 * a fallback is returned. Settings come from the asset in OnEnable and are then overlaid with
 * remote values, on the first Update and again whenever a configuration arrives. The category
 * stored by LevelStarted steers later calls that name none: when it is set, they are forwarded to
 * the overload that takes a category and work on that category's own progress.
 */
#include "game/services/GameInterface.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "game/services/AdSystem.h"
#include "game/services/BackendSystem.h"
#include "game/services/GrownUpGate.h"
#include "game/services/Loader.h"

namespace game {

namespace {

// Null while there is no backend, so callers must test the result before using it.
BackendSystem* Backend() { return BackendSystem::Instance(); }

// The integer a float setting is read back as: whole seconds, toward zero.
std::int32_t Whole(float seconds) { return static_cast<std::int32_t>(std::trunc(seconds)); }

}  // namespace

void GameInterface::Awake() {
    Singleton::Awake();
    // An instance marked doNotClear stops here: its object is not kept across loads and its level
    // state is not reset.
    if (doNotClear) return;
    engine::SceneLoader::Of(GetScene()).KeepAcrossLoads(GetObject());
    level_timer = 0;
    iCurrentLevel = -1;
}

void GameInterface::OnEnable() { config = ConfigAsset::Load(GetApp().GetResources()); }

void GameInterface::Start() {
    // The default of 1 makes the first level open when nothing has been saved yet.
    iHighestUnlockedLevel = GetApp().Prefs().GetInt(kHighestUnlocked, 1);
    // New settings from the server take effect at once, not at the next start.
    configSubscription_ = BackendSystem::onConfigurationLoaded.Subscribe([self = engine::Handle<GameInterface>(this)] {
        // The subscription can outlive a scene, so the handle is tested before the settings are
        // touched.
        if (self) self->RefreshControlParameters();
    });
}

void GameInterface::OnDestroy() {
    // Zero means Start never subscribed, and there is nothing to undo.
    if (configSubscription_) BackendSystem::onConfigurationLoaded.Unsubscribe(configSubscription_);
    Singleton::OnDestroy();
}

void GameInterface::Update() {
    // The backend has chosen its configuration by the first frame step (it
    // starts after this component), so the remote values are read then.
    if (!controlParametersRead_) {
        controlParametersRead_ = true;
        RefreshControlParameters();
    }
    float dt = GetScene().time.deltaTime;
    level_timer += dt;
    // The clamp must land on exactly 0, because ShowCrossPromo tests the timer with != 0. With
    // 0.01 s left and a step of 0.016 s an unclamped timer would stop at -0.006 and block the
    // dialog from then on.
    if (crossPromoTimer > 0) crossPromoTimer = std::max(0.0f, crossPromoTimer - dt);
    // Closes the dialog once its time on screen is over. The timer is set to 0 before the hide, so
    // this fires once per showing. A configured timeout of 0 never enters this branch, and the
    // dialog then stays until something else hides it.
    if (crossPromoTOTimer > 0) {
        crossPromoTOTimer -= dt;
        if (crossPromoTOTimer <= 0) {
            crossPromoTOTimer = 0;
            HideCrossPromo();
        }
    }
}

// Only reports a level below 1. The callers in this class ignore the result and carry on with the
// number they were given.
bool GameInterface::ValidLevel(std::int32_t level, const char* operation) const {
    if (level > 0) return true;
    engine::Log::Error("ERROR: {}() - Invalid level number {} (Level indexes starts from 1!)", operation, level);
    return false;
}

std::string GameInterface::LevelScreen(std::int32_t level, std::string_view category) {
    // Four digits is a minimum width: 7 becomes "0007", while 12345 keeps all five digits. The
    // zeros make screen names sort in level order up to 9999.
    std::string number = fmt::format("{:04d}", level);
    return category.empty() ? "level_" + number : "level_" + std::string(category) + "_" + number;
}

void GameInterface::LevelStarted(std::int32_t level) {
    ValidLevel(level, "LevelStarted");
    if (auto* b = Backend()) {
        b->AnalyticsSetScreen(LevelScreen(level));
        b->AnalyticsLogEvent("level_started", "level_num", level);
    }
    // Dropping the category of an earlier level sends later calls without a category back to the
    // plain progress.
    sCurrentCategory.clear();
    level_timer = 0;
    iCurrentLevel = level;
    ScheduleNotification();
}

void GameInterface::LevelStarted(std::int32_t level, std::string_view category) {
    ValidLevel(level, "LevelStarted");
    if (auto* b = Backend()) {
        b->AnalyticsSetScreen(LevelScreen(level, category));
        b->AnalyticsLogEvent("level_started", "level_num", level, "level_category", std::string(category));
    }
    // Kept for the calls that follow: LevelCompleted(level), NextLevel and the others without a
    // category argument pick it up from here.
    sCurrentCategory = std::string(category);
    level_timer = 0;
    iCurrentLevel = level;
    ScheduleNotification();
}

void GameInterface::LevelCompleted(std::int32_t level) {
    // Returning here keeps the event from being logged twice. The category is passed as a copy, so
    // the callee's view stays valid even if the member changes during the call.
    if (!sCurrentCategory.empty()) return LevelCompleted(level, std::string(sCurrentCategory));
    ValidLevel(level, "LevelCompleted");
    if (auto* b = Backend()) b->AnalyticsLogEvent("level_completed", "level_num", level, "play_time_sec", level_timer);
    // Finishing level 3 opens level 4; Unlock ignores the request if a later level is already
    // open.
    Unlock(level + 1);
}

void GameInterface::LevelCompleted(std::int32_t level, std::string_view category) {
    ValidLevel(level, "LevelCompleted");
    if (auto* b = Backend())
        b->AnalyticsLogEvent("level_completed", "level_num", level, "play_time_sec", level_timer, "level_category",
                             std::string(category));
    Unlock(level + 1, category);
}

void GameInterface::Unlock(std::int32_t level) {
    if (!sCurrentCategory.empty()) return Unlock(level, std::string(sCurrentCategory));
    // Progress only rises. Replaying level 3 when level 10 is open asks for 4, and nothing is
    // changed or written.
    if (iHighestUnlockedLevel >= level) return;
    iHighestUnlockedLevel = level;
    // The member mirrors this preference, so the two must change together. Saving at once keeps
    // the progress if the game is closed soon after.
    GetApp().Prefs().SetInt(kHighestUnlocked, level);
    GetApp().Prefs().Save();
}

void GameInterface::Unlock(std::int32_t level, std::string_view category) {
    // Each category has its own preference, such as "highest_unlocked_forest". No member mirrors
    // it, so every check reads the preferences.
    std::string key = std::string(kHighestUnlocked) + "_" + std::string(category);
    // The default matches the one in GetHighestUnlockedLevel, so a category with nothing saved
    // counts as having level 1 open.
    if (GetApp().Prefs().GetInt(key, 1) >= level) return;
    GetApp().Prefs().SetInt(key, level);
    GetApp().Prefs().Save();
}

void GameInterface::LevelRestarted(std::int32_t level) {
    if (!sCurrentCategory.empty()) return LevelRestarted(level, std::string(sCurrentCategory));
    ValidLevel(level, "LevelRestarted");
    if (config.showInterstitialOnLevelRestart) ShowInterstitial("restart");
    // Logged before iCurrentLevel is replaced below, so the event carries the level that was being
    // played, not the argument.
    if (auto* b = Backend()) b->AnalyticsLogEvent("level_restart", "level_num", iCurrentLevel);
    level_timer = 0;
    iCurrentLevel = level;
}

// Unlike LevelStarted, this leaves sCurrentCategory as it was; the category given here serves only
// this call's event.
void GameInterface::LevelRestarted(std::int32_t level, std::string_view category) {
    ValidLevel(level, "LevelRestarted");
    if (config.showInterstitialOnLevelRestart) ShowInterstitial("restart");
    if (auto* b = Backend())
        b->AnalyticsLogEvent("level_restart", "level_num", iCurrentLevel, "level_category", std::string(category));
    level_timer = 0;
    iCurrentLevel = level;
}

// Only logs. The current level, its category and the timer stay as they are.
void GameInterface::LevelAborted() {
    auto* b = Backend();
    if (!b) return;
    if (sCurrentCategory.empty())
        b->AnalyticsLogEvent("level_abort", "level_num", iCurrentLevel);
    else
        b->AnalyticsLogEvent("level_abort", "level_num", iCurrentLevel, "level_category", sCurrentCategory);
}

void GameInterface::NextLevel(std::int32_t level, bool bShowInterstitial) {
    if (!sCurrentCategory.empty()) return NextLevel(level, std::string(sCurrentCategory), bShowInterstitial);
    ValidLevel(level, "NextLevel");
    if (auto* b = Backend()) b->AnalyticsLogEvent("level_next", "level_num", level);
    // With a setting of 3 the first interstitial can come at level 5: 3 + 1 < 5 holds, while 3 + 1
    // < 4 does not.
    if (bShowInterstitial && config.dontShowInterstitialsUntilLevel + 1 < level) ShowInterstitial("nextlevel");
}

void GameInterface::NextLevel(std::int32_t level, std::string_view category, bool bShowInterstitial) {
    ValidLevel(level, "NextLevel");
    if (auto* b = Backend())
        b->AnalyticsLogEvent("level_next", "level_num", level, "level_category", std::string(category));
    // The level threshold applies only to play without a category; here the caller's flag alone
    // decides.
    if (bShowInterstitial) ShowInterstitial("nextlevel");
}

std::int32_t GameInterface::GetHighestUnlockedLevel() const {
    // The plain value comes from the member, which is filled in Start, so before that it is the
    // initial 1 and not the saved progress.
    return sCurrentCategory.empty() ? iHighestUnlockedLevel : GetHighestUnlockedLevel(sCurrentCategory);
}

std::int32_t GameInterface::GetHighestUnlockedLevel(std::string_view category) const {
    return GetApp().Prefs().GetInt(std::string(kHighestUnlocked) + "_" + std::string(category), 1);
}

bool GameInterface::IsLevelUnlocked(std::int32_t level) const {
    ValidLevel(level, "IsLevelUnlocked");
    return GetHighestUnlockedLevel() >= level;
}

bool GameInterface::IsLevelUnlocked(std::int32_t level, std::string_view category) const {
    ValidLevel(level, "IsLevelUnlocked");
    return GetHighestUnlockedLevel(category) >= level;
}

void GameInterface::BuyItem(std::int32_t price, std::string_view itemName) {
    if (auto* b = Backend()) b->AnalyticsLogEvent("buy_item", "price", price, "itemID", std::string(itemName));
}

void GameInterface::HomeScreenEnter() {
    // The first arrival at the home screen shows no interstitial. The flag is not raised again, so
    // every later arrival counts as a return from play.
    if (firstHome)
        firstHome = false;
    else if (config.showInterstitialOnReturningToMenu)
        ShowInterstitial("returnhome");
    if (auto* b = Backend()) {
        b->AnalyticsLogEvent("home_screen_enter");
        b->AnalyticsSetScreen("home");
    }
    ScheduleNotification();
}

void GameInterface::LevelSelectEnter() {
    if (auto* b = Backend()) {
        b->AnalyticsLogEvent("level_select_enter");
        b->AnalyticsSetScreen("level_select");
    }
}

void GameInterface::PlayButtonPressed() {
    if (auto* b = Backend()) b->AnalyticsLogEvent("play_button_pressed");
}

void GameInterface::FirstSceneLoaded() {
    auto* ads = AdSystem::Instance();
    // The ad system is told only when the scene holds a Loader; in other scenes the call has no
    // effect.
    if (ads && GetScene().FindObjectOfType<Loader>()) ads->FirstSceneLoaded();
}

void GameInterface::CustomAnalyticsLogEvent(std::string_view name) {
    // The prefix keeps the game's own event names apart from the built-in ones:
    // "home_screen_enter" passed here is sent as "custom_home_screen_enter".
    if (auto* b = Backend()) b->AnalyticsLogEvent("custom_" + std::string(name));
}

void GameInterface::CustomAnalyticsLogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    if (auto* b = Backend())
        b->AnalyticsLogEvent("custom_" + std::string(name), std::string(parameter), std::string(value));
}

void GameInterface::CustomAnalyticsLogEvent(std::string_view name, std::string_view parameter, std::int32_t value) {
    if (auto* b = Backend()) b->AnalyticsLogEvent("custom_" + std::string(name), std::string(parameter), value);
}

// Reads the backend directly on each call and does not go through `config`, so it also serves keys
// that have no setting there.
std::int32_t GameInterface::GetConfigInt(std::string_view key, std::int32_t fallback) const {
    auto* b = Backend();
    return b ? b->GetConfigValueInt(std::string(key), fallback) : fallback;
}

std::string GameInterface::GetConfigStr(std::string_view key, std::string_view fallback) const {
    auto* b = Backend();
    return b ? b->GetConfigValueStr(std::string(key), std::string(fallback)) : std::string(fallback);
}

bool GameInterface::ShowInterstitial(std::string_view place) {
    auto* ads = AdSystem::Instance();
    return ads && ads->ShowInterstitial(place);
}

void GameInterface::ShowRewardedAd(std::string_view place, std::function<void(bool)> onDone, bool force) {
    // onDone is moved into the ad system, which from here on has to call it. The return keeps the
    // fallback below from touching the moved callback.
    if (auto* ads = AdSystem::Instance()) return ads->ShowRewardedAd(place, std::move(onDone), force);
    // The callback always runs once; with no ad system there is no reward.
    engine::Log::Warning("GameInterface: no ad system for the rewarded ad at '{}'", place);
    if (onDone) onDone(false);
}

bool GameInterface::IsRewardedVideoAvailable(bool force) const {
    auto* ads = AdSystem::Instance();
    return ads && ads->IsRewardedVideoAvailable(force);
}

void GameInterface::ShowBanner() {
    if (auto* ads = AdSystem::Instance()) ads->ShowBanner();
}

void GameInterface::HideBanner() {
    if (auto* ads = AdSystem::Instance()) ads->HideBanner();
}

bool GameInterface::IsBannerVisible() const {
    auto* ads = AdSystem::Instance();
    return ads && ads->IsBannerVisible();
}

void GameInterface::ShowCrossPromo() {
    // Asking while promotions are disabled hides the dialog, so one left open when a remote
    // setting turned them off is closed.
    if (config.disableCrossPromo) return HideCrossPromo();
    // Non-zero while the cooldown of the last showing runs. It starts at 0, so the first request
    // passes.
    if (crossPromoTimer != 0) return;
    if (!crossPromoDialog) {
        engine::Log::Warning("GameInterface: the cross-promotion dialog is missing from the scene");
        return;
    }
    crossPromoDialog(true);
    // Both timers start with the request, since the hook does not report whether the panel really
    // opened. Update counts them down.
    crossPromoTimer = config.crossPromoCooldown;
    crossPromoTOTimer = config.crossPromoTimeout;
}

// Leaves both timers alone. After an early hide the timeout still runs out and asks for a second
// hide, which sets the dialog's flag to the value it already has.
void GameInterface::HideCrossPromo() {
    if (!crossPromoDialog) {
        engine::Log::Warning("GameInterface: the cross-promotion dialog is missing from the scene");
        return;
    }
    crossPromoDialog(false);
}

void GameInterface::RequestReview() const {
    if (!config.disableRequestReview) engine::Log::Info("RequestReview is not yet available on Android.");
}

bool GameInterface::IsReviewAvailable() const {
    // RequestReview only writes a log line, so asking for availability has no other effect.
    RequestReview();
    return false;
}

void GameInterface::OpenPrivacy() { OpenThroughGate(config.urlPrivacy); }

void GameInterface::OpenEula() { OpenThroughGate(config.urlEula); }

void GameInterface::OpenThroughGate(const std::string& address) {
    auto* gate = GrownUpGate::Find(GetScene());
    if (!gate) {
        // A page outside the game is never one tap away for a child.
        engine::Log::Warning("GameInterface: no grown-up gate in the scene; not opening {}", address);
        return;
    }
    // The answer may come much later or after this object is gone, hence the handle. The address
    // is captured by value because the caller's string, such as the local one in
    // CrossPromoDialog::OnOpenClicked, may no longer exist by then.
    engine::Handle<GameInterface> self(this);
    gate->Ask([self, address] {
        if (self) self->webOpener.Open(address);
    });
}

void GameInterface::ScheduleNotification() const {
    if (scheduleNotification) scheduleNotification();
}

std::string GameInterface::WithProductName(std::string text) {
    const std::string_view marker = kGameNameMarker;
    const std::string_view name = kProductName;
    // The search goes on behind the inserted name, so a name that held the marker itself could not
    // cause an endless loop. In "Play [GAME NAME]!" the marker at 5 gives way to 18 characters,
    // and the search resumes at 23.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + name.size()))
        text.replace(at, marker.size(), name);
    return text;
}

// Overlays the backend's values on the working settings. Each current value is passed as the
// fallback, so a key the backend does not have leaves its setting alone. Without a backend nothing
// changes.
void GameInterface::RefreshControlParameters() {
    auto* b = Backend();
    if (!b) return;
    // Only the value 1 turns a flag on; 0, 2 or a negative number turns it off.
    auto flag = [&](const char* key, bool& setting) { setting = b->GetConfigValueInt(key, setting ? 1 : 0) == 1; };
    // Seconds travel as whole numbers, fallback included: a setting of 2.5 offers 2 as its
    // fallback and becomes 2 when no remote value exists.
    auto seconds = [&](const char* key, float& setting) {
        setting = static_cast<float>(b->GetConfigValueInt(key, Whole(setting)));
    };
    flag("ad_disable", config.disableAds);
    flag("ad_onretry", config.showInterstitialOnLevelRestart);
    flag("ad_onhome", config.showInterstitialOnReturningToMenu);
    flag("cross_disable", config.disableCrossPromo);
    flag("notification_disable", config.disableNotifications);
    flag("review_disable", config.disableRequestReview);
    seconds("ad_timeout", config.rewardedAdTimeoutInSeconds);
    seconds("ad_show_cooldown", config.interstitialCooldownInSeconds);
    seconds("ad_retry_cooldown", config.bannerLoadRetryCooldownInSeconds);
    config.dontShowInterstitialsUntilLevel =
        b->GetConfigValueInt("ad_after_level", config.dontShowInterstitialsUntilLevel);
    // ShowCrossPromo copies these two into its timers, so new values count from the next showing
    // and do not alter a countdown already running.
    seconds("cross_cooldown", config.crossPromoCooldown);
    seconds("cross_timeout", config.crossPromoTimeout);
    config.notificationTimeMinutes = b->GetConfigValueInt("notification_time", config.notificationTimeMinutes);
    config.mainNotificationTitle = b->GetConfigValueStr("notification_title", config.mainNotificationTitle);
    config.mainNotificationMessage = b->GetConfigValueStr("notification_text", config.mainNotificationMessage);
}

}  // namespace game
