/*
 * Manages pixels that can be decoded late and freed again. Readers that find decoded_ false enter
 * Decode, where the decoding_ mutex lets one thread do the work while the others wait. As long as
 * decode_ is set the pixels can be dropped and made anew; Detach clears it before they are
 * changed.
 */
#include "engine/Texture.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

// Negative sizes become 0. The pixel count uses the clamped members, which must stay declared
// before pixels_.
Texture::Texture(std::string name, int width, int height, Color32 fill)
    : name(std::move(name)),
      width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Texture::Texture(std::string name, int width, int height, Decoder decode)
    : name(std::move(name)),
      width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      decode_(std::move(decode)),
      decoded_(!decode_) {}

Texture::Texture(const Texture& other) { TakeFrom(other); }

Texture::Texture(Texture&& other) noexcept { MoveFrom(other); }

Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        TakeFrom(other);
        // TakeFrom leaves the serial alone, so the replaced content needs its own new number here.
        serial = Serial();
    }
    return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        MoveFrom(other);
        serial = Serial();
    }
    return *this;
}

void Texture::TakeFrom(const Texture& other) {
    // The other may be decoding on a worker: take its pixels as they stand once it is done.
    std::scoped_lock lock(other.decoding_);
    name = other.name;
    width_ = other.width_;
    height_ = other.height_;
    decode_ = other.decode_;
    decodedVersion_ = other.decodedVersion_;
    pixels_ = other.pixels_;
    decoded_.store(other.decoded_.load(std::memory_order_relaxed), std::memory_order_release);
    version = other.version;
}

void Texture::MoveFrom(Texture& other) {
    std::scoped_lock lock(other.decoding_);
    name = std::move(other.name);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    decode_ = std::exchange(other.decode_, nullptr);
    decodedVersion_ = other.decodedVersion_;
    pixels_ = std::exchange(other.pixels_, {});
    // The source ends up marked decoded with size 0, so reading it won't start a decode.
    decoded_.store(other.decoded_.exchange(true, std::memory_order_relaxed), std::memory_order_release);
    version = other.version;
}

void Texture::Decode() const {
    std::scoped_lock lock(decoding_);
    // Another thread may have finished while this one waited for the lock.
    if (decoded_.load(std::memory_order_relaxed)) return;
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    std::optional<std::vector<Color32>> pixels = decode_ ? decode_() : std::nullopt;
    if (pixels && pixels->size() == count) {
        pixels_ = std::move(*pixels);
    } else {
        Log::Warning("Texture '{}' ({}x{}) could not be decoded; it shows as clear", name, width_, height_);
        pixels_.assign(count, Color32{0, 0, 0, 0});
        // Broken data stays broken: the clear picture is kept, not decoded again.
        decode_ = nullptr;
    }
    // Comes after pixels_ is filled: a reader that sees true through its acquire load also sees
    // the finished pixels.
    decoded_.store(true, std::memory_order_release);
}

void Texture::Detach() {
    // Must run before the lock, as Decode takes the same non-recursive mutex, and before decode_
    // is cleared, as it may still be needed.
    Pixels();
    std::scoped_lock lock(decoding_);
    decode_ = nullptr;
}

bool Texture::DropPixels() {
    std::scoped_lock lock(decoding_);
    if (!decode_ || version != decodedVersion_ || !decoded_.load(std::memory_order_relaxed)) return false;
    decoded_.store(false, std::memory_order_relaxed);
    std::vector<Color32>().swap(pixels_);
    return true;
}

}  // namespace engine
