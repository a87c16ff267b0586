// Button: a control that runs its click handlers when pressed and released over
// it (PointerListeners.h says what counts as a click). While not interactable it
// ignores the pointer but still blocks it (its image stays a raycast target).
// Its target graphic (its own Image or Text when none is set) shows the state
// by a colour tint: normal, highlighted under the pointer, pressed, disabled.
// A press on an interactable button makes it the EventSystem's selected object.
#pragma once

#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerListeners.h"

namespace engine::ui {

class Button : public Component,
               public PointerEnterListener,
               public PointerExitListener,
               public PointerDownListener,
               public PointerUpListener,
               public PointerClickListener {
public:
    bool interactable = true;
    // Run in order on each click; a handler may add handlers for later clicks.
    std::vector<std::function<void()>> onClick;

    Handle<Graphic> targetGraphic;
    bool colorTint = true;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Runs the click handlers as a click does (when interactable, active and enabled).
    void Press();

    bool IsPressed() const { return pointerDown_ && interactable; }
    bool IsHighlighted() const { return pointerInside_ && interactable; }

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyTint();

    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine::ui
