/*
 * Blends the width and height ratios as powers of two.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logWidth = std::log2(screenWidth / referenceResolution.x);
    float logHeight = std::log2(screenHeight / referenceResolution.y);
    // Twice the reference width and half its height give logs 1 and -1; matched at 0.5 they
    // average 0, so the factor is 1.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace engine::ui
