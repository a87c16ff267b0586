/*
 * Looks the mix up before adding one, so repeated calls share it.
 */
#include "engine/audio/AudioMix.h"

#include "engine/Scene.h"

namespace engine {

AudioMix& AudioMix::Of(Scene& scene) {
    if (auto* mix = scene.GetSystem<AudioMix>()) return *mix;
    return scene.AddSystem<AudioMix>();
}

}  // namespace engine
