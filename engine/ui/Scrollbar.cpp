/*
 * Keeps a handle's anchors in step with a value and a size, and turns drags on the track back into
 * values. OnDrag goes through SetValue, which moves the handle and then the linked scroll view,
 * while SetValueWithoutNotify stops at the handle so that the two cannot call each other in a
 * circle.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {
// NaN becomes 0 here because it equals nothing, itself included, and would get past the unchanged
// test in SetValue.
float Clean01(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }
float On(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void Scrollbar::SetValue(float value) {
    value = Clean01(value);
    if (value == value_) return;
    value_ = value;
    UpdateHandle();
    if (ScrollRect* scroll = linked_.Get(); scroll && scroll->IsActiveAndEnabled())
        scroll->SetNormalizedPosition(value_, Axis());
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = Clean01(value);
    UpdateHandle();
}

void Scrollbar::SetSize(float size) {
    size_ = Clean01(size);
    UpdateHandle();
}

void Scrollbar::Awake() { UpdateHandle(); }

void Scrollbar::UpdateHandle() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int axis = Axis();
    // The handle can move over 1 - size: value 0.5 with size 0.2 gives anchors 0.4 to 0.6.
    float start = value_ * (1 - size_);
    float low = Reversed() ? 1 - start - size_ : start;
    Vector2 min{0, 0}, max{1, 1};
    (axis == 0 ? min.x : min.y) = low;
    (axis == 0 ? max.x : max.y) = low + size_;
    handle->anchorMin = min;
    handle->anchorMax = max;
}

void Scrollbar::OnBeginDrag(PointerEvent& event) {
    if (!interactable) return;
    dragging_ = true;
    grabOffset_ = 0;
    // Grabbed on the handle: keep the grab point under the pointer.
    if (RectTransform* handle = handleRect.Get()) {
        Rect r = handle->ScreenRect();
        if (r.Contains(event.pressPosition)) grabOffset_ = On(event.pressPosition - r.Center(), Axis());
    }
}

void Scrollbar::OnDrag(PointerEvent& event) {
    if (!dragging_ || !interactable) return;
    RectTransform* handle = handleRect.Get();
    RectTransform* track = handle ? ParentRectTransform(handle->GetObject()) : GetComponent<RectTransform>();
    if (!track) return;
    int axis = Axis();
    Rect r = track->ScreenRect();
    float length = axis == 0 ? r.width : r.height;
    float handleLength = length * size_;
    float travel = length - handleLength;
    // A handle as long as its track has nowhere to go, and the division below needs a positive
    // travel.
    if (travel <= 0) return;
    float along = On(event.position, axis) - grabOffset_ - (axis == 0 ? r.x : r.y) - handleLength / 2;
    float v = Mathf::Clamp01(along / travel);
    SetValue(Reversed() ? 1 - v : v);
}

void Scrollbar::OnEndDrag(PointerEvent&) { dragging_ = false; }

}  // namespace engine::ui
