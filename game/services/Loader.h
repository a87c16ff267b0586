// Loader: the first scene's conductor. It picks the graphics quality from the
// machine's memory, tints the splash background, asks a grown-up for privacy
// consent once per installation (when the settings ask for it), then loads the
// salon in the background behind a filling progress bar. Its canvas survives
// the change of scene and destroys itself once the salon is there.
//
// The logo animation calls EndOfLogo at its end; the consent popup's toggle,
// link and play button call OnTogglePrivacy, OnLinkClicked and OnPlayClicked.
// Turning the toggle on goes through the grown-up gate: consent is a grown-up's
// decision.
#pragma once

#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneLoader.h"
#include "engine/SceneObject.h"
#include "game/services/ConfigAsset.h"

namespace game {

class Loader : public engine::Component {
public:
    static constexpr const char* kPrivacyAccepted = "zumora_privacyaccepted";
    // Up to this much memory a machine runs at the low quality level.
    static constexpr int kLowMemoryMB = 2536;

    engine::Handle<engine::SceneObject> refPopups;
    engine::Handle<engine::SceneObject> refPlayButton;
    engine::Handle<engine::SceneObject> refToggle;
    engine::Handle<engine::SceneObject> refBackground;
    engine::Handle<engine::SceneObject> refFill;
    engine::Handle<engine::SceneObject> refFillSlider;
    std::shared_ptr<engine::SceneLoadOperation> loadOperation;

    void Awake() override;
    void Start() override;
    void Update() override;

    void EndOfLogo();
    void OnTogglePrivacy();
    void OnLinkClicked();
    void OnPlayClicked();

    // The fill of the progress bar, 0..1.
    float Fill() const;
    // The consent popup is up (asked for, whether or not its animation has finished).
    bool PrivacyPopupShown() const;

private:
    // The facade's settings, or the loader's own copy when there is no facade.
    const ConfigAsset& Settings();
    void StartLoad();
    void ShowProgress();
    void SetPrivacyPopup(bool shown);

    // A grown-up answered the gate for the toggle being on now.
    bool grownUpAgreed_ = false;
    std::optional<ConfigAsset> ownSettings_;
};

}  // namespace game
