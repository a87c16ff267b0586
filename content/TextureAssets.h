// Textures by resource path ("hair/hairAtlas" finds the generated PNG). A missing
// or broken image is logged and replaced by a small magenta texture, so the game
// runs on and the hole shows. A file is read once while anything holds its
// texture and decoded when first drawn (or ahead, on worker threads): loaded
// textures are shared and must never be changed.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace content {

engine::TextureRef LoadTexture(const engine::Resources& resources, std::string_view path);
// The whole texture at `path` as one centred sprite (UI images, icons).
engine::SpriteRef LoadSprite(const engine::Resources& resources, std::string_view path);

// The textures of the scene's active sprites and images: what its next frame draws.
std::vector<engine::TextureRef> PicturesShown(const engine::Scene& scene);
// Starts decoding `textures` on a worker thread, the largest first, so that the
// frame that first draws one waits for that one alone, if at all. Holds none of
// them: a texture let go of meanwhile is skipped.
void DecodeAhead(const std::vector<engine::TextureRef>& textures);
// Waits until every decode asked for so far is done (tests, benchmarks).
void FinishDecodingAhead();

}  // namespace content
