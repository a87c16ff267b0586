// Audio sources keep time on the scene's clock (silent in tests): how long a
// clip plays, loops, one-shots, delays, clip changes and disabled sources.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "support/TestScene.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::vector<std::uint8_t> Wav(float seconds, int rate = 22050) {
    // The cast drops a fraction of a sample: 0.25 s at 22050 Hz is 5512.5, so 5512 samples and
    // 11024 data bytes. The clip is then a hair shorter than asked, and lengths are compared with
    // a tolerance.
    const std::uint32_t samples = std::uint32_t(seconds * float(rate)), data = samples * 2;
    std::vector<std::uint8_t> out(44 + data);
    // memcpy writes at any offset without an alignment concern, in the host's byte order, which
    // matches WAV's fields on a little-endian machine.
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36, plus the data.
    put32(4, 36 + data);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, std::uint32_t(rate));
    put32(28, std::uint32_t(rate) * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, data);
    // A square wave that changes sign every 20 samples, so one period is 40 samples, about 551 Hz
    // at the default rate. The cast stores -800 as its two's complement bits.
    for (std::uint32_t i = 0; i < samples; ++i) put16(44 + i * 2, std::uint16_t((i / 20) % 2 ? 800 : -800));
    return out;
}

// Members are built in the order written: `source` refers into `t.scene` and `resources` reads the
// path of `assets`, so both must stay below what they use.
struct AudioFixture : ::testing::Test {
    testsupport::TestScene t;
    testsupport::TempFolder assets;
    engine::Resources resources{assets.Path()};
    AudioSource& source = t.scene.CreateObject("game").AddComponent<AudioSource>();
    engine::AudioClipRef half, quarter;

    void SetUp() override {
        ASSERT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / "water.wav", Wav(0.5f)));
        ASSERT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / "click.wav", Wav(0.25f)));
        // One name comes without the extension and one with it; both must find their file.
        half = AudioClip::Load(resources, "Sounds/water");
        quarter = AudioClip::Load(resources, "Sounds/click.wav");
        ASSERT_TRUE(half && quarter);
    }
};

TEST_F(AudioFixture, ClipsKnowTheirLengthAndMissingOrBrokenOnesAreNone) {
    EXPECT_NEAR(half->Length(), 0.5f, 0.01f);
    EXPECT_NEAR(quarter->Length(), 0.25f, 0.01f);
    // Eight bytes: the right opening tag, but no format or data after it.
    ASSERT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / "broken.wav", std::string_view("RIFF....")));
    EXPECT_FALSE(AudioClip::Load(resources, "Sounds/broken"));
    EXPECT_FALSE(AudioClip::Load(resources, "Sounds/none"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "Sound 'Sounds/none' not found"));
}

TEST_F(AudioFixture, PlaysForTheClipsLengthOfGameTime) {
    source.SetClip(half);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    t.StepSeconds(0.45f);
    EXPECT_TRUE(source.IsPlaying());
    t.StepSeconds(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioFixture, ALoopPlaysOnUntilLoopIsTurnedOffThenFinishesItsPass) {
    source.SetClip(half);
    source.loop = true;
    source.Play();
    // Three passes take 1.5 s, so this is 0.1 s into the fourth, which ends at 2.0 s. The checks
    // below fall at 1.9 s and 2.05 s, either side of that end.
    t.StepSeconds(1.6f);  // into the fourth pass
    EXPECT_TRUE(source.IsPlaying());
    source.loop = false;
    t.StepSeconds(0.3f);
    EXPECT_TRUE(source.IsPlaying());
    t.StepSeconds(0.15f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioFixture, ADifferentClipStopsTheSoundTheSameClipDoesNot) {
    source.SetClip(half);
    source.Play();
    t.StepSeconds(0.1f);
    source.SetClip(half);
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(nullptr);  // the tools' "clip = none"
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioFixture, OneShotsCountAsPlayingAndSurviveAClipChangeButNotStop) {
    source.PlayOneShot(quarter, 0.7f);
    EXPECT_TRUE(source.IsPlaying());
    // The one-shot lasts 0.25 s whatever clip the source holds, so it ends by running out before
    // the 0.3 s step is over, not by this change.
    source.SetClip(half);
    EXPECT_TRUE(source.IsPlaying());
    t.StepSeconds(0.3f);
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(quarter);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioFixture, ADelayedPlayCountsAsPlayingWhileItWaits) {
    source.SetClip(quarter);
    source.PlayDelayed(0.3f);
    EXPECT_TRUE(source.IsPlaying());
    // The wait of 0.3 s and the clip's 0.25 s end at 0.55 s: 0.5 s is inside the clip and 0.6 s is
    // past it.
    t.StepSeconds(0.5f);
    EXPECT_TRUE(source.IsPlaying());
    t.StepSeconds(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioFixture, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
    source.SetClip(half);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    // Neither kind of play may start while the source is disabled.
    source.Play();
    source.PlayOneShot(quarter);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
