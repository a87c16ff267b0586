/*
 * Compares the banner state with the canvas every frame and switches the canvas only on a
 * difference; without a GameInterface the bar counts as hidden.
 */
#include "game/services/BlackBarHider.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/services/GameInterface.h"

namespace game {

void BlackBarHider::Update() {
    auto* canvas = GetComponent<engine::ui::Canvas>();
    if (!canvas) return;
    auto* facade = GameInterface::Instance();
    bool visible = facade && facade->IsBannerVisible();
    if (canvas->IsEnabled() != visible) canvas->SetEnabled(visible);
}

}  // namespace game
