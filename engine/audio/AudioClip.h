// AudioClip: a decoded sound (WAV or OGG), shared by the sources that play it.
// A clip that could not be decoded has length 0 and plays as nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class Resources;

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A resource path with or without its .wav / .ogg; nullptr (logged) if missing
    // or broken. Loads of one file share one clip while any of them is held.
    static std::shared_ptr<AudioClip> Load(const Resources& resources, std::string_view path);
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, std::string name);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    AudioClip(std::string name, Mix_Chunk* chunk, float length)
        : name_(std::move(name)), chunk_(chunk), length_(length) {}

    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    float length_ = 0;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
