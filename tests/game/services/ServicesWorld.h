// ServicesWorld: a test scene with the service layer built as the game builds
// it (facade, offline backend, stand-in ads, reminder), stepped into its first
// frames so that every part has started.
#pragma once

#include "content/services/GrownUpGatePanel.h"
#include "content/services/ServicesObject.h"
#include "game/services/AdSystem.h"
#include "game/services/BackendSystem.h"
#include "game/services/GameInterface.h"
#include "support/TestScene.h"

namespace servicestest {

struct ServicesWorld {
    testsupport::TestScene t;
    game::GameInterface* facade = nullptr;
    game::AdSystem* ads = nullptr;

    explicit ServicesWorld(bool withGate = true) {
        t.app.screenWidth = 1280;
        t.app.screenHeight = 720;
        if (withGate) content::BuildGrownUpGate(t.scene);
        content::BuildServices(t.scene);
        facade = game::GameInterface::Instance();
        ads = game::AdSystem::Instance();
        t.Step(2);
    }

    // The place of the last interstitial asked for since the previous call; "" for none.
    std::string TakeInterstitialPlace() {
        std::string place = ads->interstitialPlace == game::AdSystem::kUnknownPlace ? "" : ads->interstitialPlace;
        ads->interstitialPlace = game::AdSystem::kUnknownPlace;
        return place;
    }
    bool Logged(std::string_view text) const { return t.log.Contains(text); }
};

}  // namespace servicestest
