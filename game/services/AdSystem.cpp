#include "game/services/AdSystem.h"

#include <algorithm>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"

namespace game {

namespace {

using platform::ads::KidsAdEvent;
using platform::ads::MediationEvent;
using platform::ads::SafeVideoEvent;

// Matched whole and case-sensitively against the caller's place, so a new break in the game needs
// its exact string here.
constexpr std::array<std::string_view, 6> kNaturalBreaks{"photoClosed", "back",    "claimedReward",
                                                         "returnhome",  "restart", "nextlevel"};

constexpr std::array<AdNetworkConfig, 3> kDefaultOrder{
    {{AdNetwork::NETWORK_KIDS, 0}, {AdNetwork::NETWORK_SAFEVIDEO, 1}, {AdNetwork::NETWORK_MEDIATION, 2}}};

// Stops at exactly 0 (0.01 minus a frame of 0.016 gives 0), which is why Update can compare the
// timers with == 0.
void CountDown(float& timer, float deltaTime) { timer = std::max(0.0f, timer - deltaTime); }

}  // namespace

AdSystem::AdSystem() { networkOrder = kDefaultOrder; }

bool AdSystem::IsNaturalBreak(std::string_view place) {
    return std::find(kNaturalBreaks.begin(), kNaturalBreaks.end(), place) != kNaturalBreaks.end();
}

void AdSystem::Start() {
    coolDownTimer = 0;
    interstitalCoolDownTimer = 0;
    // Settings put in before Start are kept. They must be there before the refresh below, which
    // creates no network without them.
    if (!standIns) standIns = platform::ads::LoadAdStandInSettings(GetApp().GetResources());
    // The configuration at hand (cached or shipped) may turn ads off before any network starts.
    RefreshAdParameters();
    bannerLoadCooldownTimer = settings.bannerLoadRetryCooldownInSeconds;
    // With a startup loader this call is left to another caller; until it comes, the configured
    // priorities are not read and the startup banner is not requested.
    if (!startupLoaderPresent) FirstSceneLoaded();
}

void AdSystem::StartNetworks() {
    // RefreshAdParameters comes here on each refresh with ads on. kids_ is created first and
    // stands for all three, so a second call neither rebuilds the networks nor drops their loaded
    // ads. The caller has checked that standIns is set, as it is dereferenced below.
    if (kids_) return;
    engine::Scene& scene = GetScene();
    kids_ = std::make_unique<platform::ads::KidsAdNetwork>(scene, standIns->kids,
                                                           [this](KidsAdEvent e) { OnKidsEvent(e); });
    mediation_ = std::make_unique<platform::ads::MediationAdNetwork>(scene, standIns->mediation,
                                                                     [this](MediationEvent e) { OnMediationEvent(e); });
    // Both flags are set before Init, so the network has them from its start.
    mediation_->SetMetaData(kAgeRestrictedKey, "true");
    mediation_->SetMetaData(kChildDirectedKey, "true");
    mediation_->Init(settings.buildForAmazon ? settings.mediationAppKey_Amazon : settings.mediationAppKey_Android);
    mediation_->ValidateIntegration();
    mediation_->LoadInterstitial();

    safeVideo_ = std::make_unique<platform::ads::SafeVideoAdNetwork>(scene, standIns->safeVideo);
    safeVideo_->Initialise();
    // Events of this network arrive with just the placement id, so with equal ids an
    // interstitial's event could not be told from a rewarded one's.
    if (settings.safeVideoInterstitialID_Android == settings.safeVideoRewardedID_Android)
        engine::Log::Warning("AdSystem: the safe-video interstitial and rewarded placements are both {}",
                             settings.safeVideoRewardedID_Android);
    safeVideo_->ConfigureInterstitial(settings.safeVideoInterstitialID_Android);
    safeVideo_->Load(settings.safeVideoInterstitialID_Android);
    safeVideo_->ConfigureVideo(settings.safeVideoRewardedID_Android);
    safeVideo_->SetEventCallback([this](std::int32_t id, SafeVideoEvent e) { OnSafeVideoEvent(id, e); });
    safeVideo_->Load(settings.safeVideoRewardedID_Android);
}

void AdSystem::FirstSceneLoaded() {
    engine::Log::Info("AdSystem: FirstSceneLoaded called");
    // Back to the default order first: the three keys are written by index, and after an earlier
    // sort index 0 might hold another network.
    networkOrder = kDefaultOrder;
    // Equal priorities can change places. With 2, 2, 1 the first and last entries are exchanged,
    // giving mediation, safe-video, kids, where a stable sort would keep kids before safe-video.
    networkOrder[0].priority = services.GetConfigInt("adpriority_android_kidoz", 0);
    networkOrder[1].priority = services.GetConfigInt("adpriority_android_sa", 1);
    networkOrder[2].priority = services.GetConfigInt("adpriority_android_is", 2);
    // This exchange order is the contract (it is not a stable sort); with all
    // priorities equal the default order stays.
    for (int i = 0; i < 2; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (networkOrder[i].priority > networkOrder[j].priority) std::swap(networkOrder[i], networkOrder[j]);
    RefreshAdParameters();
    if (settings.startWithBannerVisible && !AdsDisabled()) CheckNextBannerService(false);
}

void AdSystem::RefreshAdParameters() {
    // Just the value 1 turns ads off. Without the key the present setting is its own fallback, so
    // a refresh leaves it as it was.
    settings.disableAds = services.GetConfigInt("ad_disable", settings.disableAds ? 1 : 0) == 1;
    // The fallback is cut to whole seconds: a setting of 2.5 comes back as 2 when the key is
    // missing.
    int timeout = services.GetConfigInt("ad_timeout", static_cast<int>(settings.rewardedAdTimeoutInSeconds));
    // A child waits for the reward through the grace period: it must end, and soon.
    if (timeout < 0 || timeout > kMaxRewardedTimeoutSeconds) {
        engine::Log::Warning("AdSystem: \"ad_timeout\" {} is outside 0 to {} seconds; using {}", timeout,
                             kMaxRewardedTimeoutSeconds, std::clamp(timeout, 0, kMaxRewardedTimeoutSeconds));
        timeout = std::clamp(timeout, 0, kMaxRewardedTimeoutSeconds);
    }
    settings.rewardedAdTimeoutInSeconds = static_cast<float>(timeout);
    settings.bannerLoadRetryCooldownInSeconds = static_cast<float>(
        services.GetConfigInt("ad_retry_cooldown", static_cast<int>(settings.bannerLoadRetryCooldownInSeconds)));
    // Turning ads off hides the banner but keeps networks that already exist; the AdsDisabled
    // checks in the show methods hold them back. Before Start has loaded standIns, a refresh
    // updates the settings and creates nothing.
    if (AdsDisabled())
        HideBanner();
    else if (standIns)
        StartNetworks();
}

bool AdSystem::ShowInterstitial(std::string_view place) {
    if (AdsDisabled()) return false;
    if (services.IsCalm()) {
        engine::Log::Info("AdSystem: no interstitial at '{}': calm mode is on", place);
        return false;
    }
    if (!IsNaturalBreak(place)) {
        engine::Log::Warning("AdSystem: no interstitial at '{}': it is not a break in the game", place);
        return false;
    }
    if (services.IsLoading()) {
        engine::Log::Info("AdSystem: no interstitial at '{}': a customer is being seated or released", place);
        return false;
    }
    // Noted before the timer check, so it names the latest break that passed the checks above,
    // even when no ad follows.
    interstitialPlace = place;
    if (dontShowInterstitialTimer > 0) return false;
    for (const AdNetworkConfig& entry : networkOrder)
        if (ShowInterstitialOn(entry.id)) return true;
    return false;
}

// Returns true once the network has accepted the show. A false return lets ShowInterstitial go on
// to the next entry, so a network that is absent or not ready costs nothing but its turn.
bool AdSystem::ShowInterstitialOn(AdNetwork network) {
    switch (network) {
        case AdNetwork::NETWORK_KIDS:
            if (!kids_ || !kids_->IsInitialised() || !kids_->IsInterstitialLoaded() || !kids_->ShowInterstitial())
                return false;
            engine::Log::Info("AdSystem: kids' network interstitial shown");
            break;
        case AdNetwork::NETWORK_SAFEVIDEO:
            if (!safeVideo_ || !safeVideo_->IsAdAvailable(settings.safeVideoInterstitialID_Android) ||
                !safeVideo_->Play(settings.safeVideoInterstitialID_Android)) {
                engine::Log::Info("AdSystem: safe-video network has no interstitial");
                return false;
            }
            engine::Log::Info("AdSystem: safe-video network interstitial shown");
            // The safe-video branch starts the reload cooldown itself, at the moment of showing;
            // the other two branches leave it alone.
            StartInterstitialCooldown();
            break;
        case AdNetwork::NETWORK_MEDIATION:
            if (!mediation_) return false;
            if (!mediation_->IsInterstitialReady() || !mediation_->ShowInterstitial()) {
                // Asks for an ad for a later break; this request still passes to the next network.
                mediation_->LoadInterstitial();
                return false;
            }
            engine::Log::Info("AdSystem: mediation network interstitial shown");
            break;
        case AdNetwork::_COUNT:
            return false;
    }
    // Shared by the networks: after any of them shows, ShowInterstitial returns false until
    // interstitialTime has run out in Update.
    dontShowInterstitialTimer = interstitialTime;
    return true;
}

void AdSystem::ShowRewardedAd(std::string_view place, RewardedCallback callback, bool /*force*/) {
    // A filled adCallbackFunction is the mark of an ad in flight, so an empty callback is replaced
    // by one that does nothing; otherwise its ad would not block a second request.
    if (!callback) callback = [](bool) {};
    if (AdsDisabled()) {
        // With ads off the reward is granted at once, without an ad.
        callback(true);
        return;
    }
    // One rewarded ad at a time: the one in flight keeps its callback.
    if (adCallbackFunction) {
        engine::Log::Warning("AdSystem: rewarded ad at '{}' refused: the one at '{}' is not finished", place,
                             rewardedPlace);
        callback(false);
        return;
    }
    rewardedPlace = place;
    for (const AdNetworkConfig& entry : networkOrder)
        if (ShowRewardedOn(entry.id, callback)) return;
    engine::Log::Info("AdSystem: no rewarded ad available at '{}'", place);
    rewardedPlace = kUnknownPlace;
    callback(false);
}

// The callback comes by reference and is moved from after a successful show alone. After a false
// return the caller still owns it, for the next network or for the final answer of false.
bool AdSystem::ShowRewardedOn(AdNetwork network, RewardedCallback& callback) {
    switch (network) {
        case AdNetwork::NETWORK_KIDS:
            if (!kids_ || !kids_->IsInitialised() || !kids_->IsRewardedLoaded() || !kids_->ShowRewarded()) return false;
            engine::Log::Info("AdSystem: kids' network rewarded ad shown");
            break;
        case AdNetwork::NETWORK_SAFEVIDEO:
            if (!safeVideo_ || !safeVideo_->IsAdAvailable(settings.safeVideoRewardedID_Android) ||
                !safeVideo_->Play(settings.safeVideoRewardedID_Android))
                return false;
            engine::Log::Info("AdSystem: safe-video network rewarded video shown");
            rewardedAdOpen = true;
            break;
        case AdNetwork::NETWORK_MEDIATION:
            if (!mediation_ || !mediation_->IsRewardedVideoAvailable() || !mediation_->ShowRewardedVideo())
                return false;
            engine::Log::Info("AdSystem: mediation network rewarded video shown");
            break;
        case AdNetwork::_COUNT:
            return false;
    }
    adCallbackFunction = std::move(callback);
    return true;
}

bool AdSystem::IsRewardedVideoAvailable(bool /*force*/) {
    // Matches ShowRewardedAd, which pays at once when ads are off, so the offer may stand.
    if (AdsDisabled()) return true;
    if (kids_ && kids_->IsInitialised()) {
        if (kids_->IsRewardedLoaded()) return true;
        // The query has a side effect: a missing kids' ad is requested here, while the answer now
        // depends on the other two networks.
        kids_->LoadRewarded();
    }
    if (safeVideo_ && safeVideo_->IsAdAvailable(settings.safeVideoRewardedID_Android)) return true;
    return mediation_ && mediation_->IsRewardedVideoAvailable();
}

void AdSystem::ShowBanner() {
    if (AdsDisabled()) return;
    // The first call loads a banner; later calls redisplay the mediation banner without a new
    // load. HideBanner leaves this flag set, so hiding and showing again does not load twice.
    if (bannerFirstLoadCalled) {
        if (mediation_) mediation_->DisplayBanner();
    } else {
        CheckNextBannerService(false);
        bannerFirstLoadCalled = true;
    }
    if (kids_) kids_->ShowBanner();
    bannerVisible = true;
}

void AdSystem::HideBanner() {
    if (mediation_) mediation_->HideBanner();
    if (kids_) kids_->HideBanner();
    bannerVisible = false;
}

bool AdSystem::IsBannerVisible() const { return bannerVisible && bannerLoaded && !AdsDisabled(); }

// With the default order and index 0, an increment gives 1; safe-video has no banner here, so the
// index moves to 2 and mediation loads. From 2 the next increment wraps to 0. If no entry can
// load, three steps bring the index back to where the search began.
void AdSystem::CheckNextBannerService(bool increment) {
    constexpr int kCount = static_cast<int>(AdNetwork::_COUNT);
    if (increment) nextBannerService = (nextBannerService + 1) % kCount;
    // At most one look at each entry: a banner network that is missing is passed like the safe-video one.
    for (int looked = 0; looked < kCount; ++looked) {
        AdNetwork id = networkOrder[static_cast<std::size_t>(nextBannerService)].id;
        if (id == AdNetwork::NETWORK_KIDS && kids_) {
            engine::Log::Info("AdSystem: loading the kids' network banner");
            kids_->LoadBanner();
        } else if (id == AdNetwork::NETWORK_MEDIATION && mediation_) {
            engine::Log::Info("AdSystem: loading the mediation network banner");
            mediation_->LoadBanner();
        } else {
            nextBannerService = (nextBannerService + 1) % kCount;
            continue;
        }
        bannerFirstLoadCalled = true;
        // A load counts as a wish to show; Update restores the earlier value after a retry.
        bannerVisible = true;
        return;
    }
    engine::Log::Info("AdSystem: no network can load a banner");
}

void AdSystem::Update() {
    float dt = GetTime().deltaTime;
    if (kids_) kids_->Step(dt);
    if (safeVideo_) safeVideo_->Step(dt);
    if (mediation_) mediation_->Step(dt);

    CountDown(coolDownTimer, dt);
    // Nothing here restarts the timer, so while it stays at 0 the check repeats each frame and
    // asks again for whatever is still missing.
    if (coolDownTimer == 0) {
        if (kids_ && !kids_->IsRewardedLoaded()) kids_->LoadRewarded();
        if (safeVideo_ && !safeVideo_->IsAdAvailable(settings.safeVideoRewardedID_Android))
            safeVideo_->Load(settings.safeVideoRewardedID_Android);
    }
    CountDown(interstitalCoolDownTimer, dt);
    if (interstitalCoolDownTimer == 0) {
        if (kids_ && !kids_->IsInterstitialLoaded()) kids_->LoadInterstitial();
        if (safeVideo_ && !safeVideo_->IsAdAvailable(settings.safeVideoInterstitialID_Android))
            safeVideo_->Load(settings.safeVideoInterstitialID_Android);
    }
    CountDown(dontShowInterstitialTimer, dt);
    if (graceRunning_) {
        CountDown(rewardedAdTimeoutTimer, dt);
        // With a timeout of 0 this is true on the first Update after the grace period starts, and
        // the request is answered with false.
        if (rewardedAdTimeoutTimer == 0) {
            engine::Log::Info("AdSystem: no reward came within the grace period");
            FinishRewarded(false);
        }
    }
    if (bannerFailedToLoad) {
        CountDown(bannerLoadCooldownTimer, dt);
        if (bannerLoadCooldownTimer == 0) {
            // Cleared before the new request, so that a failure reported by that request is not
            // wiped out. The timer runs only while this flag is set.
            bannerFailedToLoad = false;
            bannerLoaded = false;
            // A retry is no request to show: a banner the game hid stays hidden when it loads.
            bool wanted = bannerVisible;
            CheckNextBannerService(true);
            bannerVisible = wanted;
            bannerLoadCooldownTimer = settings.bannerLoadRetryCooldownInSeconds;
        }
    }
}

void AdSystem::OnDestroy() {
    // The ad cannot finish any more: answer its request with what it had earned.
    if (adCallbackFunction) FinishRewarded(rewardedAdRewarded);
    Singleton<AdSystem>::OnDestroy();
}

void AdSystem::OnApplicationPause(bool paused) {
    if (mediation_) mediation_->OnApplicationPause(paused);
}

// Clears the whole rewarded request together: a leftover callback would block the next request,
// and a leftover rewarded flag could pay for an ad that earned nothing.
void AdSystem::ResetRewardedState() {
    adCallbackFunction = nullptr;
    rewardedAdOpen = false;
    rewardedAdRewarded = false;
    rewardedAdTimeoutTimer = 0;
    graceRunning_ = false;
    rewardedPlace = kUnknownPlace;
}

// A flag, not the timer, says the grace period runs: with a timeout of 0 the
// timer never reads above 0, and the request must still be answered.
void AdSystem::StartGracePeriod() {
    // Without a waiting request there is nobody to answer, so no countdown begins.
    if (!adCallbackFunction) return;
    rewardedAdTimeoutTimer = settings.rewardedAdTimeoutInSeconds;
    graceRunning_ = true;
}

void AdSystem::FinishRewarded(bool success) {
    // The callback is taken out and the state reset before the call, because the callback may
    // itself ask for another rewarded ad. Resetting afterwards would erase that new request, and
    // calling first would make ShowRewardedAd refuse it.
    RewardedCallback callback = std::move(adCallbackFunction);
    ResetRewardedState();
    if (callback) callback(success);
}

}  // namespace game
