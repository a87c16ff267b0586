/*
 * Counts a timer down while a customer is present, pausing it otherwise, and plays a random clip
 * when it runs out.
 */
#include "game/core/RandomAmbientSounds.h"

#include "engine/Random.h"
#include "game/core/GameManager.h"

namespace game {

void RandomAmbientSounds::Update() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !manager->character) return;
    randomSoundTimer -= GetTime().deltaTime;
    if (randomSoundTimer > 0) return;
    engine::Random& random = GetRandom();
    if (!randomSounds.empty()) {
        const engine::AudioClipRef& clip = randomSounds[random.Range(0, static_cast<int>(randomSounds.size()))];
        if (engine::AudioSource* source = manager->soundEffect.Get(); source && clip) source->PlayOneShot(clip);
    }
    // Set even when nothing could be played, so an empty list waits a full interval too.
    randomSoundTimer = float(random.Range(20, 30));
}

}  // namespace game
