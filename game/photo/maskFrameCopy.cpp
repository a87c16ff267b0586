/*
 * Looks both components up anew each frame and leaves the mask as it is when either is missing.
 */
#include "game/photo/maskFrameCopy.h"

#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"

namespace game {

void maskFrameCopy::LateUpdate() {
    auto* mask = GetObject().GetComponent<engine::SpriteMask>();
    const auto* renderer = GetObject().GetComponent<engine::SpriteRenderer>();
    if (mask && renderer) mask->sprite = renderer->sprite;
}

}  // namespace game
