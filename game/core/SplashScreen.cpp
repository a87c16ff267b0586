/*
 * Starts the splash's loading sound and the salon's music on two separate audio sources, warning
 * when a source is missing.
 */
#include "game/core/SplashScreen.h"

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameManager.h"

namespace game {

void SplashScreen::StartAudio() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Warning("SplashScreen: '{}' has no audio source for its loading sound", GetObject().name);
        return;
    }
    if (loadingAudio) source->PlayOneShot(loadingAudio);
}

void SplashScreen::StartMusic() {
    const GameManager* manager = GameManager::Instance();
    // The manager, its object or that object's source may be absent; a null at one step carries
    // through to the single warning below.
    const engine::SceneObject* game = manager ? manager->game.Get() : nullptr;
    auto* music = game ? game->GetComponent<engine::AudioSource>() : nullptr;
    if (!music) {
        engine::Log::Warning("SplashScreen: no music source on the game manager's game object");
        return;
    }
    music->Play();
}

}  // namespace game
