// The generated UI sprites and sounds: every sprite the UI names is found as a
// resource and decodes to a picture that is neither empty nor cut off at its
// edge; every sound is a 16-bit mono 22050 Hz WAV of a sensible length, one-shots
// begin and end in silence and loops join without a click; and the generators
// write the same bytes every time they run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Files.h"
#include "engine/render/ImageCodec.h"
#include "support/ReadFile.h"
#include "support/TestScene.h"
#include "support/WavFile.h"

namespace {

// Two tables, one of sprites and one of sounds, drive all the tests here. The first two tests load
// each entry through the game's resources and measure the decoded pixels or samples against the
// limits in its row. The last test runs both generators again into a temporary folder and compares
// each listed file with the one already built. A new asset therefore needs just one row to get
// both the quality check and the repeatability check, and an asset without a row is checked by
// neither.
struct SpriteCase {
    const char* name;
    int width, height;
    bool outlined = true;  // the level bar's fill sits inside the frame's outline
};

constexpr int kIcon = 128;

// The 128x128 icons.
const char* const kIcons[] = {"back",
                              "camera",
                              "gallery",
                              "settings",
                              "sound_on",
                              "sound_off",
                              "calm_on",
                              "calm_off",
                              "play",
                              "coin",
                              "star",
                              "close",
                              "lock",
                              "tool_scissors",
                              "tool_razor",
                              "tool_clipper",
                              "tool_comb",
                              "tool_brush",
                              "tool_towel",
                              "tool_hair_dryer",
                              "tool_hair_grower",
                              "tool_beard_grower",
                              "tool_color_brush",
                              "tool_highlight_brush",
                              "tool_curling_iron",
                              "tool_waving_iron",
                              "tool_straightening_iron",
                              "tool_braider_1",
                              "tool_braider_2",
                              "tool_rubber_band",
                              "tool_shampoo",
                              "tool_shower",
                              "tool_shaving_cream",
                              "tool_gel",
                              "menu_clothing",
                              "menu_accessories",
                              "menu_hats",
                              "menu_glasses",
                              "menu_necklaces",
                              "menu_earrings",
                              "menu_scarves",
                              "menu_masks",
                              "menu_hair_accessories"};

// The list is put together on the first call and kept for later ones, so the tests that walk it
// share the same entries. Sprites with their own sizes or rules come first, then every icon is
// added at 128 by 128.
const std::vector<SpriteCase>& Sprites() {
    static const std::vector<SpriteCase> sprites = [] {
        std::vector<SpriteCase> s = {
            {"button_round", kIcon, kIcon},    {"button_pill", 256, 128},    {"levelbar_frame", 512, 96},
            {"levelbar_fill", 484, 64, false}, {"no_photo_frame", 320, 384},
        };
        for (const char* icon : kIcons) s.push_back({icon, kIcon, kIcon});
        return s;
    }();
    return sprites;
}

TEST(GeneratedSprites, EverySpriteDecodesAtItsSizeWithArtInsideItsEdge) {
    testsupport::TestScene t;
    for (const SpriteCase& c : Sprites()) {
        SCOPED_TRACE(c.name);
        // Sprites are asked for without an extension, while the sounds below include theirs; the
        // file on disk is a .png either way.
        auto bytes = t.app.GetResources().LoadBytes(std::string("ui/") + c.name);
        // A missing sprite ends the test at once, because the bytes are dereferenced on the next
        // line.
        ASSERT_TRUE(bytes);
        auto image = engine::ImageCodec::Decode(*bytes, c.name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), c.width);
        EXPECT_EQ(image->Height(), c.height);
        // `painted` counts pixels more than half opaque, `dark` counts nearly solid ones whose
        // three channels sum to less than 200 of a possible 765, and `onEdge` counts visible
        // pixels in the outermost row or column.
        int painted = 0, dark = 0, onEdge = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x) {
                engine::Color32 p = image->GetPixel(x, y);
                if (p.a > 128) ++painted;
                if (p.a > 200 && p.r + p.g + p.b < 200) ++dark;
                bool edge = x == 0 || y == 0 || x == image->Width() - 1 || y == image->Height() - 1;
                // Alpha up to 64 is let through, so a faint soft fringe may touch the border but
                // solid art may not.
                if (edge && p.a > 64) ++onEdge;
            }
        int area = image->Width() * image->Height();
        // The limits grow with the sprite and use whole-number division: a 128 by 128 icon has
        // 16384 pixels, so more than 2730 must be painted and, if it is outlined, more than 163
        // must be dark.
        EXPECT_GT(painted, area / 6) << "too little is painted";
        if (c.outlined) {
            EXPECT_GT(dark, area / 100) << "no dark outline to read it by";
        }
        EXPECT_EQ(onEdge, 0) << "the art is cut off at the sprite's edge";
    }
}

using testsupport::ParseWav;
using testsupport::Wav;

// `loop` chooses which rules the two ends of the sound must meet. The length limits are in
// seconds, and both are inclusive.
struct SoundCase {
    const char* name;
    bool loop;
    float minSeconds, maxSeconds;
};

const SoundCase kSounds[] = {
    {"scissors_snip_1", false, 0.1f, 0.5f},
    {"scissors_snip_2", false, 0.1f, 0.5f},
    {"scissors_snip_3", false, 0.1f, 0.5f},
    {"razor_buzz_1", true, 0.5f, 2},
    {"razor_buzz_2", true, 0.5f, 2},
    {"clipper_start", false, 0.2f, 0.6f},
    {"clipper_loop", true, 0.5f, 2},
    {"clipper_end", false, 0.2f, 0.8f},
    {"comb_stroke_1", true, 0.3f, 1.5f},
    {"comb_stroke_2", true, 0.3f, 1.5f},
    {"brush_stroke_1", true, 0.3f, 1.5f},
    {"brush_stroke_2", true, 0.3f, 1.5f},
    {"towel_rub_loop", true, 1, 3},
    {"hair_dryer_tap", false, 0.03f, 0.2f},
    {"hair_dryer_start", false, 0.2f, 0.8f},
    {"hair_dryer_loop", true, 1, 3},
    {"hair_dryer_end", false, 0.2f, 1},
    {"grower_sparkle_loop", true, 1, 3},
    {"grower_end", false, 0.2f, 1.2f},
    {"color_spray", false, 0.2f, 1},
    {"iron_steam_loop", true, 1, 3},
    {"iron_press", false, 0.2f, 0.8f},
    {"iron_end", false, 0.2f, 0.8f},
    {"braid_twist_1", false, 0.15f, 0.6f},
    {"braid_twist_2", false, 0.15f, 0.6f},
    {"braider_start", false, 0.15f, 0.6f},
    {"braider_loop_1", true, 0.5f, 2},
    {"braider_loop_2", true, 0.5f, 2},
    {"braider_end", false, 0.15f, 0.6f},
    {"rubber_band_snap", false, 0.15f, 0.6f},
    {"shampoo_squish_loop", true, 1, 3},
    {"bubbles_pop", false, 0.2f, 1},
    {"shower_start", false, 0.2f, 0.8f},
    {"shower_loop", true, 1, 3},
    {"shower_end", false, 0.2f, 0.8f},
    {"shaving_cream_start", false, 0.15f, 0.6f},
    {"shaving_cream_loop", true, 0.5f, 2},
    {"shaving_cream_end", false, 0.2f, 0.8f},
    {"gel_squirt", false, 0.2f, 0.8f},
    {"pick_up", false, 0.08f, 0.4f},
    {"drop", false, 0.08f, 0.4f},
    {"button_tap", false, 0.05f, 0.3f},
    {"slide_screen", false, 0.2f, 0.8f},
    {"camera_shutter", false, 0.15f, 0.6f},
    {"coin", false, 0.2f, 0.8f},
    {"double_coin", false, 0.4f, 1.2f},
    {"level_up", false, 1, 3},
    {"unlock", false, 0.6f, 2},
    {"press_play", false, 0.5f, 2},
    {"music_loop", true, 8, 16},
    {"salon_ambience", true, 6, 20},
};

TEST(GeneratedSounds, EverySoundIsAShortCleanWavAndEveryLoopJoinsWithoutAClick) {
    testsupport::TestScene t;
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        auto bytes = t.app.GetResources().LoadBytes(std::string("sounds/") + c.name + ".wav");
        ASSERT_TRUE(bytes);
        Wav wav;
        ASSERT_TRUE(ParseWav(*bytes, wav));
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 22050);
        EXPECT_EQ(wav.bits, 16);
        // Guarantees samples for the front and back reads below, which are undefined on an empty
        // vector.
        ASSERT_GT(wav.samples.size(), 100u);
        // Dividing by the fixed rate gives true seconds because the sample rate has just been
        // compared with the same number.
        float seconds = float(wav.samples.size()) / 22050.0f;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        // Only one-shots have a size limit. At 2 bytes a sample a second takes 44100 bytes, so the
        // longest one-shot the table allows, 3 s, comes to about 132 KB and fits under 200 KB.
        if (!c.loop) {
            EXPECT_LT(bytes->size(), 200u * 1024u);
        }
        int peak = 0, steepest = 0;
        // One pass finds the loudest sample and the biggest jump between neighbours. The jump is
        // kept for judging the loop seam further down.
        for (std::size_t i = 0; i < wav.samples.size(); ++i) {
            peak = std::max(peak, std::abs(int(wav.samples[i])));
            // The first sample has no neighbour before it. The subtraction is done in int, so even
            // a swing from -32768 to 32767 doesn't overflow.
            if (i > 0) steepest = std::max(steepest, std::abs(wav.samples[i] - wav.samples[i - 1]));
        }
        EXPECT_GT(peak, 8000) << "too quiet to hear";
        // Either end of the 16-bit range fails: 32767 directly, and -32768 because its absolute
        // value as an int is 32768.
        EXPECT_LT(peak, 32767) << "clipped";
        int first = wav.samples.front(), last = wav.samples.back();
        // Loops may start and end up to ten times further from silence than one-shots, since their
        // ends meet each other and not silence. With a first sample of 300 and a last of -200 the
        // seam is a step of 500, which passes only if some neighbouring samples inside the sound
        // differ by at least that much.
        if (c.loop) {
            EXPECT_LT(std::abs(first), 1000);
            EXPECT_LT(std::abs(last), 1000);
            // Seamless: going round from the end to the start is no bigger a step than the sound makes itself.
            EXPECT_LE(std::abs(first - last), steepest);
        } else {
            EXPECT_LT(std::abs(first), 100);
            EXPECT_LT(std::abs(last), 100);
        }
    }
}

// Runs a generator into `out`; true when it reports success.
bool Generate(const char* program, const std::filesystem::path& out) {
    // Both paths are quoted so that a folder with spaces in its name still reaches the shell as
    // one word. The output folder is the program's only argument.
    std::string command = "\"" + std::string(SALON_BIN_DIR) + "/" + program + "\" \"" + out.string() + "\"";
    // Waits for the program to finish, so its files can be compared as soon as this returns. Zero
    // is the only result taken as success.
    return std::system(command.c_str()) == 0;
}

TEST(GeneratedAssets, GeneratingAgainWritesTheSameBytes) {
    testsupport::TempFolder folder;
    // Both generators must succeed before anything is compared; otherwise each file would be
    // reported as different and hide the real cause.
    ASSERT_TRUE(Generate("generate_art", folder.Path()));
    ASSERT_TRUE(Generate("generate_sfx", folder.Path()));
    const std::filesystem::path built = SALON_GENERATED_DIR;
    for (const SpriteCase& c : Sprites()) {
        std::string file = std::string("ui/") + c.name + ".png";
        // The comparison is byte for byte, so a change in encoding fails even when the picture
        // looks the same. It doesn't stop at the first difference, so one run lists every file
        // that changed.
        EXPECT_EQ(testsupport::ReadBytes(folder.Path() / file), testsupport::ReadBytes(built / file)) << file;
    }
    for (const SoundCase& c : kSounds) {
        std::string file = std::string("sounds/") + c.name + ".wav";
        EXPECT_EQ(testsupport::ReadBytes(folder.Path() / file), testsupport::ReadBytes(built / file)) << file;
    }
}

}  // namespace
