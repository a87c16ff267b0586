// AdCard: the full-screen card our stand-in networks show in place of an ad: a
// house ad of one of the salon's own tools or menus over a dark backdrop that
// takes every tap, so nothing of the game is pressed through it. The close
// button appears after `closeAfterSeconds`; a rewarded card counts down
// `rewardAfterSeconds` on the scene clock and then pays. A safe-video card
// shows its close button only once it has paid (that network lets nobody skip).
//
// The card never reports anything itself: its network polls IsClosed,
// RewardEarned and BrokeOff each frame, then destroys it. Closing only hides it,
// so the network still reads how it ended.
//
// Objects, for headless scripts (`tap @AdCard/Close`):
//   AdCard                  the root canvas (the card is open while it is active)
//   AdCard/Close            the close button (active once it may be pressed)
//   AdCard/Panel/Headline   the house ad's text
//   AdCard/Panel/Countdown  "Reward in N" on a rewarded card
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "platform/ads/AdNetworkSettings.h"

namespace platform::ads {

enum class AdKind { Interstitial, Rewarded };

class AdCard : public engine::Component {
public:
    static constexpr const char* kRootName = "AdCard";
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 32000;

    struct Options {
        AdKind kind = AdKind::Interstitial;
        std::string network;  // shown small on the card, so a tester sees who filled it
        float closeAfterSeconds = 3;
        float rewardAfterSeconds = 5;
        bool closeOnlyAfterReward = false;
        bool breaksOff = false;  // the card fails half-way to its close button
    };

    // Builds and shows a card; the caller keeps a Handle to it.
    static AdCard& Open(engine::Scene& scene, const Options& options);
    // Whether a card is on screen in this scene (only one may be).
    static bool IsAnyOpen(const engine::Scene& scene);

    // Closes it as its button does (only once the button has appeared).
    void Close();

    bool IsClosed() const { return closed_; }
    bool RewardEarned() const { return rewardEarned_; }
    bool BrokeOff() const { return brokeOff_; }
    bool CloseButtonShown() const;
    float SecondsShown() const { return elapsed_; }
    const Options& GetOptions() const { return options_; }

    void Update() override;

private:
    void Build();

    Options options_;
    float elapsed_ = 0;
    bool closed_ = false;
    bool rewardEarned_ = false;
    bool brokeOff_ = false;
    engine::Handle<engine::SceneObject> close_;
    engine::Handle<engine::SceneObject> countdown_;
};

}  // namespace platform::ads
