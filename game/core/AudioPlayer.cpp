/*
 * Takes the game manager's audio source once at start and sends both sounds through it as
 * one-shots.
 */
#include "game/core/AudioPlayer.h"

#include "engine/Log.h"
#include "game/core/GameManager.h"

namespace game {

void AudioPlayer::Start() {
    const GameManager* manager = GameManager::Instance();
    audioSource = manager ? manager->GetComponent<engine::AudioSource>() : nullptr;
    if (!audioSource) engine::Log::Warning("AudioPlayer: the game manager has no audio source; its sounds stay silent");
}

void AudioPlayer::Play(const engine::AudioClipRef& clip) {
    // Source and clip are tested on each call, so an unset clip is skipped without a log entry.
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace game
