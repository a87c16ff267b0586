// The salon's screens, built into the scene and wired into the game manager:
// the main menu with its settings panel, the customer selector, the editing
// screen, the photo screen, the gallery and the loading overlay. The main menu
// shows first; the play flow switches the others on and off.
// Every control has a stable path for headless scripts; the README lists them.
#pragma once

#include <functional>

#include "engine/Color.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace content {

// Canvas sorting orders: later screens cover earlier ones.
inline constexpr int kEditingScreenOrder = 10;
inline constexpr int kSelectorOrder = 20;
inline constexpr int kGalleryOrder = 25;
inline constexpr int kMainMenuOrder = 30;
inline constexpr int kSettingsOrder = 40;
inline constexpr int kPhotoScreenOrder = 50;
inline constexpr int kLoadingOrder = 800;

// The face of the controls that forget a customer's work (behind the grown-up gate).
inline constexpr engine::Color kResetTint{1.0f, 0.93f, 0.72f, 1};

// The tool bar's area on the editing screen: stretched along the bottom.
inline constexpr const char* kToolBarPath = "GameCanvas/ToolBar";
inline constexpr float kToolBarHeight = 150;

void BuildScreens(engine::Scene& scene, game::GameManager& manager);

// A click on `button` runs `action` on the game manager, if there is one then.
template <class F>
void OnClick(engine::ui::Button& button, F action) {
    button.onClick.push_back([action] {
        if (auto* manager = game::GameManager::Instance()) action(*manager);
    });
}

// Runs `action` once a grown-up has answered the gate; without a gate it does not run.
void AskGrownUpThen(engine::Scene& scene, std::function<void()> action);

// What each screen's builder makes (one file each).
void BuildMainMenu(engine::Scene& scene, game::GameManager& manager);
void BuildSettings(engine::Scene& scene, game::GameManager& manager);
void BuildSelector(engine::Scene& scene, game::GameManager& manager);
void BuildEditingScreen(engine::Scene& scene, game::GameManager& manager);
void BuildPhotoScreen(engine::Scene& scene, game::GameManager& manager);
void BuildGallery(engine::Scene& scene, game::GameManager& manager);
void BuildLoadingOverlay(engine::Scene& scene, game::GameManager& manager);

}  // namespace content
