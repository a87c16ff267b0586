// The ad system's answers to the networks' events (they arrive from the
// networks' steps in AdSystem::Update, on the main thread).
#include "engine/Log.h"
#include "game/services/AdSystem.h"

namespace game {

using platform::ads::KidsAdEvent;
using platform::ads::MediationEvent;
using platform::ads::SafeVideoEvent;

// Done and closed may come in either order, and two flags sort them out. Done while rewardedAdOpen
// is true only sets rewardedAdRewarded, and the close that follows pays. Closed first clears
// rewardedAdOpen and starts the grace period; a done event that comes after it finds the ad closed
// and pays at once. No event here sets rewardedAdOpen to true.
void AdSystem::OnKidsEvent(KidsAdEvent e) {
    switch (e) {
        case KidsAdEvent::InitSucceeded:
            engine::Log::Info("AdSystem: kids' network started");
            break;
        case KidsAdEvent::InitFailed:
            engine::Log::Warning("AdSystem: kids' network failed to start");
            break;
        case KidsAdEvent::InterstitialOpened:
            engine::Log::Info("AdSystem: kids' network interstitial opened");
            break;
        case KidsAdEvent::InterstitialReady:
            engine::Log::Info("AdSystem: kids' network interstitial ready");
            break;
        case KidsAdEvent::InterstitialClosed:
        case KidsAdEvent::InterstitialLoadFailed:
        case KidsAdEvent::InterstitialNoOffers:
            engine::Log::Info("AdSystem: kids' network interstitial closed or not loaded");
            // A failed load or an empty offer starts the same countdown as a real close. The timer
            // is set, not added to, so two of these events in a row still leave one
            // interstitalCoolDownTime (30 by default), counted from the later one.
            StartInterstitialCooldown();
            break;
        case KidsAdEvent::RewardedDone:
            engine::Log::Info("AdSystem: kids' network rewarded ad done");
            rewardedAdRewarded = true;
            if (!rewardedAdOpen) FinishRewarded(true);
            break;
        case KidsAdEvent::RewardedClosed:
            engine::Log::Info("AdSystem: kids' network rewarded ad closed");
            // Cleared on both paths before anything else: a reward that comes during the grace
            // period is paid at once only because RewardedDone finds this flag false.
            rewardedAdOpen = false;
            if (rewardedAdRewarded)
                FinishRewarded(true);
            else
                StartGracePeriod();
            coolDownTimer = coolDownTime;
            break;
        case KidsAdEvent::RewardedLoadFailed:
        case KidsAdEvent::RewardedNoOffers:
            engine::Log::Info("AdSystem: kids' network has no rewarded ad");
            // Having no ad to offer is not taken as the answer to a request, so the callback is
            // left alone and only the countdown starts.
            coolDownTimer = coolDownTime;
            break;
        case KidsAdEvent::RewardedStarted:
        case KidsAdEvent::RewardedOpened:
        case KidsAdEvent::RewardedReady:
            engine::Log::Info("AdSystem: kids' network rewarded ad event");
            break;
        // A banner that shows is a loaded banner: without this the game would
        // think no banner is up and leave its black bar hidden under it.
        case KidsAdEvent::BannerReady:
            engine::Log::Info("AdSystem: kids' network banner ready");
            bannerFailedToLoad = false;
            bannerLoaded = true;
            // bannerVisible holds what the game wants, and a load can finish after the game has
            // hidden the banner. Such a banner is taken down again but still counts as loaded.
            // kids_ is null while ads are off, and a test may still send events then.
            if (!bannerVisible && kids_) kids_->HideBanner();
            break;
        case KidsAdEvent::BannerNoOffers:
            engine::Log::Info("AdSystem: kids' network has no banner");
            // Each load result writes both banner flags, so after one they are opposites: loaded
            // or failed, never both.
            bannerLoaded = false;
            bannerFailedToLoad = true;
            break;
    }
}

// Both placements report through this one method, and only the id tells them apart. The early
// return keeps the close of an interstitial from paying a reward or from starting the rewarded
// countdown.
void AdSystem::OnSafeVideoEvent(std::int32_t placementId, SafeVideoEvent e) {
    if (placementId != settings.safeVideoRewardedID_Android) {
        engine::Log::Info("AdSystem: safe-video network interstitial event");
        return;
    }
    switch (e) {
        case SafeVideoEvent::FailedToShow:
            engine::Log::Info("AdSystem: safe-video network rewarded video failed to show");
            // There is no grace period here: a video that never showed cannot earn a late reward,
            // so the request is answered at once.
            FinishRewarded(false);
            coolDownTimer = coolDownTime;
            break;
        case SafeVideoEvent::Closed:
            // The video cannot be skipped: closing it means it was watched.
            engine::Log::Info("AdSystem: safe-video network rewarded video closed");
            FinishRewarded(true);
            coolDownTimer = coolDownTime;
            break;
        case SafeVideoEvent::Ended:
            // Remembered so that a request cut off by the end of the scene still pays.
            engine::Log::Info("AdSystem: safe-video network rewarded video ended");
            // The payment itself waits for Closed. The check on the callback keeps a video that
            // ends with no request waiting from leaving a reward marked as earned.
            if (adCallbackFunction) rewardedAdRewarded = true;
            break;
        case SafeVideoEvent::Loaded:
        case SafeVideoEvent::Empty:
        case SafeVideoEvent::FailedToLoad:
        case SafeVideoEvent::Shown:
            engine::Log::Info("AdSystem: safe-video network rewarded video event");
            break;
    }
}

// Rewarded videos use the same two flags as the kids' network, but here the opened event sets
// rewardedAdOpen. Opened, rewarded, closed pays at the close; opened, closed, rewarded starts the
// grace period and pays when the reward comes.
void AdSystem::OnMediationEvent(MediationEvent e) {
    switch (e) {
        case MediationEvent::RewardedOpened:
            engine::Log::Info("AdSystem: mediation network rewarded video opened");
            services.LogEvent("showad_rewarded", "place", rewardedPlace);
            rewardedAdOpen = true;
            break;
        case MediationEvent::Rewarded:
            engine::Log::Info("AdSystem: mediation network rewarded video rewarded");
            services.LogEvent("rewardedad_rewarded", "place", rewardedPlace);
            rewardedAdRewarded = true;
            if (!rewardedAdOpen) FinishRewarded(true);
            // The countdown starts with the reward, whether the ad is still open or not; the close
            // below leaves coolDownTimer alone.
            coolDownTimer = coolDownTime;
            break;
        case MediationEvent::RewardedClosed:
            engine::Log::Info("AdSystem: mediation network rewarded video closed");
            rewardedAdOpen = false;
            if (rewardedAdRewarded)
                FinishRewarded(true);
            else
                StartGracePeriod();
            break;
        case MediationEvent::RewardedShowFailed:
            engine::Log::Info("AdSystem: mediation network rewarded video failed to show");
            FinishRewarded(false);
            coolDownTimer = coolDownTime;
            break;
        case MediationEvent::RewardedAvailabilityChanged:
        case MediationEvent::RewardedStarted:
        case MediationEvent::RewardedEnded:
            break;
        case MediationEvent::InterstitialOpened:
            engine::Log::Info("AdSystem: mediation network interstitial opened");
            services.LogEvent("showad_interstitial", "place", interstitialPlace);
            interstitialAdOpen = true;
            // Reset only after the place has been logged, so that an opening without a new request
            // is logged as "unknown" and not under the previous place.
            interstitialPlace = kUnknownPlace;
            break;
        case MediationEvent::InterstitialClosed:
            engine::Log::Info("AdSystem: mediation network interstitial closed");
            // The next interstitial is asked for at every close, to give it time to load before
            // the next break. The flag guards only the countdown: a second close event in a row
            // loads again but does not push the countdown back.
            if (mediation_) mediation_->LoadInterstitial();
            if (interstitialAdOpen) {
                interstitialAdOpen = false;
                StartInterstitialCooldown();
            }
            break;
        case MediationEvent::InterstitialLoadFailed:
        case MediationEvent::InterstitialShowFailed:
            engine::Log::Info("AdSystem: mediation network interstitial failed");
            // Unlike a close, a failure asks for no new load here; it only starts the countdown.
            StartInterstitialCooldown();
            break;
        case MediationEvent::InterstitialReady:
        case MediationEvent::InterstitialShowSucceeded:
            break;
        case MediationEvent::BannerLoaded:
            engine::Log::Info("AdSystem: mediation network banner loaded");
            bannerFailedToLoad = false;
            bannerLoaded = true;
            // As with the kids' banner, one that finishes loading while the game wants none is
            // hidden but stays marked as loaded.
            if (!bannerVisible && mediation_) mediation_->HideBanner();
            break;
        case MediationEvent::BannerLoadFailed:
            engine::Log::Info("AdSystem: mediation network banner failed to load");
            bannerLoaded = false;
            bannerFailedToLoad = true;
            break;
    }
}

}  // namespace game
