// SpriteCache: sprites the software rasterizer has stretched, kept as the
// coloured texels it blends, so that a sprite drawn again from the same
// texture at the same place is blended straight from them instead of being
// filtered again. The backdrop, the customer and the panels stay put from
// frame to frame; only the strands move.
// Rules: Hold() each texture before drawing with it, so that a texture that
// died and was replaced at the same address is never taken for the old one;
// EndFrame() forgets what the frame did not draw. The texels of a texture
// whose version changed are never found again.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Texture.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

// What a stretched sprite's texels depend on.
struct SpriteKey {
    const Texture* texture = nullptr;
    unsigned version = 0;
    PixelRect place, shown;  // the sprite's whole pixels, and the part of them drawn
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color32 color;
    bool operator==(const SpriteKey&) const = default;
};

class SpriteCache {
public:
    void Hold(const TextureRef& texture);
    // The texels of `key`, shown's rows one after another; null if not kept.
    const std::vector<Color32>* Find(const SpriteKey& key);
    // Room for the texels of `key`, to be filled by the caller; null when the
    // cache is full (the sprite is then filtered every time).
    std::vector<Color32>* Keep(const SpriteKey& key);
    void EndFrame();

    std::size_t KeptPixels() const { return keptPixels_; }

private:
    struct Entry {
        SpriteKey key;
        std::vector<Color32> texels;
        bool used = true;
    };
    // Three screens of the game's size: a frame's sprites with room to spare.
    static constexpr std::size_t kMaxPixels = 3 * 1280 * 720;

    std::vector<Entry> entries_;
    std::unordered_map<const Texture*, std::weak_ptr<Texture>> owners_;
    std::size_t keptPixels_ = 0;
};

}  // namespace engine
