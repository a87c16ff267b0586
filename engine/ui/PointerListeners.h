// Pointer listeners: interfaces a component implements to hear the pointer.
// The EventSystem calls them on components that are active and enabled.
// Enter and exit go to the object under the pointer and to each of its parents
// the pointer newly entered or left; down, click and drag-begin go to the first
// object up the parents that listens (that object then gets up, click, drag and
// drag-end); a drag starts once the pointer moves 10 pixels from the press.
#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

class PointerEnterListener {
public:
    virtual ~PointerEnterListener() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

class PointerExitListener {
public:
    virtual ~PointerExitListener() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

class PointerDownListener {
public:
    virtual ~PointerDownListener() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

// Goes to the object that took the press, wherever the pointer is released.
class PointerUpListener {
public:
    virtual ~PointerUpListener() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

// A press and a release over the same object, with no drag in between.
class PointerClickListener {
public:
    virtual ~PointerClickListener() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class DragBeginListener {
public:
    virtual ~DragBeginListener() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

// An object is found as a drag target by this interface: implement it to take drags.
class DragListener {
public:
    virtual ~DragListener() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};

class DragEndListener {
public:
    virtual ~DragEndListener() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

}  // namespace engine::ui
