/*
 * Copies the UI image's sprite to this object's own renderer each frame, writing only on a
 * difference and skipping while either is absent.
 */
#include "game/photo/PhotoImageSyncer.h"

#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

void PhotoImageSyncer::Update() {
    auto* renderer = GetObject().GetComponent<engine::SpriteRenderer>();
    const auto* image = imageToSyncWith ? imageToSyncWith->GetComponent<engine::ui::Image>() : nullptr;
    if (renderer && image && renderer->sprite != image->sprite) renderer->sprite = image->sprite;
}

}  // namespace game
