#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SharedFileCache.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    if (!AudioDevice::Ready()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Warning("Sound '{}' is not a readable WAV or OGG: {}", name, SDL_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    float length =
        frequency > 0 && bytesPerFrame > 0 ? float(chunk->alen) / float(bytesPerFrame) / float(frequency) : 0;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), chunk, length));
}

std::shared_ptr<AudioClip> AudioClip::Load(const Resources& resources, std::string_view path) {
    // Every customer of a voice says the same clips: each file is decoded once
    // while anything holds it (decoded, a few seconds of sound are megabytes).
    static SharedFileCache<AudioClip> loaded;
    for (const char* ext : {".wav", ".ogg", ""}) {
        const std::string candidate = std::string(path) + ext;
        const std::optional<std::filesystem::path> file = resources.Locate(candidate);
        if (!file) continue;
        if (auto known = loaded.Find(*file)) return known;
        auto bytes = resources.LoadBytes(candidate);
        if (!bytes) continue;
        auto clip = FromBytes(*bytes, std::string(path));
        loaded.Keep(*file, clip);
        return clip;
    }
    Log::Warning("Sound '{}' not found among the assets", path);
    return nullptr;
}

}  // namespace engine
