// PromoIconPainter: the icons of the maker's other apps that the game ships for
// its cross-promotion (crosspromo/NAME.png under the generated folder): app
// icons of 256x256, a rounded tile with one bold picture, in the UI's palette.
// Deterministic.
#pragma once

#include <string>
#include <vector>

#include "engine/Texture.h"

namespace art {

std::vector<std::string> PromoIconNames();
// The icon of that name; an unknown name gives an empty texture.
engine::Texture PaintPromoIcon(const std::string& name);

}  // namespace art
