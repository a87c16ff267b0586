// CanvasScaler: scales a root canvas with the screen. The canvas is designed at
// referenceResolution; the scale factor follows the screen's width
// (matchWidthOrHeight 0), its height (1) or a blend in between, blended on a
// logarithmic scale so that halfway between a wide and a tall screen stays fair.
#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    // The factor for a screen of this size in pixels; 1 for a degenerate size or reference.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine::ui
