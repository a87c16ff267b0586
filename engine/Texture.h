// Texture: an RGBA image in memory (row 0 at the bottom, as texture coordinates
// count), shared by materials and sprites through shared_ptr.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Serial.h"

namespace engine {

class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height, Color32 fill = {0, 0, 0, 0})
        : name(std::move(name)),
          width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

    std::string name;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Outside the image reads as clear and writes are ignored.
    Color32 GetPixel(int x, int y) const {
        return Inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : Color32{0, 0, 0, 0};
    }
    void SetPixel(int x, int y, Color32 c) {
        if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    }
    const std::vector<Color32>& Pixels() const { return pixels_; }
    std::vector<Color32>& MutablePixels() { return pixels_; }
    // Bumped by whoever changes the pixels, so a renderer knows to upload them again.
    unsigned version = 0;
    // With the version, tells a frame that shows this very image unchanged.
    Serial serial;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
