// Sprite: a rectangle of a texture drawn as a quad, with its pivot and the
// pixels that make one scene unit.
#pragma once

#include <memory>
#include <string>

#include "engine/Texture.h"
#include "engine/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const Rect&) const = default;
};

struct Sprite {
    std::string name;
    TextureRef texture;
    Rect rect;                  // in texture pixels
    Vector2 pivot{0.5f, 0.5f};  // 0..1 across the rect
    float pixelsPerUnit = 100;

    Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(TextureRef texture, float pixelsPerUnit = 100) {
        auto s = std::make_shared<Sprite>();
        s->name = texture ? texture->name : std::string{};
        s->rect = {0, 0, texture ? float(texture->Width()) : 0.0f, texture ? float(texture->Height()) : 0.0f};
        s->texture = std::move(texture);
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace engine
