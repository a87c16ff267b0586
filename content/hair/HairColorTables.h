// The hair colour tables (GameManager.baseColors, shadowColors, highlightColors)
// read from the authored file "hair/colors": ten named colours in HairColor order,
// each with a base, shadow and highlight tone. A missing or broken file, or a
// colour it lacks, is logged and drawn magenta, the sign of a missing colour.
#pragma once

#include <string_view>

#include "engine/Resources.h"
#include "game/core/GameManager.h"

namespace content {

inline constexpr const char* kHairColorsPath = "hair/colors";

// Fills the three tables with ten entries each; false when the file was not usable as a whole.
bool LoadHairColorTables(const engine::Resources& resources, game::GameManager& manager);
// The same from the file's text (for the loader above and for checks of authored data).
bool ParseHairColorTables(std::string_view text, game::GameManager& manager);

}  // namespace content
