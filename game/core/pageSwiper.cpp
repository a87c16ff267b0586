/*
 * Places the panel relative to a stored rest position during a drag, and on release moves that
 * rest by a page or returns to it. Start has to read the rest from the rectangle first, because
 * both handlers work from panelLocation and not from where the panel is.
 */
#include "game/core/pageSwiper.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool pageSwiper::MovePanel(engine::Vector2 position) {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) {
        if (!warned_) engine::Log::Warning("pageSwiper: '{}' has no UI rectangle to swipe", GetObject().name);
        warned_ = true;
        return false;
    }
    rect->anchoredPosition = position;
    return true;
}

float pageSwiper::UnitsPerPixel() const {
    const auto* rect = GetComponent<engine::ui::RectTransform>();
    const float scale = rect ? rect->ParentLayout().scale.x : 1.0f;
    // A scale near zero would make the quotient explode, so it counts as 1. At scale 2, a drag of
    // 100 pixels moves 50 units.
    return std::abs(scale) > 1e-6f ? 1.0f / scale : 1.0f;
}

void pageSwiper::Start() {
    if (const auto* rect = GetComponent<engine::ui::RectTransform>())
        panelLocation = engine::Vector3(rect->anchoredPosition);
}

void pageSwiper::OnDrag(engine::ui::PointerEvent& event) {
    const engine::Vector2 difference = event.pressPosition - event.position;
    engine::Log::Info("({:.1f}, {:.1f})", difference.x, difference.y);
    MovePanel({panelLocation.x - difference.x * UnitsPerPixel(), panelLocation.y});
}

void pageSwiper::OnEndDrag(engine::ui::PointerEvent& event) {
    const int screenWidth = GetApp().screenWidth;
    if (screenWidth <= 0) return;
    // Pressing at 800 and releasing at 500 on a 1000-pixel screen gives 0.3, so the rest moves one
    // page towards negative x.
    const float percentage = (event.pressPosition.x - event.position.x) / float(screenWidth);
    if (std::abs(percentage) >= percentTreshold) {
        const float page = float(screenWidth) * UnitsPerPixel();
        panelLocation.x += percentage > 0 ? -page : page;
    }
    MovePanel({panelLocation.x, panelLocation.y});
}

}  // namespace game
