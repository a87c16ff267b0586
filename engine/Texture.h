// Texture: an RGBA image in memory (row 0 at the bottom, as texture coordinates
// count), shared by materials and sprites through shared_ptr.
//
// A picture read from a file knows its size at once and decodes its pixels on
// first use (Pixels, GetPixel, MutablePixels), once even when several threads ask
// together; a picture that is never drawn or read is never decoded. Reading the
// pixels is safe from any thread; changing them (MutablePixels, SetPixel, the
// version, assignment) is for one thread while nobody else reads. A changed
// picture is the owner's own and is never decoded again.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Serial.h"

namespace engine {

class Texture {
public:
    // Gives the pixels of a picture (width * height of them, rows bottom first),
    // or nothing when its data turns out broken. Called on whichever thread first
    // needs them, possibly more than once over the texture's life.
    using Decoder = std::function<std::optional<std::vector<Color32>>()>;

    Texture() = default;
    Texture(std::string name, int width, int height, Color32 fill = {0, 0, 0, 0});
    // A picture of a known size whose pixels `decode` gives when first needed. If
    // it gives none (or the wrong count), the picture is logged once and reads as clear.
    Texture(std::string name, int width, int height, Decoder decode);
    Texture(const Texture& other);
    Texture(Texture&& other) noexcept;
    Texture& operator=(const Texture& other);
    Texture& operator=(Texture&& other) noexcept;

    std::string name;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Outside the image reads as clear and writes are ignored.
    Color32 GetPixel(int x, int y) const {
        return Inside(x, y) ? Pixels()[static_cast<std::size_t>(y) * width_ + x] : Color32{0, 0, 0, 0};
    }
    void SetPixel(int x, int y, Color32 c) {
        if (Inside(x, y)) MutablePixels()[static_cast<std::size_t>(y) * width_ + x] = c;
    }
    const std::vector<Color32>& Pixels() const {
        if (!decoded_.load(std::memory_order_acquire)) Decode();
        return pixels_;
    }
    // The pixels to change: from now on they are this texture's own, never decoded again.
    std::vector<Color32>& MutablePixels() {
        if (decode_) Detach();
        return pixels_;
    }
    // The pixels are in memory (always so for a picture not read from a file).
    bool Decoded() const { return decoded_.load(std::memory_order_acquire); }
    // For a renderer that keeps its own copy (a graphics card's): frees the decoded
    // pixels of a picture that can decode them again and was never changed, so the
    // next read decodes them anew. Returns whether it freed them. Only while no
    // other thread reads the pixels and nobody holds on to a reference from Pixels().
    bool DropPixels();

    // Bumped by whoever changes the pixels, so a renderer knows to upload them again.
    unsigned version = 0;
    // With the version, tells a frame that shows this very image unchanged.
    Serial serial;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void Decode() const;
    void Detach();
    void TakeFrom(const Texture& other);
    // Leaves `other` empty: no pixels, nothing to decode.
    void MoveFrom(Texture& other);

    int width_ = 0;
    int height_ = 0;
    // Set for a picture that can decode its pixels again; cleared once they change.
    mutable Decoder decode_;
    // The version the decoder's pixels stand for: a bumped one is someone's change.
    unsigned decodedVersion_ = 0;
    mutable std::vector<Color32> pixels_;
    mutable std::atomic<bool> decoded_{true};
    mutable std::mutex decoding_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
