// Attachment: a sprite region a slot can show, placed in its bone's space by an
// offset, rotation and scale. Immutable once made and shared between skins, so
// copying entries from skin to skin copies no pixels.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"

namespace platform::skeleton {

struct AttachmentPlacement {
    float x = 0, y = 0;
    float rotation = 0;  // degrees
    float scaleX = 1, scaleY = 1;
};

class Attachment {
public:
    // The sprite's size in units (rect / pixelsPerUnit) around its pivot makes
    // the quad; without a sprite texture the attachment draws nothing.
    Attachment(std::string name, engine::SpriteRef sprite, AttachmentPlacement placement = {},
               engine::Color color = engine::Color::White());

    const std::string& Name() const { return name_; }
    const engine::SpriteRef& Sprite() const { return sprite_; }
    const AttachmentPlacement& Placement() const { return placement_; }
    engine::Color GetColor() const { return color_; }
    bool Drawable() const { return drawable_; }

    // Quad corners in the bone's space, counter-clockwise from bottom left, and
    // their texture coordinates.
    const std::array<engine::Vector2, 4>& Corners() const { return corners_; }
    const std::array<engine::Vector2, 4>& Uvs() const { return uvs_; }

private:
    std::string name_;
    engine::SpriteRef sprite_;
    AttachmentPlacement placement_;
    engine::Color color_;
    bool drawable_ = false;
    std::array<engine::Vector2, 4> corners_{};
    std::array<engine::Vector2, 4> uvs_{};
};

using AttachmentRef = std::shared_ptr<const Attachment>;

}  // namespace platform::skeleton
