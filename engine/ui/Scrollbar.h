// Scrollbar: a bar whose handle shows a position (value, 0..1) and the visible
// share of the content (size, 0..1). The handle's anchors are set from them
// inside the handle's parent rectangle (the track). The player drags the handle
// (or anywhere on the bar) to change the value. A scroll view that lists this
// bar keeps it in step and follows it: setting the value scrolls the view.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/PointerListeners.h"

namespace engine::ui {

class RectTransform;
class ScrollRect;

class Scrollbar : public Component, public DragBeginListener, public DragListener, public DragEndListener {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;

    float Value() const { return value_; }
    // Kept within 0..1; a linked scroll view moves to the new value.
    void SetValue(float value);
    // For the linked scroll view: the value without moving the view back.
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    void SetSize(float size);
    // 0 for a horizontal bar, 1 for a vertical one.
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

    // Set by the scroll view that lists this bar (none to unlink).
    void Link(ScrollRect* scroll) { linked_ = scroll; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    void Awake() override;

private:
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void UpdateHandle();

    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;
    bool dragging_ = false;
    Handle<ScrollRect> linked_;
};

}  // namespace engine::ui
