#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SharedFileCache.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavHeader.h"

namespace engine {

namespace {

// Decoding takes about 2 ms a second of sound on a fast machine: a longer sound
// (music, the salon's ambience, which play as a screen opens) is decoded at load,
// so that its first play costs no frame.
constexpr float kLongestDecodedOnPlay = 4;

Mix_Chunk* Decode(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    // The loader keeps the buffer it converted in, several times the size of the
    // samples converted from a lower rate or mono: give the rest back.
    if (chunk && chunk->allocated && chunk->alen > 0)
        if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = fitted;
    return chunk;
}

struct MixerFormat {
    int frequency = 0;
    int bytesPerFrame = 0;
};
MixerFormat Mixer() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return {frequency, (SDL_AUDIO_BITSIZE(format) / 8) * channels};
}

// Seconds of `bytes` of samples in the mixer's format; a decoded chunk and a
// header count the same way, so both give the same length.
float MixedLength(std::uint64_t bytes) {
    const MixerFormat mixer = Mixer();
    return mixer.frequency > 0 && mixer.bytesPerFrame > 0
               ? float(bytes) / float(mixer.bytesPerFrame) / float(mixer.frequency)
               : 0;
}

// The bytes a header's samples become in the mixer's format: the resampler
// makes whole frames at the mixer's rate, rounding down.
std::uint64_t MixedBytes(const WavHeader& header) {
    const MixerFormat mixer = Mixer();
    const std::uint64_t frames = header.frames * std::uint64_t(mixer.frequency) / std::uint64_t(header.rate);
    return frames * std::uint64_t(mixer.bytesPerFrame);
}

}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    if (!AudioDevice::Ready()) return nullptr;
    Mix_Chunk* chunk = Decode(bytes);
    if (!chunk) {
        Log::Warning("Sound '{}' is not a readable WAV or OGG: {}", name, SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), chunk, MixedLength(chunk->alen)));
}

Mix_Chunk* AudioClip::Chunk() const {
    if (chunk_ || file_.empty()) return chunk_;
    const std::filesystem::path file = std::exchange(file_, {});
    std::string whyNot;
    if (auto bytes = Files::ReadBytes(file, Files::kMaxAssetBytes, &whyNot)) {
        chunk_ = Decode(*bytes);
        if (!chunk_) whyNot = SDL_GetError();
    }
    if (!chunk_) Log::Warning("Sound '{}' cannot be decoded and plays as nothing: {}", name_, whyNot);
    return chunk_;
}

std::span<const std::uint8_t> AudioClip::Samples() const {
    const Mix_Chunk* chunk = Chunk();
    return chunk ? std::span<const std::uint8_t>(chunk->abuf, chunk->alen) : std::span<const std::uint8_t>();
}

std::shared_ptr<AudioClip> AudioClip::Load(const Resources& resources, std::string_view path) {
    // Every customer of a voice says the same clips: each file is loaded once
    // while anything holds it.
    static SharedFileCache<AudioClip> loaded;
    // A path that names its file in full (the voices' tables do) is that file
    // first, not "voice.wav.wav" looked for in every folder.
    static constexpr std::array<const char*, 3> kBare{".wav", ".ogg", ""}, kNamed{"", ".wav", ".ogg"};
    for (const char* ext : path.ends_with(".wav") || path.ends_with(".ogg") ? kNamed : kBare) {
        const std::string candidate = std::string(path) + ext;
        const std::optional<std::filesystem::path> file = resources.Locate(candidate);
        if (!file) continue;
        if (auto known = loaded.Find(*file)) return known;
        // The header alone for a sound decoded when first played; all of it otherwise.
        constexpr std::size_t kHeaderBytes = 4096;
        auto start = Files::ReadStart(*file, Files::kMaxAssetBytes, kHeaderBytes);
        if (!start) continue;
        std::shared_ptr<AudioClip> clip;
        // A header with no samples is left to the decoder, which refuses it.
        const std::optional<WavHeader> header = WavHeader::Read(start->bytes, start->size);
        const float length = header && AudioDevice::Ready() ? MixedLength(MixedBytes(*header)) : 0;
        if (length > 0 && length <= kLongestDecodedOnPlay) {
            clip.reset(new AudioClip(std::string(path), nullptr, length, *file));
        } else {
            auto bytes = start->bytes.size() < start->size ? Files::ReadBytes(*file, Files::kMaxAssetBytes)
                                                           : std::optional(std::move(start->bytes));
            if (!bytes) continue;
            clip = FromBytes(*bytes, std::string(path));
        }
        loaded.Keep(*file, clip);
        return clip;
    }
    Log::Warning("Sound '{}' not found among the assets", path);
    return nullptr;
}

}  // namespace engine
