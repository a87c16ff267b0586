/*
 * Moves the content by writing its anchoredPosition, from two sides. Drag events place it directly
 * against the position saved when the drag began, while LateUpdate glides or springs it when no
 * drag is on, measures velocity while one is, and then refreshes the scroll bars. Both rely on
 * ComputeBounds for view and content in the same units and on OffsetFor for the correction that
 * brings the content back to the view's edge. When the bounds are not valid, each user of them
 * leaves the content where it is.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

namespace {

float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// A critically damped spring toward target: the content's way back inside.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays below 1 for any positive x, so a long frame cannot make the
    // spring blow up. With smoothTime 0.1 and dt 0.02, x is 0.4 and decay about 0.67.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // overshot
        output = target;
        speed = 0;
    }
    return output;
}

// How far content pulled `over` past an edge follows the pointer: less the farther it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it: in a view of 100, a pull of 100 shows
    // as about 35.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Min and fabs keep the size positive when the layout mirrors an axis.
Rect ToLocal(const RectLayout& layout, const Rect& screen) {
    Vector2 a = layout.ToLocal({screen.x, screen.y});
    Vector2 b = layout.ToLocal({screen.x + screen.width, screen.y + screen.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    RectTransform* c = content.Get();
    RectTransform* v = viewport ? viewport.Get() : GetComponent<RectTransform>();
    if (!c || !v) return b;
    // anchoredPosition is measured in the content's parent units, so with both rectangles
    // converted to them a difference of edges can be added to it directly.
    RectLayout parent = c->ParentLayout();
    if (parent.scale.x == 0 || parent.scale.y == 0) return b;
    b.parentScale = parent.scale;
    b.view = ToLocal(parent, v->ScreenRect());
    b.content = ToLocal(parent, c->ScreenRect());
    // Content smaller than the view counts as view-sized, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // View 100, content 60, pivot 0.5: excess is 40, so the content's low edge moves down 20
        // and its size becomes 100. Afterwards content is never smaller than the view, so at most
        // one edge can show a gap.
        float excess = Size(b.view, axis) - Size(b.content, axis);
        if (excess <= 0) continue;
        float pivot = On(c->pivot, axis);
        (axis == 0 ? b.content.x : b.content.y) -= excess * pivot;
        (axis == 0 ? b.content.width : b.content.height) = Size(b.view, axis);
    }
    b.valid = true;
    return b;
}

Vector2 ScrollRect::OffsetFor(const Bounds& b, Vector2 delta) const {
    Vector2 offset;
    if (movementType == Movement::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float low = Min(b.content, axis) + On(delta, axis);
        float high = low + Size(b.content, axis);
        float viewLow = Min(b.view, axis), viewHigh = viewLow + Size(b.view, axis);
        // The offset is the move that closes the gap, not the gap itself. With view 0..100,
        // content at 20..320 gives -20 and content at -220..80 gives 20.
        if (viewLow - low < -0.001f)
            On(offset, axis) = viewLow - low;
        else if (viewHigh - high > 0.001f)
            On(offset, axis) = viewHigh - high;
    }
    return offset;
}

float ScrollRect::NormalizedPositionOn(int axis) const {
    Bounds b = ComputeBounds();
    if (!b.valid) return 0;
    float contentLow = Min(b.content, axis), viewLow = Min(b.view, axis);
    float hidden = Size(b.content, axis) - Size(b.view, axis);
    // With nothing hidden the division below would be by about zero, so the position snaps to one
    // end.
    if (hidden <= 0.0001f) return viewLow > contentLow ? 1.0f : 0.0f;
    return (viewLow - contentLow) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    Bounds b = ComputeBounds();
    if (!c || !b.valid || std::isnan(value)) return;
    float hidden = Size(b.content, axis) - Size(b.view, axis);
    // Inverse of NormalizedPositionOn: view 0..100, content size 300 and value 0.25 put the low
    // edge at -50. The value is not clamped, so one outside 0..1 places content past an edge.
    float wantedLow = Min(b.view, axis) - value * hidden;
    float move = wantedLow - Min(b.content, axis);
    if (std::fabs(move) <= 0.01f) return;
    On(c->anchoredPosition, axis) += move;
    On(velocity, axis) = 0;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A disabled axis keeps its present coordinate, whatever the caller worked out for it.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    if (!content) return;
    pressScreen_ = event.position;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& event) {
    if (!dragging_) return;
    Bounds b = ComputeBounds();
    if (!b.valid) return;
    Vector2 moved = event.position - pressScreen_;
    // Measured from the drag's start rather than added up per event, so distance lost to clamping
    // or rubber is regained when the pointer returns. At parent scale 2, 60 pixels move the
    // content 30 units.
    Vector2 position = contentStart_ + Vector2{moved.x / b.parentScale.x, moved.y / b.parentScale.y};
    Vector2 offset = OffsetFor(b, position - content->anchoredPosition);
    // This puts the content exactly at the edge; Elastic then lets part of the overshoot back in.
    position += offset;
    if (movementType == Movement::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
    }
    SetContentPosition(position);
}

// Velocity is kept, so LateUpdate carries on the glide from here.
void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::Awake() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void ScrollRect::OnEnable() {
    LinkScrollbars();
    if (content) previousPosition_ = content->anchoredPosition;
}

void ScrollRect::OnDisable() {
    if (auto* bar = horizontalScrollbar.Get()) bar->Link(nullptr);
    if (auto* bar = verticalScrollbar.Get()) bar->Link(nullptr);
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LinkScrollbars() {
    if (auto* bar = horizontalScrollbar.Get()) bar->Link(this);
    if (auto* bar = verticalScrollbar.Get()) bar->Link(this);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Repeated each frame so that bars assigned after enabling are linked too.
    LinkScrollbars();
    float dt = GetTime().deltaTime;
    Bounds b = ComputeBounds();
    if (!b.valid) return;
    Vector2 offset = OffsetFor(b, {});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = On(velocity, axis);
            if (movementType == Movement::Elastic && On(offset, axis) != 0) {
                float& p = On(position, axis);
                p = SmoothDamp(p, p + On(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // Raising to dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 falls to about 367 after half a second.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                On(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Since b still describes the content before this frame's move, the move is passed as
        // delta.
        if (movementType == Movement::Clamped) position += OffsetFor(b, position - c->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 dragVelocity = (c->anchoredPosition - previousPosition_) / dt;
        // Blending evens out jerky pointer steps; at dt 0.02 a fifth of the new speed is taken in.
        velocity = Vector2::Lerp(velocity, dragVelocity, dt * 10);
    }
    previousPosition_ = c->anchoredPosition;
    // The content may have moved since b was computed, so the bars need new bounds.
    Bounds after = ComputeBounds();
    UpdateScrollbars(after, OffsetFor(after, {}));
}

void ScrollRect::UpdateScrollbars(const Bounds& b, Vector2 offset) {
    if (!b.valid) return;
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).Get();
        if (!bar) continue;
        float contentSize = Size(b.content, axis);
        // Content pulled past an edge shortens the bar: view 100, content 400 and offset 20 give
        // 0.2 instead of 0.25.
        bar->SetSize(contentSize > 0 ? Mathf::Clamp01((Size(b.view, axis) - std::fabs(On(offset, axis))) / contentSize)
                                     : 1);
        bar->SetValueWithoutNotify(NormalizedPositionOn(axis));
    }
}

}  // namespace engine::ui
