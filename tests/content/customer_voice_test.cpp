// The customers' voice clips: a valid 16-bit mono 22050 Hz WAV at every index
// the reactions play, for both voice sets, and the two sets sound different.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "content/customers/CustomerLibrary.h"
#include "support/TestScene.h"

namespace {

struct Wav {
    int channels = 0, sampleRate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// Walks the chunks of a RIFF/WAVE file; false when it is not one.
bool ParseWav(const std::vector<std::uint8_t>& b, Wav& wav) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
    if (U32(b, 4) + 8 != b.size()) return false;
    bool format = false, data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = U32(b, at + 4);
        if (at + 8 + size > b.size()) return false;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if ((b[at + 8] | b[at + 9] << 8) != 1) return false;  // PCM
            wav.channels = b[at + 10] | b[at + 11] << 8;
            wav.sampleRate = int(U32(b, at + 12));
            wav.bits = b[at + 22] | b[at + 23] << 8;
            format = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(std::int16_t(b[at + 8 + i] | b[at + 9 + i] << 8));
            data = true;
        }
        at += 8 + size + (size & 1);
    }
    return format && data;
}

Wav Load(testsupport::TestScene& t, bool female, int index) {
    Wav wav;
    auto bytes = t.app.GetResources().LoadBytes(content::CustomerLibrary::VoiceClipPath(female, index));
    EXPECT_TRUE(bytes) << (female ? "female " : "male ") << index;
    if (bytes) {
        EXPECT_TRUE(ParseWav(*bytes, wav));
    }
    return wav;
}

// Zero crossings per second: higher for a higher voice.
float Crossings(const Wav& wav) {
    int n = 0;
    for (std::size_t i = 1; i < wav.samples.size(); ++i) n += (wav.samples[i - 1] < 0) != (wav.samples[i] < 0);
    return float(n) * float(wav.sampleRate) / float(wav.samples.size());
}

}  // namespace

TEST(CustomerVoices, EveryReactionIndexHasAShortClearClip) {
    testsupport::TestScene t;
    const std::vector<int> female = {0, 1, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 24};
    const std::vector<int> male = {1, 2, 3, 4, 5};
    for (bool isFemale : {true, false})
        for (int index : isFemale ? female : male) {
            SCOPED_TRACE((isFemale ? "female " : "male ") + std::to_string(index));
            Wav wav = Load(t, isFemale, index);
            EXPECT_EQ(wav.channels, 1);
            EXPECT_EQ(wav.sampleRate, 22050);
            EXPECT_EQ(wav.bits, 16);
            float seconds = float(wav.samples.size()) / 22050.0f;
            EXPECT_GT(seconds, 0.15f);
            EXPECT_LT(seconds, 1.5f);
            int peak = 0;
            for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
            EXPECT_GT(peak, 16000);  // loud enough, never clipped flat at the top
            EXPECT_LT(peak, 32767);
            // It starts and ends quietly, so it never clicks.
            EXPECT_LT(std::abs(int(wav.samples.front())), 2000);
            EXPECT_LT(std::abs(int(wav.samples.back())), 2000);
        }
}

TEST(CustomerVoices, TheTwoVoiceSetsSoundDifferent) {
    testsupport::TestScene t;
    // Both sets say the same sad "aww" (female 0, male 1); the female voice is higher.
    Wav female = Load(t, true, 0), male = Load(t, false, 1);
    EXPECT_GT(Crossings(female), Crossings(male) * 1.3f);
    EXPECT_EQ(content::CustomerLibrary::VoiceClipPath(true, 3), "customers/voices/female/voice_03.wav");
}
