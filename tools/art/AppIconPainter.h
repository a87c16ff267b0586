// AppIconPainter: the game's icon for launchers and notifications: a smiling
// customer with a swirl of hair in the salon's gold mirror, a pair of scissors at
// its side, on a pink tile. Painted at any size from the same shapes, so the
// 48-pixel icon is the 512-pixel one made small. Deterministic.
#pragma once

#include "engine/Texture.h"

namespace art {

// The icon sizes launchers look for, in pixels.
inline constexpr int kAppIconSizes[] = {48, 128, 256, 512};

engine::Texture PaintAppIcon(int pixels);

}  // namespace art
