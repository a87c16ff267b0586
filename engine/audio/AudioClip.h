// AudioClip: a sound (WAV or OGG), shared by the sources that play it. A plain
// PCM WAV file of a few seconds loaded by path knows its length from its header
// at once and is read again and decoded when first played (most sounds are never
// played in a run, and decoded they are megabytes); a longer one (whose decode
// would cost a frame), an OGG, a WAV of another kind and clips made from bytes
// are decoded at load. A clip that could not be decoded has length 0 and plays
// as nothing; one whose file turns out broken past its header (or was removed or
// rewritten before its first play) logs once and plays as nothing for the length
// its header gave. Main thread only: the mixer's callback only ever gets samples
// already decoded.
#pragma once

#include <cstdint>
#include <filesystem>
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
    // The samples in the mixer's format, decoded on the first call; nullptr
    // (an empty span) when they cannot be.
    Mix_Chunk* Chunk() const;
    std::span<const std::uint8_t> Samples() const;
    bool Decoded() const { return chunk_ != nullptr; }

private:
    AudioClip(std::string name, Mix_Chunk* chunk, float length, std::filesystem::path file = {})
        : name_(std::move(name)), file_(std::move(file)), chunk_(chunk), length_(length) {}

    std::string name_;
    // Where samples not yet decoded are read from; empty once there is nothing to read.
    mutable std::filesystem::path file_;
    mutable Mix_Chunk* chunk_ = nullptr;
    float length_ = 0;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
