// HairLayer: the four stacked layers of a strand, in the order of their rows in
// the hair atlas (base, highlight, shadow, solid). A layer's value indexes
// anything kept per layer.
#pragma once

#include <array>

namespace game {

enum class HairLayer { Base = 0, Highlight = 1, Shadow = 2, Solid = 3 };

inline constexpr int kHairLayerCount = 4;
inline constexpr std::array<HairLayer, kHairLayerCount> kHairLayers{HairLayer::Base, HairLayer::Highlight,
                                                                    HairLayer::Shadow, HairLayer::Solid};

}  // namespace game
