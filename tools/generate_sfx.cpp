// generate_sfx OUT_DIR: synthesises the game's short sounds and loops into
// OUT_DIR/sounds/NAME.wav (16-bit mono PCM). Deterministic.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "tools/sound/SfxSynth.h"
#include "tools/sound/VoiceSynth.h"

// Four threads draw names from one shared list, so a slow sound holds up only its own worker; any
// failed write makes the exit code 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_sfx OUT_DIR\n");
        return 1;
    }
    std::filesystem::path sounds = std::filesystem::path(argv[1]) / "sounds";
    const std::vector<std::string> names = sound::SfxNames();
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> ok = true;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            // The atomic increment gives each index to one worker; with 10 names, the four stop on
            // drawing 10 to 13.
            for (std::size_t k; (k = next++) < names.size();) {
                auto samples = sound::SynthesiseSfx(names[k]);
                // A failure only clears the flag, so the remaining sounds are still written.
                if (!engine::Files::WriteAtomically(sounds / (names[k] + ".wav"), sound::EncodeWav(samples)))
                    ok = false;
            }
        });
    // The workers hold references to these locals, and `ok` is final only once all have joined.
    for (auto& w : workers) w.join();
    return ok ? 0 : 2;
}
