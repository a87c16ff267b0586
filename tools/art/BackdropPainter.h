// BackdropPainter: the photo booth's backdrops (backdrops/NAME.png under the
// generated folder): square pictures of 448x448 (5.6 units at 80 pixels a unit,
// the photo camera's view), bright and simple, so the customer stands out in
// front of them. Deterministic.
#pragma once

#include <string>
#include <vector>

#include "engine/Texture.h"

namespace art {

inline constexpr float kBackdropPixelsPerUnit = 80;
inline constexpr float kBackdropHalfSize = 2.8f;

std::vector<std::string> BackdropNames();
// The backdrop of that name; an unknown name gives an empty texture.
engine::Texture PaintBackdrop(const std::string& name);

}  // namespace art
