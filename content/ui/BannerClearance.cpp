/*
 * Sets the rectangle's vertical offset afresh on each update, to the banner's height while the
 * services report it visible and otherwise to zero, also when there are no services.
 */
#include "content/ui/BannerClearance.h"

#include "engine/ui/RectTransform.h"
#include "game/services/GameInterface.h"
#include "platform/ads/AdBannerSlot.h"

namespace content {

void BannerClearance::Update() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    const auto* services = game::GameInterface::Instance();
    rect->anchoredPosition.y = services && services->IsBannerVisible() ? platform::ads::AdBannerSlot::kHeight : 0;
}

}  // namespace content
