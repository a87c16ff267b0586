// The customers' voice clips: a valid 16-bit mono 22050 Hz WAV at every index
// the reactions play, for both voice sets, and the two sets sound different.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "content/customers/CustomerLibrary.h"
#include "support/TestScene.h"
#include "support/WavFile.h"

namespace {

using testsupport::ParseWav;
using testsupport::Wav;

Wav Load(testsupport::TestScene& t, bool female, int index) {
    Wav wav;
    auto bytes = t.app.GetResources().LoadBytes(content::CustomerLibrary::VoiceClipPath(female, index));
    EXPECT_TRUE(bytes) << (female ? "female " : "male ") << index;
    if (bytes) {
        EXPECT_TRUE(ParseWav(*bytes, wav));
        EXPECT_EQ(wav.format, 1) << "PCM";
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
