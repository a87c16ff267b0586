// ScrollRect: a scroll view. The player drags `content` inside `viewport` (this
// object's rectangle when none is set) along the enabled axes; released, the
// content glides on with its velocity, which decays by decelerationRate per
// second, and content pulled past its edges springs back (Elastic, over
// `elasticity` seconds) or stops at them (Clamped). What lies inside the
// viewport is clipped to it. Positions and velocity are in the units of the
// content's parent rectangle (canvas units when nothing between is scaled).
// normalizedPosition runs 0..1 per axis: 0 shows the left / bottom end of the
// content, 1 the right / top end. Linked scroll bars follow the position, and
// moving a scroll bar moves the content. A disabled scroll view neither takes
// drags nor moves on its own.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector2.h"
#include "engine/ui/PointerListeners.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

class ScrollRect final : public Component, public DragBeginListener, public DragListener, public DragEndListener {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    Vector2 velocity;

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p) {
        SetNormalizedPosition(p.x, 0);
        SetNormalizedPosition(p.y, 1);
    }
    float HorizontalNormalizedPosition() const { return NormalizedPositionOn(0); }
    float VerticalNormalizedPosition() const { return NormalizedPositionOn(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Moves the content to `value` on one axis (0 x, 1 y) and stops its motion there.
    void SetNormalizedPosition(float value, int axis);

    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Content and view rectangles in the content's parent units; the content's
    // rectangle grown to at least the view's size, around its pivot.
    struct Bounds {
        Rect view, content;
        Vector2 parentScale{1, 1};
        bool valid = false;
    };
    Bounds ComputeBounds() const;
    float NormalizedPositionOn(int axis) const;
    // How far the content, moved by delta, is past the view's edges.
    Vector2 OffsetFor(const Bounds& b, Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void LinkScrollbars();
    void UpdateScrollbars(const Bounds& b, Vector2 offset);

    bool dragging_ = false;
    Vector2 pressScreen_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
};

}  // namespace engine::ui
