// SfxSynth: the game's short sounds (every tool's clips, pick-up and drop,
// buttons, coins, the level-up fanfare) and its loops (tool running sounds, the
// menu music, the salon ambience), synthesised from noise, oscillators,
// envelopes and filters. Loops are seamless and start and end at a quiet zero
// crossing, so they repeat without a click. Deterministic: the same sound is the
// same samples on every build. Mono, kSampleRate (VoiceSynth.h), 16-bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

// Every sound's name, in a fixed order; the file is sounds/NAME.wav.
std::vector<std::string> SfxNames();
// The samples of the sound of that name; an unknown name gives none.
std::vector<std::int16_t> SynthesiseSfx(const std::string& name);

}  // namespace sound
