/*
 * Flips a stored state on each click of the Button beside it, shows or hides the graphic to match,
 * and then tells the handlers.
 */
#include "engine/ui/Toggle.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace engine::ui {

void Toggle::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) {
        Log::Warning("Toggle on '{}' has no Button to take the pointer; it cannot be clicked", GetObject().name);
    } else {
        // The button may outlive this toggle, so the click handler holds a Handle and does nothing
        // once the toggle is gone.
        Handle<Toggle> self(this);
        button->onClick.push_back([self] {
            if (self) self->SetIsOn(!self->IsOn());
        });
    }
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // A copy: a handler may add handlers or set the toggle again.
    auto handlers = onValueChanged;
    for (auto& handler : handlers)
        if (handler) handler(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine::ui
