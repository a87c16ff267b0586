// AudioDevice: the process's one sound output over SDL_mixer. Open(true) tries
// the real device; headless runs, tests, and machines where no device opens get
// SDL's silent driver instead, so clips still load and know their length and
// sources keep time without a sound. The first clip load opens a silent one if
// nobody opened the device before.
#pragma once

namespace engine::AudioDevice {

void Open(bool audible);
// Whether sounds are heard (the real device is open).
bool Audible();
// Whether clips can be decoded at all.
bool Ready();

}  // namespace engine::AudioDevice
