// SalonTool: base of the salon tools on the `game` object (scissors, razor,
// clipper, comb, towel, dryer, grower, colour brush, irons, braider, shower,
// foam and shaving cream). A tool acts only while its component is enabled, and
// the tool bar enables at most one; IsToolSelected reads that from here.
#pragma once

#include "engine/Component.h"

namespace game {

class SalonTool : public engine::Component {};

}  // namespace game
