#include "engine/ui/Button.h"

#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A copy: a handler may change the list, or destroy this button's object.
    std::vector<std::function<void()>> handlers = onClick;
    for (auto& handler : handlers)
        if (handler) handler();
}

void Button::OnPointerEnter(PointerEvent&) {
    pointerInside_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEvent&) {
    pointerInside_ = false;
    ApplyTint();
}

void Button::OnPointerDown(PointerEvent&) {
    if (!interactable) return;
    pointerDown_ = true;
    EventSystem::Of(GetScene()).SetSelectedSceneObject(&GetObject());
    ApplyTint();
}

void Button::OnPointerUp(PointerEvent&) {
    pointerDown_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyTint();
}

// The state can change without an event (interactable set by the game), so the
// tint is brought up to date every frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::ApplyTint() {
    // The object's own graphic may be added after the button.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (!colorTint) {
        graphic->stateTint = Color::White();
        return;
    }
    if (!interactable)
        graphic->stateTint = disabledColor;
    else if (pointerDown_)
        graphic->stateTint = pressedColor;
    else if (pointerInside_)
        graphic->stateTint = highlightedColor;
    else
        graphic->stateTint = normalColor;
}

}  // namespace engine::ui
