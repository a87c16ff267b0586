/*
 * Ages by the frame's delta time and uses the share of the lifetime left as the image's alpha.
 */
#include "game/photo/photoFlash.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace game {

void photoFlash::Update() {
    age_ += GetScene().time.deltaTime;
    // With 0.45 seconds, an age of 0.09 leaves 0.8; a length of zero or less ends the flash in its
    // first update.
    const float left = seconds > 0 ? std::clamp(1 - age_ / seconds, 0.0f, 1.0f) : 0;
    if (auto* image = GetObject().GetComponent<engine::ui::Image>()) image->color.a = left;
    if (left <= 0) Kill();
}

void photoFlash::Kill() { GetScene().Destroy(GetObject()); }

}  // namespace game
