// Slider: shows a value between 0 and 1 as a filled part of its bar and a handle
// at the value's place: the fill rectangle stretches from the bar's left edge to
// the value, the handle rectangle sits at it. Display only for now (the loading
// bar); it does not take the pointer.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Slider : public Component {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float Value() const { return value_; }
    // Kept within 0..1; a value that is not a number counts as 0.
    void SetValue(float value);

    // The rectangles are wired after the slider is added.
    void Start() override { Layout(); }

private:
    void Layout() const;

    float value_ = 0;
};

}  // namespace engine::ui
