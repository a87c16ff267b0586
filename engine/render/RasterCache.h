// RasterCache: what the software rasterizer keeps of textures from frame to
// frame.
// - Sprites it has stretched, as the coloured texels it blends, so that a
//   sprite drawn again from the same texture at the same size is blended
//   straight from them instead of being filtered again, wherever it lies (a
//   sprite on whole pixels filters the same anywhere). The backdrop and the
//   panels stay put from frame to frame, the customer bobs by a pixel; only
//   the strands change.
// - Textures whose texels are all grey (the hair atlas: a strand takes its
//   colour from its tint) as two bytes a texel instead of four, so that the
//   two million strand pixels of a frame read half the memory.
// Rules: Hold() each texture before drawing with it, so that a texture that
// died and was replaced at the same address is never taken for the old one;
// EndFrame() forgets what the frame did not draw. What was kept of a texture
// whose version changed is never found again.
#pragma once

#include <cstddef>
#include <cstdint>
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
    int width = 0, height = 0;  // the sprite's whole pixels
    PixelRect shown;            // the part of them filtered, from the sprite's top left corner
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color32 color;
    bool operator==(const SpriteKey&) const = default;
};

class RasterCache {
public:
    void Hold(const TextureRef& texture);
    // The texels of `key`, shown's rows one after another; null if not kept.
    const std::vector<Color32>* Find(const SpriteKey& key);
    // Room for the texels of `key`, to be filled by the caller; null when the
    // cache is full (the sprite is then filtered every time).
    std::vector<Color32>* Keep(const SpriteKey& key);
    // The texels of `texture` as grey | alpha << 8 (row by row, as its
    // pixels) when every one is grey; null when it has colour. A texture is
    // looked at once for each version.
    const std::uint16_t* GreyTexels(const Texture& texture);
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

    struct Grey {
        const Texture* texture;
        unsigned version;
        std::vector<std::uint16_t> texels;  // empty for a texture with colour
        bool used = true;
    };

    std::vector<Entry> entries_;
    std::vector<Grey> greys_;
    std::unordered_map<const Texture*, std::weak_ptr<Texture>> owners_;
    std::size_t keptPixels_ = 0;
};

}  // namespace engine
