// The salon's tools as the designers set them up: AddSalonTools puts the tool
// components on the tool root (GameManager.game) with their sounds, pictures and
// tuning, and makes sure the game manager's object has what the tools share
// (the audio source they all play through, the progression, the tool-in-hand
// flag) and that the scene has a pool of spare strands for the clippings. Every
// tool starts put away. Call it once, after BuildSalon.
#pragma once

#include "engine/SceneObject.h"

namespace content {

inline constexpr int kClippingPoolSize = 64;
// Tool pictures are drawn above every strand.
inline constexpr int kToolPictureSortingOrder = 20000;

void AddSalonTools(engine::SceneObject& toolRoot);

}  // namespace content
