// Toggle: an on/off control. It rides on a Button of its own object, so it
// takes the pointer (and shows pressed and disabled states) as buttons do: each
// click flips it. Its graphic (a check mark) shows exactly while it is on.
// Value-changed handlers run when the value changes, not when it is set to what
// it already is.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Toggle : public Component {
public:
    Handle<Graphic> graphic;
    std::vector<std::function<void(bool isOn)>> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the value without telling the handlers (a caller undoing a change).
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    // The graphic is wired after the toggle is added.
    void Start() override { ShowGraphic(); }

private:
    void ShowGraphic() const;

    bool isOn_ = false;
};

}  // namespace engine::ui
