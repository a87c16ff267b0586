/*
 * Opens the mixer at most once per process and keeps the outcome in `state`. The first Open
 * decides and later ones return at once, even after a failure. Ready itself opens silently, so
 * Open(true) has to come before the first Ready.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace engine::AudioDevice {

namespace {

struct State {
    bool opened = false;
    bool audible = false;
    bool ready = false;
};
State state;

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Shut down again so that the retry initialises audio afresh and picks up the dummy driver
        // hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(32);
    return true;
}

}  // namespace

void Open(bool audible) {
    if (state.opened) return;
    state.opened = true;
    Mix_Init(MIX_INIT_OGG);
    if (audible && TryOpen()) {
        state.audible = state.ready = true;
        return;
    }
    if (audible) Log::Warning("Sound: no audio device ({}); playing silently", SDL_GetError());
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    state.ready = TryOpen();
    if (!state.ready) Log::Warning("Sound: clips cannot be decoded: {}", SDL_GetError());
}

bool Audible() { return state.audible; }

bool Ready() {
    Open(false);
    return state.ready;
}

}  // namespace engine::AudioDevice
