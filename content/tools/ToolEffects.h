// The particle effects of the washing, drying and growing tools, as the
// designers set them up: each builds a hidden-until-used object under `parent`
// and returns it. Water and steam hang under the shower head and spray down;
// the dryer's air is a wind zone, a force field and a swirl of air that blows
// out from the pointer; the grower's sparkle follows the pointer. Each emitter
// is capped so a finger held down for minutes cannot pile particles up.
#pragma once

#include "engine/SceneObject.h"

namespace content::ToolEffects {

inline constexpr int kMaxWaterParticles = 300;
inline constexpr int kMaxAirParticles = 200;
inline constexpr int kMaxSparkleParticles = 120;

engine::SceneObject& Water(engine::SceneObject& parent);
engine::SceneObject& Steam(engine::SceneObject& parent);
engine::SceneObject& Air(engine::SceneObject& parent);
engine::SceneObject& Sparkle(engine::SceneObject& parent);

}  // namespace content::ToolEffects
