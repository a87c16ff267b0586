// Audio sources keep time on the scene's clock (silent in tests): how long a
// clip plays, loops, one-shots, delays, clip changes and disabled sources; the
// scene's mix over their volumes and repeated one-shots.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioSource.h"
#include "support/TestScene.h"
#include "support/WavFile.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// The tests play short generated tones on sources in a test scene and move time on by stepping it,
// so the expected results follow from clip lengths and delays. The fixture writes two wav files to
// a temporary folder, half a second and a quarter long, and loads them through the same resource
// lookup as the game. Tests then either ask whether a source is playing or list what it sounds
// right now with the volume of each sound. The mix belongs to the scene and is shared by its
// sources, so a change to it reaches them all.
struct AudioFixture : ::testing::Test {
    testsupport::TestScene t;
    testsupport::TempFolder assets;
    // This needs the folder's path, so it must stay below the folder in the member order.
    engine::Resources resources{assets.Path()};
    AudioSource& source = t.scene.CreateObject("game").AddComponent<AudioSource>();
    engine::AudioClipRef half, quarter;

    void SetUp() override {
        ASSERT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / "water.wav", testsupport::ToneWav(0.5f)));
        ASSERT_TRUE(
            engine::Files::WriteAtomically(assets.Path() / "Sounds" / "click.wav", testsupport::ToneWav(0.25f)));
        // One clip is loaded without its extension and one with it; both are found, and each keeps
        // the name it was asked for, which the volume tests further down rely on.
        half = AudioClip::Load(resources, "Sounds/water");
        quarter = AudioClip::Load(resources, "Sounds/click.wav");
        ASSERT_TRUE(half && quarter);
    }
};

TEST_F(AudioFixture, ClipsKnowTheirLengthAndMissingOrBrokenOnesAreNone) {
    EXPECT_NEAR(half->Length(), 0.5f, 0.01f);
    EXPECT_NEAR(quarter->Length(), 0.25f, 0.01f);
    // The file starts like a wav but holds no sound, so it is found and then fails to decode.
    ASSERT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / "broken.wav", std::string_view("RIFF....")));
    EXPECT_FALSE(AudioClip::Load(resources, "Sounds/broken"));
    EXPECT_FALSE(AudioClip::Load(resources, "Sounds/none"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "Sound 'Sounds/none' not found"));
}

TEST_F(AudioFixture, LoadsOfOneFileShareOneClipWhileItIsHeld) {
    // Nine customers say the same voice clips: one decoded copy, however it is named.
    EXPECT_EQ(AudioClip::Load(resources, "Sounds/water.wav"), half);
    // The shared copy goes by file: another sound gets a clip of its own.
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
    // Three passes take 1.5 seconds, so at 1.6 the fourth has begun and will end at 2.0. With
    // looping turned off, 1.9 is still inside that pass and 2.05 is past it.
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
    // Setting the clip that is already set changes nothing, so it does not cut the sound off.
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
    // The quarter-second one-shot is over by now. Silence here also shows that setting a clip does
    // not start it.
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
    // The delay and the clip add up to 0.55 seconds: at 0.5 the clip is still sounding, at 0.6 it
    // has ended.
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
    // Sounds asked for while the source is disabled are ignored.
    source.Play();
    source.PlayOneShot(quarter);
    EXPECT_FALSE(source.IsPlaying());
}

// What the source is heard playing: "clip@volume" for each sound, main clip first.
std::vector<std::string> Heard(const AudioSource& source) {
    std::vector<std::string> out;
    // The volume is written with six decimals, so 0.4 appears as "0.400000" in the expected lists.
    for (const AudioSource::Sounding& s : source.SoundingNow()) out.push_back(s.clip + "@" + std::to_string(s.volume));
    return out;
}

TEST_F(AudioFixture, SoundingNowNamesEachSoundWithTheVolumeItIsHeardAt) {
    // The source's volume multiplies the one-shot's own: 0.8 times 0.5 gives 0.4. The delay holds
    // back the main clip only. By 0.3 seconds the one-shot has ended at 0.25 and the main clip,
    // begun at 0.1, sounds at the source's full 0.8.
    source.volume = 0.8f;
    source.SetClip(half);
    source.loop = true;
    source.PlayDelayed(0.1f);
    source.PlayOneShot(quarter, 0.5f);
    EXPECT_EQ(Heard(source), (std::vector<std::string>{"Sounds/click.wav@0.400000"})) << "the delayed clip waits";
    t.StepSeconds(0.3f);
    EXPECT_EQ(Heard(source), (std::vector<std::string>{"Sounds/water@0.800000"})) << "the one-shot has ended";
}

TEST_F(AudioFixture, TheScenesMixScalesEverySourceAndEverySoundOnIt) {
    AudioSource& other = t.scene.CreateObject("ambience").AddComponent<AudioSource>();
    // The mix is a third factor: the main clip has 1 times 0.5, the one-shot 0.6 times 0.5, which
    // is 0.3. It also reaches the other source, which existed before the mix was changed.
    engine::AudioMix::Of(t.scene).volume = 0.5f;
    source.SetClip(half);
    source.Play();
    source.PlayOneShot(quarter, 0.6f);
    other.PlayOneShot(quarter);
    EXPECT_EQ(Heard(source), (std::vector<std::string>{"Sounds/water@0.500000", "Sounds/click.wav@0.300000"}));
    EXPECT_EQ(Heard(other), (std::vector<std::string>{"Sounds/click.wav@0.500000"}));
    EXPECT_EQ(&engine::AudioMix::Of(t.scene), t.scene.GetSystem<engine::AudioMix>()) << "one mix per scene";
}

TEST_F(AudioFixture, TheRepeatGapDropsTheSameOneShotTooSoonOnTheSameSourceOnly) {
    AudioSource& other = t.scene.CreateObject("ambience").AddComponent<AudioSource>();
    // The gap of one second is kept per source and per clip, so a different clip, or the same clip
    // on another source, is not held back.
    engine::AudioMix::Of(t.scene).oneShotRepeatGap = 1;
    auto count = [](const AudioSource& s) { return s.SoundingNow().size(); };

    source.PlayOneShot(quarter);
    source.PlayOneShot(quarter);
    source.PlayOneShot(half);
    other.PlayOneShot(quarter);
    EXPECT_EQ(count(source), 2u) << "the second click is dropped, the water plays";
    EXPECT_EQ(count(other), 1u) << "another source keeps its own time";

    t.StepSeconds(0.5f);
    source.PlayOneShot(quarter);
    EXPECT_EQ(count(source), 0u) << "still within the gap of the heard click: nothing plays";
    // This is 1.05 seconds after the click that was heard but only 0.55 after the one that was
    // dropped. It plays, so a dropped one-shot does not start the gap again.
    t.StepSeconds(0.55f);
    source.PlayOneShot(quarter);
    EXPECT_EQ(count(source), 1u) << "a whole gap after the heard click";

    // The main clip is never dropped, looping or not.
    source.SetClip(quarter);
    source.Play();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The two sounds are the one-shot just started and the main clip. The second Play did not add
    // another copy, and the gap did not apply although the clip is the same.
    EXPECT_EQ(count(source), 2u);
}

TEST_F(AudioFixture, WithoutAGapEveryOneShotPlays) {
    // All three start at the same moment and sound together; by default nothing is dropped.
    for (int i = 0; i < 3; ++i) source.PlayOneShot(quarter);
    EXPECT_EQ(source.SoundingNow().size(), 3u);
}

}  // namespace
