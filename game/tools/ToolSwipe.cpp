/*
 * Turns the scroll view's position into a page, puts the tool away when the page changes, and
 * glides the bar to rest on a page. Update reads position and velocity from the view each frame,
 * and GlideToward writes the position back. A press records the page it began on, and a fast
 * release moves swipeTarget from there. The indicators and the customer's idle animation are
 * handled first, so they also run for a bar with a single page.
 */
#include "game/tools/ToolSwipe.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/tools/ToolPointer.h"
#include "game/tools/toolSelector.h"

namespace game {

namespace {

// Share of the remaining way the bar glides per second.
constexpr float kGlideRate = 10;
// Whole seconds between two idle animations.
constexpr int kIdleMin = 5, kIdleMax = 6;

}  // namespace

int ToolSwipe::PageCount() const {
    int pages = 0;
    for (const engine::Transform* child : GetTransform().Children())
        if (child->GetObject().ActiveSelf()) ++pages;
    return pages;
}

void ToolSwipe::PutToolAway() const {
    const engine::SceneObject* root = toolSelectorScript.Get();
    if (auto* selector = root ? root->GetComponent<toolSelector>() : nullptr) selector->DeselectTool();
}

void ToolSwipe::ShowIndicators() const {
    for (std::size_t i = 0; i < indicatorIcons.size(); ++i)
        if (const engine::SceneObject* icon = indicatorIcons[i].Get())
            if (auto* image = icon->GetComponent<engine::ui::Image>())
                image->color = static_cast<int>(i) == currentPage ? indicatorIconColor : engine::Color::White();
}

void ToolSwipe::Idle(bool pointerHeld) {
    const engine::SceneObject* skeleton = characterSpine.Get();
    CharacterScript* customer = skeleton ? skeleton->GetComponentInParent<CharacterScript>() : nullptr;
    if (!customer) return;
    idleTimer -= GetTime().deltaTime;
    if (idleTimer > 0) return;
    // The eyes are released as soon as the timer runs out, even while the pointer is held. The
    // timer then stays at or below zero, so the animation plays in the first frame without a hold.
    customer->stopEyeMovement = false;
    // While the pointer is held the customer is being worked on: try again next frame.
    if (pointerHeld) return;
    customer->IdleAnim();
    // The upper bound of the whole-number range is exclusive, hence the + 1: the result is 5 or 6.
    idleTimer = static_cast<float>(GetRandom().Range(kIdleMin, kIdleMax + 1));
}

void ToolSwipe::GlideToward(float target) {
    auto* view = scrollRect ? scrollRect->GetComponent<engine::ui::ScrollRect>() : nullptr;
    if (!view) return;
    // A frame of 0.02 s gives a share of 0.2, so a bar at 0.4 heading for 0.5 moves to 0.42. The
    // clamp keeps frames longer than 0.1 s from overshooting.
    const float share = std::clamp(kGlideRate * GetTime().deltaTime, 0.0f, 1.0f);
    scroll_pos = std::clamp(scroll_pos + (target - scroll_pos) * share, 0.0f, 1.0f);
    view->SetHorizontalNormalizedPosition(scroll_pos);
}

void ToolSwipe::Swipe(int pages) {
    if (const GameManager* manager = GameManager::Instance())
        if (auto* shared = manager->GetComponent<engine::AudioSource>(); shared && manager->slideScreenSound)
            shared->PlayOneShot(manager->slideScreenSound);
    swiped = true;
    engine::Log::Info("{}", pages > 0 ? "SWIPE LEFT" : "SWIPE RIGHT");
    // Needs a filled pos, which Update ensures before calling. On the last of four pages, 3 + 1 is
    // clamped back to 3.
    swipeTarget = std::clamp(swipeTarget + pages, 0, static_cast<int>(pos.size()) - 1);
    engine::Log::Info("swipeTarget:{} {}", swipeTarget, pos[static_cast<std::size_t>(swipeTarget)]);
}

void ToolSwipe::Update() {
    ShowIndicators();
    const engine::Input& input = GetApp().input;
    Idle(Pointer::Held(input));
    auto* view = scrollRect ? scrollRect->GetComponent<engine::ui::ScrollRect>() : nullptr;
    if (!view) return;
    velocity = view->velocity.x;
    const int n = PageCount();
    // With one page the step below would divide by zero.
    if (n < 2) return;
    const float step = 1.0f / static_cast<float>(n - 1);
    pos.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pos[static_cast<std::size_t>(i)] = step * static_cast<float>(i);
    scroll_pos = std::clamp(view->HorizontalNormalizedPosition(), 0.0f, 1.0f);
    // With five pages the step is 0.25, and a position of 0.6 gives 2.4, so page 2.
    currentPage = static_cast<int>(std::nearbyint(scroll_pos * static_cast<float>(n - 1)));
    if (currentPage != previousPage) {
        previousPage = currentPage;
        engine::Log::Info("value changed, tools deselected");
        PutToolAway();
    }
    const float half = step * 0.5f;
    if (Pointer::Held(input)) {
        if (ToolPointer::Pressed(input)) {
            // Swipes count from the page at the press, so the distance dragged in between does not
            // add pages.
            swipeTarget = currentPage;
            swiped = false;
        }
        if (std::abs(velocity) >= kDeselectSpeed) PutToolAway();
        return;
    }
    // A negative velocity leads to the next page, a positive one to the previous page.
    if (ToolPointer::Released(input) && std::abs(velocity) >= kSwipeSpeed) Swipe(velocity < 0 ? 1 : -1);
    // Stays set until the next press, so the glide to swipeTarget goes on over the following
    // frames.
    if (swiped) {
        GlideToward(pos[static_cast<std::size_t>(swipeTarget)]);
    } else if (std::abs(velocity) < kSwipeSpeed) {
        // Each page draws the bar from half a step on either side: with five pages, 0.6 lies
        // between 0.375 and 0.625 and glides to 0.5.
        for (float page : pos)
            if (page - half < scroll_pos && scroll_pos < page + half) GlideToward(page);
    }
}

}  // namespace game
