/*
 * Creates the object that holds the game's services and fills in their settings from two sources:
 * the facade's config asset and the options the front end set on the scene. The facade must be
 * added first, because its config feeds both wiring steps. The ad system is given callbacks
 * instead of links to the other services; those that need the backend or the game manager look it
 * up at each call and cope with its absence.
 */
#include "content/services/ServicesObject.h"

#include "content/services/ServiceOptions.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "game/core/CalmMode.h"
#include "game/core/GameManager.h"
#include "game/services/AdSystem.h"
#include "game/services/BackendSystem.h"
#include "game/services/GameInterface.h"
#include "game/services/Loader.h"
#include "game/services/MobileNotificationManager.h"
#include "platform/ads/AdNetworkSettings.h"

namespace content {

// Options that are missing are created and stored, not returned as a temporary, so whatever is
// written through this reference is seen by later calls for the same scene.
ServiceOptions& ServiceOptions::Of(engine::Scene& scene) {
    if (auto* found = scene.GetSystem<ServiceOptions>()) return *found;
    return scene.AddSystem<ServiceOptions>();
}

namespace {

void WireBackend(engine::Scene& scene, const game::ConfigAsset& config, game::BackendSystem& backend) {
    const ServiceOptions& options = ServiceOptions::Of(scene);
    backend.settings.buildForAmazon = config.buildForAmazon;
    backend.settings.backend = options.backend;
    // A folder given by the front end wins; the application's own is used only when that one is
    // empty.
    if (backend.settings.backend.dataFolder.empty()) backend.settings.backend.dataFolder = scene.GetApp().DataFolder();
    backend.settings.launchLink = options.launchLink;
}

// Copies the asset's values over the defaults in the ad settings. An empty key or a zero placement
// means "not set" and leaves the default standing, while the timeouts and flags are copied
// whatever they hold.
void WireAds(engine::Scene& scene, const game::ConfigAsset& config, game::AdSystem& ads) {
    const ServiceOptions& options = ServiceOptions::Of(scene);
    game::AdSettings& s = ads.settings;
    s.disableAds = config.disableAds;
    // The player's choice stays apart from the asset's disableAds, so the ad system can tell the
    // two apart.
    s.noAds = options.noAds;
    s.buildForAmazon = config.buildForAmazon;
    // The asset's keys and placements when it has them; else the stand-ins' own.
    if (!config.mediationAppKey_Android.empty()) s.mediationAppKey_Android = config.mediationAppKey_Android;
    if (!config.mediationAppKey_Amazon.empty()) s.mediationAppKey_Amazon = config.mediationAppKey_Amazon;
    if (config.safeVideoInterstitialID_Android != 0)
        s.safeVideoInterstitialID_Android = config.safeVideoInterstitialID_Android;
    if (config.safeVideoRewardedID_Android != 0) s.safeVideoRewardedID_Android = config.safeVideoRewardedID_Android;
    s.rewardedAdTimeoutInSeconds = config.rewardedAdTimeoutInSeconds;
    s.bannerLoadRetryCooldownInSeconds = config.bannerLoadRetryCooldownInSeconds;
    s.startWithBannerVisible = config.startWithBannerVisible;

    // Looking the backend up on each call means the ads hold no pointer to it; with no backend the
    // caller's fallback comes back unchanged.
    ads.services.getConfigInt = [](std::string_view key, int fallback) {
        auto* backend = game::BackendSystem::Instance();
        return backend ? backend->GetConfigValueInt(key, fallback) : fallback;
    };
    ads.services.isLoading = [] {
        auto* manager = game::GameManager::Instance();
        return manager && manager->isLoading;
    };
    // Captures the application and not the scene, because the services live on after this scene is
    // unloaded.
    ads.services.isCalm = [app = &scene.GetApp()] { return game::CalmMode::IsOn(*app); };
    ads.services.logEvent = [](std::string_view event, std::string_view parameter, std::string_view value) {
        if (auto* backend = game::BackendSystem::Instance()) backend->AnalyticsLogEvent(event, parameter, value);
    };

    // Options are applied in the order given, on top of the settings loaded from resources. One
    // that is rejected is logged with its reason, and the loop goes on to the next.
    auto standIns = platform::ads::LoadAdStandInSettings(scene.GetApp().GetResources());
    for (const std::string& option : options.adNetworkOptions) {
        std::string whyNot;
        if (!platform::ads::ApplyAdNetworkOption(standIns, option, whyNot))
            engine::Log::Warning("Ads: ignoring the network option '{}': {}", option, whyNot);
    }
    ads.standIns = standIns;
    // Looked up once, in the scene that builds the services; a Loader that appears later does not
    // change the flag.
    ads.startupLoaderPresent = scene.FindObjectOfType<game::Loader>() != nullptr;
}

}  // namespace

void BuildServices(engine::Scene& scene) {
    if (game::GameInterface::Instance()) return;
    auto& services = scene.CreateObject(kServicesObject);
    // The facade wakes first: it reads the settings the others are given.
    auto& facade = services.AddComponent<game::GameInterface>();
    // The replacement logs the last argument and reports success, so callers carry on as if the
    // page had opened. It needs a list that is not empty, since it calls back() on it.
    if (!ServiceOptions::Of(scene).openWebPages)
        facade.webOpener = platform::web::WebOpener([](const std::vector<std::string>& argv) {
            engine::Log::Info("Headless: a grown-up would now see {}", argv.back());
            return true;
        });
    // The settings are written after AddComponent returns, so a component must not count on them
    // while it is being added.
    WireBackend(scene, facade.config, services.AddComponent<game::BackendSystem>());
    WireAds(scene, facade.config, services.AddComponent<game::AdSystem>());
    services.AddComponent<game::MobileNotificationManager>();
}

}  // namespace content
