/*
 * Works out an attachment's quad and texture coordinates once, in the constructor, so that drawing
 * only has to read them. A missing or unusable sprite leaves early with drawable_ still false.
 */
#include "platform/skeleton/Attachment.h"

#include <cmath>

#include "engine/Mathf.h"

namespace platform::skeleton {

Attachment::Attachment(std::string name, engine::SpriteRef sprite, AttachmentPlacement placement, engine::Color color)
    : name_(std::move(name)), sprite_(std::move(sprite)), placement_(placement), color_(color) {
    if (!sprite_ || !sprite_->texture || sprite_->pixelsPerUnit <= 0) return;
    const engine::Sprite& s = *sprite_;
    float tw = float(s.texture->Width()), th = float(s.texture->Height());
    if (tw <= 0 || th <= 0) return;
    drawable_ = true;

    engine::Vector2 size = s.Size();
    // The pivot is a fraction of the size: 0.5 on a width of 2 gives left -1 and right 1.
    float left = -s.pivot.x * size.x, bottom = -s.pivot.y * size.y;
    float right = left + size.x, top = bottom + size.y;
    const engine::Vector2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    float rad = placement_.rotation * engine::Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    for (int i = 0; i < 4; ++i) {
        // Scale, then rotation, then offset: the scale acts along the sprite's own axes and does
        // not stretch the offset.
        float x = local[i].x * placement_.scaleX, y = local[i].y * placement_.scaleY;
        corners_[i] = {placement_.x + cs * x - sn * y, placement_.y + sn * x + cs * y};
    }
    // Pixels to texture shares: x 64 and width 32 in a 256 wide texture give 0.25 to 0.375.
    float u0 = s.rect.x / tw, v0 = s.rect.y / th;
    float u1 = (s.rect.x + s.rect.width) / tw, v1 = (s.rect.y + s.rect.height) / th;
    uvs_ = {engine::Vector2{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

}  // namespace platform::skeleton
