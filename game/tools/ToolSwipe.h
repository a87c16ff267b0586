// ToolSwipe: pages the tool bar by station, on the bar's scroll content (each
// active child is a page, in order). The page is the one nearest the scroll
// view's position; changing page puts the tool in hand away, and so does
// dragging the bar fast (700 units a second or more). Let go after a swipe
// (300 or more) the bar glides exactly one page on, clamped at the ends; let go
// slowly it settles on the nearest page. The page indicators show the page.
// A bar of a single station does not page. While a customer sits it also gives
// the customer an idle animation every 5 to 6 seconds the pointer is not held.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Scene.h"

namespace game {

class ToolSwipe : public engine::Component {
public:
    static constexpr float kDeselectSpeed = 700;
    static constexpr float kSwipeSpeed = 300;

    // The tool bar's scroll view (a ScrollRect).
    engine::Handle<engine::SceneObject> scrollRect;
    // The object with toolSelector (the `game` object).
    engine::Handle<engine::SceneObject> toolSelectorScript;
    // The seated customer's skeleton; none on the menu.
    engine::Handle<engine::SceneObject> characterSpine;
    // The bar's position in [0, 1] and the position of each page.
    float scroll_pos = 0;
    std::vector<float> pos;
    std::int32_t currentPage = 0, previousPage = 0;
    // A swipe chose swipeTarget.
    bool swiped = false;
    std::int32_t swipeTarget = 0;
    // One indicator per page; the current one takes indicatorIconColor, the others white.
    std::vector<engine::Handle<engine::SceneObject>> indicatorIcons;
    engine::Color indicatorIconColor{0.98f, 0.62f, 0.70f, 1};
    // The last horizontal scroll velocity.
    float velocity = 0;
    // Seconds until the customer's next idle animation.
    float idleTimer = 5;

    void Update() override;

private:
    int PageCount() const;
    void PutToolAway() const;
    void ShowIndicators() const;
    void Idle(bool pointerHeld);
    // Moves the bar a step of the way toward `target`.
    void GlideToward(float target);
    // The swipe that ends with this release.
    void Swipe(int pages);
};

}  // namespace game
