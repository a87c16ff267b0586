// The settings panel over the main menu: sound on and off, calm mode on and off,
// forgetting every customer's last style (only after the grown-up gate), and closing.
#include "content/TextureAssets.h"
#include "content/salon/SalonScreens.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/ui/Image.h"
#include "game/core/CharacterSelectorUI.h"

namespace content {

namespace {

const engine::Color kShade{0.15f, 0.08f, 0.15f, 0.55f};
const engine::Color kSoundTint{0.40f, 0.80f, 0.95f, 1};
const engine::Color kCalmTint{0.86f, 0.80f, 0.98f, 1};
constexpr float kButtonSize = 170;
// This is the distance between the positions of neighbouring buttons, not the empty space between
// them: 200 minus the 170 of a button leaves 30 free.
constexpr float kButtonGap = 200;

}  // namespace

// Builds the whole panel once, leaves it hidden, and stores in the manager what it needs later:
// both sprite pairs, the two icon objects and the panel itself.
void BuildSettings(engine::Scene& scene, game::GameManager& manager) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    const engine::SpriteRef round = LoadSprite(resources, "ui/button_round");
    engine::SceneObject& settings = RootCanvas(scene, "SettingsUI", kSettingsOrder);
    auto& shade = Place(settings, "Shade", {0.5f, 0.5f}, {}, {}).GetObject();
    // The shade is placed with no size of its own, so without this stretch it would cover nothing.
    shade.GetComponent<engine::ui::RectTransform>()->StretchToParent();
    shade.AddComponent<engine::ui::Image>().color = kShade;

    auto& card = Place(settings, "Panel", {0.5f, 0.5f}, {}, {620, 380}).GetObject();
    auto& cardImage = card.AddComponent<engine::ui::Image>();
    cardImage.sprite = LoadSprite(resources, "ui/button_pill");
    cardImage.color = kUiCard;

    manager.soundOn = LoadSprite(resources, "ui/sound_on");
    manager.soundOff = LoadSprite(resources, "ui/sound_off");
    auto& sound = IconButton(card, "Sound", {0.5f, 0.5f}, {-kButtonGap, 0}, {kButtonSize, kButtonSize}, round,
                             kSoundTint, manager.soundOn);
    OnClick(sound, [](game::GameManager& m) { m.ToggleSounds(); });
    // The manager gets the child that shows the picture, not the button with its round background.
    // Find's result is used unchecked, so IconButton must make a child named "Icon"; the calm
    // button below relies on the same name.
    manager.soundButton = &sound.GetObject().transform.Find("Icon")->GetObject();

    manager.calmOn = LoadSprite(resources, "ui/calm_on");
    manager.calmOff = LoadSprite(resources, "ui/calm_off");
    // The first icon follows the mode in force while the panel is being built, so a calm mode that
    // is already on shows at once.
    auto& calm = IconButton(card, "Calm", {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize}, round, kCalmTint,
                            manager.CalmModeOn() ? manager.calmOn : manager.calmOff);
    OnClick(calm, [](game::GameManager& m) { m.ToggleCalmMode(); });
    manager.calmButton = &calm.GetObject().transform.Find("Icon")->GetObject();

    // Forgetting every customer's work cannot happen by a child's stray tap.
    auto& reset = IconButton(card, "ResetAll", {0.5f, 0.5f}, {kButtonGap, 0}, {kButtonSize, kButtonSize}, round,
                             kResetTint, LoadSprite(resources, "ui/reset"));
    // The manager and the selector are looked up when the gate's answer arrives, not captured
    // here, because either may be absent by then. The outer callback holds the scene by reference,
    // so it must not outlive that scene.
    reset.onClick.push_back([&scene] {
        AskGrownUpThen(scene, [] {
            auto* m = game::GameManager::Instance();
            auto* selector = m && m->characterSelectorUI
                                 ? m->characterSelectorUI->GetComponent<game::CharacterSelectorUI>()
                                 : nullptr;
            // The lookup gives null when there is no manager, so a selector that was found also
            // proves that m is set for the call on it below.
            if (!selector) return;
            selector->ResetAllCharacters();
            m->SetLastSavedThumnail();
        });
    });

    auto& close =
        IconButton(card, "Close", {1, 1}, {-80, -60}, {90, 90}, round, kUiPink, LoadSprite(resources, "ui/close"));
    OnClick(close, [](game::GameManager& m) { m.CloseSettingsUI(); });

    // The manager takes the panel before it is hidden; it needs this link because CloseSettingsUI
    // gets no panel from the close button.
    manager.settingsUI = settings;
    settings.SetActive(false);
}

}  // namespace content
