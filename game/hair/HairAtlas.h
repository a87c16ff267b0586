// HairAtlas: where a strand layer's texture coordinates fall in the shared hair
// atlas. The atlas is two columns (u 0-0.5 and 0.5-1) of sixteen rows of 1/16,
// counted from the top; each style takes four consecutive rows of one column
// (base, highlight, shadow, solid): straight, curly, wavy and braided in the left
// column, braided2 at the top of the right one. Ponytails (rubberBand) wear the
// straight rows.
#pragma once

#include "engine/Vector2.h"
#include "game/hair/HairLayer.h"
#include "game/hair/HairScript.h"

namespace game::HairAtlas {

inline constexpr float kRowHeight = 0.0625f;

// Raw coordinates: s runs along the strand (0 at the root, 1 at the tip), t across it.
// Cut pieces (isClone) show the last `remainingSize` of the span, the tip end.
engine::Vector2 Map(engine::Vector2 raw, HairScript::HairStyle style, HairLayer layer, bool isClone,
                    float remainingSize);

}  // namespace game::HairAtlas
