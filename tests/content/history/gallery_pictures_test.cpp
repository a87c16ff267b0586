// What the history puts into the picture gallery: the time-lapse, an animated
// WebP with one frame per step at most 640 pixels wide, the game playing on
// while it is written, and nothing written when there is no way to draw it; and
// the "before | after" picture.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "content/history/HistoryWorld.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/core/GameState.h"
#include "platform/gallery/PictureGallery.h"
#include "support/ReadFile.h"

namespace fs = std::filesystem;

namespace {

using historytest::HistoryWorld;

// Stays all zeros, with no timestamps, when the bytes are no readable animation, so the checks on
// width and frames fail rather than crash.
struct Decoded {
    int width = 0, height = 0, frames = 0;
    std::vector<int> timestamps;
};

// Plays the whole animation through libwebp's decoder. A timestamp is the time in milliseconds at
// which its frame ends, counted from the start, so the last one is the length of the play. The
// decoder reads straight from the given bytes, which therefore have to outlive it.
Decoded Decode(const std::vector<std::uint8_t>& bytes) {
    Decoded d;
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return d;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) return d;
    WebPAnimInfo info;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        d.width = static_cast<int>(info.canvas_width);
        d.height = static_cast<int>(info.canvas_height);
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            std::uint8_t* pixels = nullptr;
            int timestamp = 0;
            // The pixels belong to the decoder and are overwritten by the next call, so only the
            // count and the time are kept. A broken frame ends the loop with the frames read so
            // far.
            if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) break;
            ++d.frames;
            d.timestamps.push_back(timestamp);
        }
    }
    WebPAnimDecoderDelete(decoder);
    return d;
}

// A HistoryWorld that can draw. The base is built first, so the customer already sits and the data
// folder exists when the members here are set up. Tests that need the history without a renderer
// use HistoryWorld itself.
struct DrawnWorld : HistoryWorld {
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::Headless(1280, 720);
    fs::path pictures = t.data.Path() / "Pictures";

    DrawnWorld() {
        t.scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
        // Points the gallery into the test's own data folder, so that whatever Written finds there
        // came from this test.
        manager->pictureGallery = std::make_shared<platform::gallery::PictureGallery>(pictures);
    }
    // Searches subfolders too, because pictures land in an album folder below the root. A folder
    // that does not exist sets the error code and gives an empty list instead of throwing. The
    // order is unspecified, so tests check for exactly one file before they use the first.
    std::vector<fs::path> Written() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(pictures, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path());
        return files;
    }
};

void Cut(HistoryWorld& w) {
    w.Stroke([](game::toolSelector& s) { s.SelectScissor(); });
}

TEST(TimeLapseFile, HoldsOneFrameAStepInTheGalleryAtMostSixHundredFortyWide) {
    DrawnWorld w;
    Cut(w);
    w.Stroke([](game::toolSelector& s) { s.SelectHairColor(9); });
    w.PutOn("Hats", w.Customer().accessorySlotHair);
    w.t.StepSeconds(1);
    // Taken before the button is pressed, as the reference for each frame of the export: earlier
    // looks have to be drawn for the file without the seated customer ever being seen in them.
    const game::CustomerSnapshot current = w.Look();

    w.Press("GameCanvas/SaveTimeLapse");
    bool barShown = false;
    // Ends as soon as the export reports no progress any more; 600 frames is only the limit that
    // keeps a hanging export from blocking the test. The check after the loop tells the two
    // endings apart.
    for (int frame = 0; frame < 600 && w.Recorder().TimeLapseProgress(); ++frame) {
        barShown = barShown || w.t.scene.Find("GameCanvas/TimeLapseProgress") != nullptr;
        EXPECT_TRUE(historytest::SameLook(w.Look(), current)) << "the child never sees a step drawn";
        w.t.Step();
    }
    EXPECT_FALSE(w.Recorder().TimeLapseProgress()) << "written";
    EXPECT_TRUE(barShown);

    const std::vector<fs::path> files = w.Written();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".webp");
    EXPECT_EQ(files[0].parent_path().filename(), game::GameManager::kAlbumName);
    EXPECT_EQ(game::GameState::Snapshot(w.t.scene)["timeLapseSaved"], files[0].filename().string());
    const auto bytes = testsupport::ReadBytes(files[0]);
    ASSERT_TRUE(bytes);
    EXPECT_LE(bytes->size(), game::TimeLapseExport::kMaxBytes);
    const Decoded d = Decode(*bytes);
    // Cut, colour and hat are three steps, and the look at the start is a frame of its own: 3 + 1
    // = 4.
    EXPECT_EQ(d.frames, 4) << "the seat and three steps";
    EXPECT_GT(d.width, 0);
    EXPECT_LE(d.width, game::TimeLapseExport::kMaxWidth);
    EXPECT_GT(d.height, 0);
    ASSERT_EQ(d.timestamps.size(), 4u);
    EXPECT_NEAR(d.timestamps.back(), 10000, 10) << "the makeover in about ten seconds";
}

TEST(TimeLapseFile, TwoHundredStepsStayUnderFiveMegabytes) {
    DrawnWorld w;
    // Each step its own look: a strand shorter between a press and its release.
    auto& input = w.t.app.input;
    input.QueueMouseMove({60, 60});
    for (int step = 0; step < 200; ++step) {
        input.QueueMouseButton(0, true);
        w.t.Step();
        // Goes through the first hundred strands twice, so steps 0 and 100 shorten the same one.
        auto& strand =
            *w.Customer().generatedHair[static_cast<std::size_t>(step) % 100]->GetComponent<game::HairScript>();
        // A strand of length 2 becomes 1.6 and on its second turn 1.28. One already at 0.6 would
        // stay as it is, and a press that changes nothing is no step, so the count of 200 below
        // relies on strands long enough for two cuts.
        strand.length = std::max(0.6f, strand.length * 0.8f);
        strand.Refresh(true, false);
        input.QueueMouseButton(0, false);
        w.t.Step(3);
    }
    // Stops here if a press was not recorded or an old step was dropped, since the frame counts
    // below would then mean nothing.
    ASSERT_EQ(w.Recorder().UndoDepth(), 200u);
    w.Recorder().SaveTimeLapse();
    for (int frame = 0; frame < 2000 && w.Recorder().TimeLapseProgress(); ++frame) w.t.Step();
    const std::vector<fs::path> files = w.Written();
    ASSERT_EQ(files.size(), 1u);
    const auto bytes = testsupport::ReadBytes(files[0]);
    ASSERT_TRUE(bytes);
    EXPECT_LE(bytes->size(), game::TimeLapseExport::kMaxBytes);
    // Two steps that draw the same picture are one frame of twice the length;
    // the whole play keeps a share of the ten seconds for every step.
    const Decoded d = Decode(*bytes);
    EXPECT_GT(d.frames, 150);
    // 200 steps and the seated look give at most 201 frames; the lower bound leaves room for steps
    // whose pictures come out equal.
    EXPECT_LE(d.frames, 201);
    ASSERT_FALSE(d.timestamps.empty());
    // The share is a whole number of milliseconds: 10000 / 201 is 49, and 201 * 49 makes 9849, a
    // little short of ten seconds.
    EXPECT_EQ(d.timestamps.back(), 201 * (10000 / 201));
}

TEST(TimeLapseFile, WithoutARendererNothingIsWrittenAndTheGameGoesOn) {
    HistoryWorld w;
    const fs::path pictures = w.t.data.Path() / "Pictures";
    w.manager->pictureGallery = std::make_shared<platform::gallery::PictureGallery>(pictures);
    Cut(w);
    w.Press("GameCanvas/SaveTimeLapse");
    w.t.Step(5);
    EXPECT_FALSE(w.Recorder().TimeLapseProgress());
    EXPECT_TRUE(w.t.log.Contains("History: no time-lapse"));
    // Not even the folder is made, and the cut below is still the only step: a save that cannot be
    // drawn leaves disk and history alone.
    EXPECT_FALSE(fs::exists(pictures));
    EXPECT_EQ(w.Recorder().UndoDepth(), 1u);
}

}  // namespace

namespace {

TEST(BeforeAfterPicture, PutsTheSeatedLookBesideTheCurrentOneIntoTheGallery) {
    DrawnWorld w;
    Cut(w);
    w.PutOn("Hats", w.Customer().accessorySlotHair);
    w.t.StepSeconds(1);
    const game::CustomerSnapshot current = w.Look();
    w.Press("GameCanvas/BeforeAfterPhoto");
    EXPECT_TRUE(historytest::SameLook(w.Look(), current));
    // Has to come before the folder is listed, so that the picture is finished by then.
    w.Recorder().BeforeAfter().Drain();

    const std::vector<fs::path> files = w.Written();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    const auto bytes = testsupport::ReadBytes(files[0]);
    ASSERT_TRUE(bytes);
    const std::optional<engine::Texture> picture = engine::ImageCodec::Decode(*bytes);
    ASSERT_TRUE(picture);
    const engine::Texture* photo = w.manager->Camera->targetTexture.get();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(picture->Width(), 2 * photo->Width() + game::BeforeAfterPicture::kDivider);
    EXPECT_EQ(picture->Height(), photo->Height());
    // The halves differ in their top half (rows count from the bottom): the hat, the fringe.
    int differing = 0;
    // Starts at half the height, which is the upper half here, and compares each pixel with the
    // one at the same place in the right half, one photo width and the divider further on.
    for (int y = picture->Height() / 2; y < picture->Height(); ++y)
        for (int x = 0; x < photo->Width(); ++x)
            differing += !(picture->GetPixel(x, y) ==
                           picture->GetPixel(x + photo->Width() + game::BeforeAfterPicture::kDivider, y));
    EXPECT_GT(differing, 1000);
}

// With pictures 3 wide, columns 0 to 2 are the first picture, the white line starts at column 3
// and the second picture at 3 + kDivider. The pixels checked lie right at these borders, where an
// offset wrong by one would show.
TEST(BeforeAfterPicture, SideBySideKeepsBothPicturesWithALineBetween) {
    engine::Texture before("b", 3, 2, {10, 20, 30, 255}), after("a", 3, 2, {200, 100, 50, 255});
    const engine::Texture both = game::BeforeAfterPicture::SideBySide(before, after);
    ASSERT_EQ(both.Width(), 6 + game::BeforeAfterPicture::kDivider);
    EXPECT_EQ(both.GetPixel(2, 1), (engine::Color32{10, 20, 30, 255}));
    EXPECT_EQ(both.GetPixel(3, 0), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(both.GetPixel(3 + game::BeforeAfterPicture::kDivider, 0), (engine::Color32{200, 100, 50, 255}));
    EXPECT_EQ(game::BeforeAfterPicture::SideBySide(before, engine::Texture("c", 2, 2)).Width(), 0)
        << "pictures of two sizes make none";
}

}  // namespace
