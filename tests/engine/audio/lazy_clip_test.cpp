// A WAV file's clip knows its length from the header and decodes its samples
// when first played: the same length and samples as a clip decoded at load, for
// every kind of plain PCM file; a file broken by the time it is played logs once
// and plays as nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavHeader.h"
#include "support/TestScene.h"
#include "support/WavFile.h"

using engine::AudioClip;

namespace {

struct LazyClipFixture : ::testing::Test {
    testsupport::TestScene t;
    testsupport::TempFolder assets;
    engine::Resources resources{assets.Path()};

    std::vector<std::uint8_t> Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        EXPECT_TRUE(engine::Files::WriteAtomically(assets.Path() / "Sounds" / (name + ".wav"), bytes));
        return bytes;
    }
};

struct Kind {
    int channels, bits, rate;
    float seconds;
};

TEST_F(LazyClipFixture, TheLengthFromTheHeaderIsTheDecodedLengthAndTheSamplesAreTheSame) {
    // Rates the mixer must convert (up, down, by a ratio that is no whole number)
    // and odd frame counts, where a length counted differently would show.
    const Kind kinds[] = {
        {1, 16, 22050, 0.5f},   {2, 16, 22050, 0.31f}, {1, 8, 22050, 0.77f},   {2, 8, 11025, 1.13f},
        {1, 16, 44100, 0.29f},  {2, 16, 44100, 1.0f},  {1, 16, 48000, 0.73f},  {2, 8, 48000, 0.41f},
        {1, 16, 8000, 2.007f},  {2, 16, 32000, 0.9f},  {1, 8, 16000, 0.333f},  {2, 16, 96000, 0.21f},
        {1, 16, 12345, 0.617f}, {2, 8, 7919, 0.913f},  {1, 16, 50000, 1.337f}, {2, 16, 37800, 0.1f},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(testing::Message() << k.channels << " channels, " << k.bits << " bits, " << k.rate << " Hz, "
                                        << k.seconds << " s");
        const auto bytes = Write("tone", testsupport::ToneWav(k.seconds, k.rate, k.channels, k.bits));
        const engine::AudioClipRef eager = AudioClip::FromBytes(bytes, "eager");
        const engine::AudioClipRef lazy = AudioClip::Load(resources, "Sounds/tone");
        ASSERT_TRUE(eager && lazy);
        EXPECT_FALSE(lazy->Decoded());
        EXPECT_EQ(lazy->Length(), eager->Length());
        EXPECT_NEAR(lazy->Length(), k.seconds, 0.001f);
        EXPECT_TRUE(std::ranges::equal(lazy->Samples(), eager->Samples()));
        EXPECT_TRUE(lazy->Decoded());
        EXPECT_EQ(lazy->Length(), eager->Length()) << "decoding does not change the length";
    }
    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Warning, "Sound"));
}

TEST_F(LazyClipFixture, ADataChunkCutShortIsAsLongAsWhatTheFileHolds) {
    auto bytes = testsupport::ToneWav(0.5f, 22050, 2, 16);
    bytes.resize(bytes.size() - 4 * 1001 - 3);  // a partial frame at the end too
    Write("cut", bytes);
    // Read from the file's first bytes and its size, as a clip is loaded.
    const auto whole = engine::WavHeader::Read(bytes);
    const auto head = engine::WavHeader::Read(std::span(bytes).first(64), bytes.size());
    ASSERT_TRUE(whole && head);
    EXPECT_EQ(head->frames, whole->frames);
    EXPECT_FALSE(engine::WavHeader::Read(std::span(bytes).first(30), bytes.size())) << "the format chunk cut";
    const engine::AudioClipRef eager = AudioClip::FromBytes(bytes, "eager");
    const engine::AudioClipRef lazy = AudioClip::Load(resources, "Sounds/cut");
    ASSERT_TRUE(eager && lazy);
    EXPECT_FALSE(lazy->Decoded());
    EXPECT_EQ(lazy->Length(), eager->Length());
    EXPECT_TRUE(std::ranges::equal(lazy->Samples(), eager->Samples()));
}

TEST_F(LazyClipFixture, ALongSoundIsDecodedAtLoadSoThatItsFirstPlayCostsNoFrame) {
    Write("music", testsupport::ToneWav(4.5f));
    Write("voice", testsupport::ToneWav(3.5f));
    EXPECT_TRUE(AudioClip::Load(resources, "Sounds/music")->Decoded());
    EXPECT_FALSE(AudioClip::Load(resources, "Sounds/voice")->Decoded());
}

TEST_F(LazyClipFixture, FilesTheHeaderDoesNotDescribeAreDecodedAtLoad) {
    auto floats = testsupport::ToneWav(0.5f, 22050, 1, 16);
    floats[20] = 3;  // IEEE float samples: 16 bits is no such file, so the decoder refuses it
    Write("floats", floats);
    EXPECT_FALSE(engine::WavHeader::Read(floats));
    EXPECT_FALSE(AudioClip::Load(resources, "Sounds/floats"));

    auto dataFirst = testsupport::ToneWav(0.1f);
    EXPECT_TRUE(engine::WavHeader::Read(dataFirst));
    std::rotate(dataFirst.begin() + 12, dataFirst.begin() + 36, dataFirst.end());  // data before fmt
    EXPECT_FALSE(engine::WavHeader::Read(dataFirst));
}

TEST_F(LazyClipFixture, AFileBrokenByItsFirstPlayLogsOnceAndPlaysAsNothingForItsLength) {
    Write("water", testsupport::ToneWav(0.5f));
    const engine::AudioClipRef clip = AudioClip::Load(resources, "Sounds/water");
    ASSERT_TRUE(clip);
    auto broken = testsupport::ToneWav(0.5f);
    broken.resize(44);
    std::fill(broken.begin() + 12, broken.end(), 0);  // the header is gone too
    Write("water", broken);

    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_FALSE(clip->Chunk());
    EXPECT_EQ(t.log.Count("Sound 'Sounds/water' cannot be decoded and plays as nothing"), 1);

    // The game's clock still counts it as playing for the length it was loaded with.
    auto& source = t.scene.CreateObject("game").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.Play();
    t.StepSeconds(0.45f);
    EXPECT_TRUE(source.IsPlaying());
    t.StepSeconds(0.1f);
    EXPECT_FALSE(source.IsPlaying());

    std::filesystem::remove(assets.Path() / "Sounds" / "water.wav");
    const engine::AudioClipRef gone = AudioClip::Load(resources, "Sounds/water");
    EXPECT_FALSE(gone) << "a removed file is not found, even while its clip is held";
}

TEST_F(LazyClipFixture, ARemovedFileLogsWhyWhenItsClipIsFirstPlayed) {
    Write("click", testsupport::ToneWav(0.25f));
    const engine::AudioClipRef clip = AudioClip::Load(resources, "Sounds/click");
    ASSERT_TRUE(clip);
    std::filesystem::remove(assets.Path() / "Sounds" / "click.wav");
    EXPECT_FALSE(clip->Chunk());
    EXPECT_FALSE(clip->Chunk());
    EXPECT_EQ(t.log.Count("Sound 'Sounds/click' cannot be decoded and plays as nothing"), 1);
    EXPECT_NEAR(clip->Length(), 0.25f, 0.01f);
}

}  // namespace
