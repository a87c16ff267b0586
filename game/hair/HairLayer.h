// HairLayer: the four stacked layers of a strand, in the order of their rows in
// the hair atlas (base, highlight, shadow, solid).
#pragma once

namespace game {

enum class HairLayer { Base = 0, Highlight = 1, Shadow = 2, Solid = 3 };

}  // namespace game
