/*
 * SetValue limits and stores the value, then Layout writes it into the horizontal anchors of
 * whichever rectangles are wired, leaving their vertical anchors as they were.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::SetValue(float value) {
    value_ = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
    Layout();
}

void Slider::Layout() const {
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {value_, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {value_, handle->anchorMin.y};
        handle->anchorMax = {value_, handle->anchorMax.y};
    }
}

}  // namespace engine::ui
