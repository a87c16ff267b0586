// The salon backdrop behind the customer: a cheerful wall with a big mirror,
// shelves of bottles, a plant, a clock and a tiled floor. Painted in scene units
// around the customer's chair (x -12..12, y -5.5..5.5), 80 pixels a unit.
#pragma once

#include "engine/Texture.h"

namespace art {

inline constexpr float kSalonHalfWidth = 12.0f;
inline constexpr float kSalonHalfHeight = 5.5f;
inline constexpr float kSalonPixelsPerUnit = 80.0f;

engine::Texture PaintSalonBackdrop();

}  // namespace art
