/*
 * Control passes from EndOfLogo to StartLoad, either directly or by way of the consent popup and
 * OnPlayClicked. From then on loadOperation is the state that matters: while it is set, Update
 * runs ShowProgress every frame, and once the operation is done ShowProgress clears it and
 * destroys the canvas. Awake has to mark that canvas as kept first, or the load would take the
 * progress bar and this component away with the old scene.
 */
#include "game/services/Loader.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/QualitySettings.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/services/BackendSystem.h"
#include "game/services/GameInterface.h"
#include "game/services/GrownUpGate.h"

namespace game {

namespace {

// Where the fill starts to fade out, and over how much of the bar it fades.
constexpr float kFadeFrom = 0.85f;
constexpr float kFadeSpan = 0.15f;
// The popups' animator parameter that shows the consent popup.
constexpr const char* kPrivacyShown = "privacy";

// Null for an unset or expired handle as well as for an object without a Toggle, so callers need a
// single check.
engine::ui::Toggle* ToggleOf(const engine::Handle<engine::SceneObject>& object) {
    return object ? object->GetComponent<engine::ui::Toggle>() : nullptr;
}

}  // namespace

// The facade is looked up on every call, so it takes over from the loader's own copy if it appears
// later.
const ConfigAsset& Loader::Settings() {
    if (auto* facade = GameInterface::Instance()) return facade->config;
    // A loader without the service layer still finds the salon; the settings
    // are read once.
    if (!ownSettings_) {
        engine::Log::Warning("Loader: no GameInterface in the scene; reading the settings myself");
        ownSettings_ = ConfigAsset::Load(GetApp().GetResources());
    }
    return *ownSettings_;
}

// The kept object is the parent canvas, or the loader's own object when it has no parent.
// ShowProgress makes the same choice when it destroys it; change both together.
void Loader::Awake() {
    engine::SceneObject& canvas = GetTransform().Parent() ? GetTransform().Parent()->GetObject() : GetObject();
    engine::SceneLoader::Of(GetScene()).KeepAcrossLoads(canvas);
}

void Loader::Start() {
    auto& quality = engine::QualitySettings::Of(GetScene());
    // The limit itself counts as low: 2536 gives level 1, 2537 gives level 2.
    if (quality.systemMemoryMB <= kLowMemoryMB) {
        engine::Log::Info("Low Resolution Mode");
        engine::Log::Info("(RAM<=2536)");
        quality.SetQualityLevel(1, true);
    } else {
        engine::Log::Info("Full Resolution Mode");
        quality.SetQualityLevel(2, true);
    }

    const ConfigAsset& config = Settings();
    // Only red, green and blue come from the settings. Alpha is set to 0, so the background starts
    // out fully transparent.
    if (auto* image = refBackground ? refBackground->GetComponent<engine::ui::Image>() : nullptr)
        image->color = {config.backgroundColor.r, config.backgroundColor.g, config.backgroundColor.b, 0};

    // Only a screen wider than it is high changes the scaler; square and portrait screens keep the
    // value set on the popups.
    const engine::Application& app = GetApp();
    if (app.screenWidth > app.screenHeight)
        if (auto* scaler = refPopups ? refPopups->GetComponent<engine::ui::CanvasScaler>() : nullptr)
            scaler->matchWidthOrHeight = 1;

    if (auto* toggle = ToggleOf(refToggle)) {
        // The toggle stores this callback, so it captures a handle that can be tested instead of a
        // bare this, which could dangle.
        engine::Handle<Loader> self(this);
        toggle->onValueChanged.push_back([self](bool) {
            if (self) self->OnTogglePrivacy();
        });
    }
}

void Loader::EndOfLogo() {
    const ConfigAsset& config = Settings();
    // A missing preference reads as 0, which means not yet accepted. OnPlayClicked stores 1, so
    // later starts skip the popup.
    if (config.usePrivacyPopup && GetApp().Prefs().GetInt(kPrivacyAccepted, 0) == 0) {
        if (auto* backend = BackendSystem::Instance()) {
            backend->AnalyticsSetScreen("privacy_popup");
            backend->AnalyticsLogEvent("privacy_shown");
        }
        SetPrivacyPopup(true);
        return;
    }
    StartLoad();
}

// Runs twice for one consent. The first tap finds grownUpAgreed_ false, puts the toggle back and
// asks the gate; the answer sets the flag and turns the toggle on, which brings control back here
// with the flag set, and the play button appears. Turning the toggle off clears the flag, so the
// next attempt asks again.
void Loader::OnTogglePrivacy() {
    auto* toggle = ToggleOf(refToggle);
    bool on = toggle && toggle->IsOn();
    if (!on) {
        grownUpAgreed_ = false;
    } else if (!grownUpAgreed_) {
        if (auto* gate = GrownUpGate::Find(GetScene())) {
            // The tap only asks: the toggle turns on once a grown-up answered.
            toggle->SetIsOnWithoutNotify(false);
            on = false;
            engine::Handle<Loader> self(this);
            gate->Ask([self] {
                if (!self) return;
                // Must be set before SetIsOn: the change handler runs this method again and would
                // otherwise put the question a second time.
                self->grownUpAgreed_ = true;
                if (auto* t = ToggleOf(self->refToggle)) t->SetIsOn(true);
            });
        } else {
            engine::Log::Warning("Loader: no grown-up gate in the scene; consent is taken from the toggle alone");
        }
    }
    if (refPlayButton) refPlayButton->SetActive(on);
}

void Loader::OnLinkClicked() {
    if (auto* facade = GameInterface::Instance()) facade->OpenPrivacy();
}

void Loader::OnPlayClicked() {
    engine::Preferences& prefs = GetApp().Prefs();
    // Consent is saved before the load begins, so quitting during loading does not bring the popup
    // back.
    prefs.SetInt(kPrivacyAccepted, 1);
    prefs.Save();
    SetPrivacyPopup(false);
    StartLoad();
}

void Loader::StartLoad() {
    // A second call while a load is running does nothing, so a repeated click on play cannot start
    // the scene twice.
    if (loadOperation) return;
    loadOperation = engine::SceneLoader::Of(GetScene()).LoadSceneAsync(Settings().sceneToLoad);
    if (auto* facade = GameInterface::Instance()) facade->FirstSceneLoaded();
}

void Loader::SetPrivacyPopup(bool shown) {
    if (auto* animator = refPopups ? refPopups->GetComponent<engine::Animator>() : nullptr)
        animator->SetBool(kPrivacyShown, shown);
}

bool Loader::PrivacyPopupShown() const {
    auto* animator = refPopups ? refPopups->GetComponent<engine::Animator>() : nullptr;
    return animator && animator->GetBool(kPrivacyShown);
}

float Loader::Fill() const {
    auto* image = refFill ? refFill->GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->FillAmount() : 0;
}

void Loader::Update() {
    if (loadOperation) ShowProgress();
}

// The bar keeps no value of its own: each frame reads the fill back from the image, moves it and
// writes it again.
void Loader::ShowProgress() {
    auto* fill = refFill ? refFill->GetComponent<engine::ui::Image>() : nullptr;
    if (refFill && refFill->transform.Parent()) refFill->transform.Parent()->GetObject().SetActive(true);

    if (loadOperation->isDone) {
        if (fill) fill->SetFillAmount(1);
        // Clearing the operation stops Update from coming back here while the canvas is being
        // destroyed.
        loadOperation.reset();
        engine::Transform* canvas = GetTransform().Parent();
        GetScene().Destroy(canvas ? canvas->GetObject() : GetObject());
        return;
    }

    // Rescaled so that p reaches 1 when progress reaches kLoadedProgress.
    float p = loadOperation->progress / engine::SceneLoader::kLoadedProgress;
    float f = Fill();
    float dt = GetScene().time.deltaTime;
    // Behind the real progress the bar hurries to just past it; level or ahead, it creeps towards
    // a point between 0.75 and 1, so it keeps moving when loading stalls. With p 0.5, f 0.3 and dt
    // 0.02 the target is 0.55 and the rate 0.08, giving 0.32. With f at 0.6 the target is 0.875
    // and the rate 0.02, giving 0.6055.
    float target = f < p ? p + 0.05f : p * 0.25f + 0.75f;
    float rate = f < p ? 4 * dt : dt;
    // The clamp is needed because the target can be 1.05 and a long frame can push the rate above
    // 1.
    f = std::clamp(f + (target - f) * rate, 0.0f, 1.0f);
    if (fill) fill->SetFillAmount(f);
    auto* slider = refFillSlider ? refFillSlider->GetComponent<engine::ui::Slider>() : nullptr;
    if (slider) slider->SetValue(f);

    // Alpha runs from 1 at a fill of 0.85 down to 0 at a full bar; a fill of 0.94 gives 0.06 /
    // 0.15 = 0.4.
    if (f > kFadeFrom && refFillSlider) {
        std::vector<engine::ui::Image*> images;
        refFillSlider->GetComponentsInChildren<engine::ui::Image>(images);
        for (auto* image : images) image->color.a = (1 - f) / kFadeSpan;
    }
}

}  // namespace game
