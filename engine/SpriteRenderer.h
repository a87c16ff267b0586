// SpriteRenderer: draws a sprite as a quad around the object's position, tinted.
#pragma once

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void CollectDraws(DrawList& list, const Camera& camera) const override;
};

}  // namespace engine
