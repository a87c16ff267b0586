/*
 * Converts the device's safe area from pixels into screen fractions and applies them as a
 * rectangle's anchors. It happens once in Awake, so a later change of screen size is not followed.
 */
#include "game/core/SafeArea.h"

#include "engine/Application.h"
#include "engine/Log.h"

namespace game {

SafeArea::Anchors SafeArea::AnchorsFor(const engine::Rect& area, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {{0, 0}, {1, 1}};
    const float w = float(screenWidth), h = float(screenHeight);
    return {{area.x / w, area.y / h}, {area.width / w, area.height / h}};
}

void SafeArea::Awake() {
    rectTransform = GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* rect = rectTransform.Get();
    // Without a rectangle the anchors keep their initial values and nothing is fitted.
    if (!rect) {
        engine::Log::Warning("SafeArea: '{}' has no UI rectangle to fit", GetObject().name);
        return;
    }
    const engine::Application& app = GetApp();
    safeArea = app.SafeArea();
    const Anchors anchors = AnchorsFor(safeArea, app.screenWidth, app.screenHeight);
    minAnchor = anchors.min;
    maxAnchor = anchors.max;
    rect->anchorMin = minAnchor;
    rect->anchorMax = maxAnchor;
}

}  // namespace game
