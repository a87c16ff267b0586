/*
 * Spreads the children evenly over the scroll bar's range and eases their scales by whether their
 * step holds its value. When no bar is found, scroll_pos keeps its last value and the rest runs
 * from that.
 */
#include "game/core/swipeMenu.h"

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace game {

void swipeMenu::Update() {
    engine::Transform& self = GetTransform();
    const int n = self.ChildCount();
    // One entry (or none) leaves no distance between entries: nothing is centred.
    const bool hasSteps = n > 1;
    const float step = hasSteps ? 1.0f / float(n - 1) : 0.0f;
    pos.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pos[i] = float(i) * step;

    const engine::SceneObject* bar = scrollbar.Get();
    if (const auto* scroll = bar ? bar->GetComponent<engine::ui::Scrollbar>() : nullptr) {
        scroll_pos = scroll->Value();
    } else if (!warned_) {
        engine::Log::Warning("swipeMenu: '{}' has no scroll bar; the carousel stays at {}", GetObject().name,
                             scroll_pos);
        warned_ = true;
    }

    for (int i = 0; i < n; ++i) {
        engine::Transform& child = *self.GetChild(i);
        // With five children step is 0.25, so the third is centred between 0.375 and 0.625. Both
        // bounds are strict: at exactly 0.375 neither neighbour is centred.
        const bool centred = hasSteps && pos[i] - step / 2 < scroll_pos && scroll_pos < pos[i] + step / 2;
        const float target = centred ? 1.2f : 1.0f;
        // The share of the remaining gap closed per frame: growth from 1 begins with 1.02,
        // shrinking from 1.2 with 1.1.
        const float share = centred ? 0.1f : 0.5f;
        const engine::Vector3 s = child.LocalScale();
        child.SetLocalScale({engine::Mathf::Lerp(s.x, target, share), engine::Mathf::Lerp(s.y, target, share), 0});
        if (auto* entry = child.GetObject().GetComponent<CarouselEntry>()) entry->ShowButtons(centred);
    }
}

}  // namespace game
