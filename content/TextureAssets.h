// Textures by resource path ("hair/hairAtlas" finds the generated PNG). A missing
// or broken image is logged and replaced by a small magenta texture, so the game
// runs on and the hole shows. A file is read once while anything holds its
// texture, and decoded when first drawn or read: loaded textures are shared and
// must never be changed.
#pragma once

#include <string_view>

#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace content {

engine::TextureRef LoadTexture(const engine::Resources& resources, std::string_view path);
// The whole texture at `path` as one centred sprite (UI images, icons).
engine::SpriteRef LoadSprite(const engine::Resources& resources, std::string_view path);

}  // namespace content
