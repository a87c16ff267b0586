// A small mono 16-bit WAV for tests that need a sound clip of a known length: a
// quiet square tone, so it is audible if it is ever played.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

std::vector<std::uint8_t> ToneWav(float seconds, int rate = 22050);

}  // namespace testsupport
