// generate_voices OUT_DIR: synthesises the customers' voice clips into
// OUT_DIR/customers/voices/female/voice_NN.wav and .../male/voice_NN.wav, NN
// being the clip's index in a customer's sounds (two digits). Deterministic.
#include <cstdio>
#include <filesystem>

#include "engine/Files.h"
#include "tools/sound/VoiceSynth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_voices OUT_DIR\n");
        return 1;
    }
    std::filesystem::path voices = std::filesystem::path(argv[1]) / "customers" / "voices";
    bool ok = true;
    auto write = [&](const char* set, const sound::Voice& voice, const std::vector<sound::Clip>& clips) {
        for (const sound::Clip& clip : clips) {
            char name[32];
            std::snprintf(name, sizeof name, "voice_%02d.wav", clip.index);
            auto samples =
                sound::Speak(voice, clip.syllables, std::uint32_t(clip.index) + (voice.pitch > 200 ? 100u : 0u));
            ok = ok && engine::Files::WriteAtomically(voices / set / name, sound::EncodeWav(samples));
        }
    };
    write("female", sound::FemaleVoice(), sound::FemaleClips());
    write("male", sound::MaleVoice(), sound::MaleClips());
    return ok ? 0 : 2;
}
