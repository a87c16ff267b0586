// Audio sources keep time on the scene's clock (silent in tests): how long a
// clip plays, loops, one-shots, delays, clip changes and disabled sources.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "support/TestScene.h"
#include "support/WavFile.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

struct AudioFixture : ::testing::Test {
    testsupport::TestScene t;
    testsupport::TempFolder assets;
    engine::Resources resources{assets.Path()};
    AudioSource& source = t.scene.CreateObject("game").AddComponent<AudioSource>();
    engine::AudioClipRef half, quarter;

    void SetUp() override {
        ASSERT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / "water.wav", testsupport::ToneWav(0.5f)));
        ASSERT_TRUE(
            engine::Files::WriteAtomically(assets.Path() / "Sounds" / "click.wav", testsupport::ToneWav(0.25f)));
        half = AudioClip::Load(resources, "Sounds/water");
        quarter = AudioClip::Load(resources, "Sounds/click.wav");
        ASSERT_TRUE(half && quarter);
    }
};

TEST_F(AudioFixture, ClipsKnowTheirLengthAndMissingOrBrokenOnesAreNone) {
    EXPECT_NEAR(half->Length(), 0.5f, 0.01f);
    EXPECT_NEAR(quarter->Length(), 0.25f, 0.01f);
    ASSERT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / "broken.wav", std::string_view("RIFF....")));
    EXPECT_FALSE(AudioClip::Load(resources, "Sounds/broken"));
    EXPECT_FALSE(AudioClip::Load(resources, "Sounds/none"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "Sound 'Sounds/none' not found"));
}

TEST_F(AudioFixture, LoadsOfOneFileShareOneClipWhileItIsHeld) {
    // Nine customers say the same voice clips: one decoded copy, however it is named.
    EXPECT_EQ(AudioClip::Load(resources, "Sounds/water.wav"), half);
    EXPECT_NE(AudioClip::Load(resources, "Sounds/click"), half);
    // Once nobody holds it, the next load reads the file as it is now.
    half.reset();
    ASSERT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / "water.wav", testsupport::ToneWav(1.0f)));
    auto again = AudioClip::Load(resources, "Sounds/water");
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->Length(), 1.0f, 0.01f);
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
    source.Play();
    source.PlayOneShot(quarter);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
