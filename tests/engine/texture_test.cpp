// Pictures decoded on first use: the size at once, one decode however many threads
// ask, a broken picture shown clear, and pixels a renderer may let go of and get back.
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"

using engine::Color32;
using engine::Texture;

namespace {

// Pixels go row by row, so (x, y) sits at index y * w + x. In wide pictures the cast wraps: x = 13
// gives 260, stored as 4. That does no harm, because the tests compare against this same function.
std::vector<Color32> Gradient(int w, int h) {
    std::vector<Color32> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back({std::uint8_t(x * 20), std::uint8_t(y * 30), 7, 200});
    return pixels;
}

// A picture whose decoder counts its calls and can be slowed down, so two threads meet in it.
struct CountedPicture {
    // Shared with the decoder, which holds its own reference, so decodes made by copies of the
    // texture are counted here too. It must stay declared above texture, whose initialiser reads
    // it.
    std::shared_ptr<std::atomic<int>> decodes = std::make_shared<std::atomic<int>>(0);
    Texture texture;

    explicit CountedPicture(int w = 4, int h = 3, std::chrono::milliseconds slow = {})
        : texture("counted", w, h, [calls = decodes, w, h, slow]() -> std::optional<std::vector<Color32>> {
              // Atomic, because several threads may reach the decoder if the texture fails to hold
              // them back.
              ++*calls;
              std::this_thread::sleep_for(slow);
              return Gradient(w, h);
          }) {}
};

TEST(Texture, KnowsItsSizeAtOnceAndDecodesOnTheFirstRead) {
    CountedPicture picture(4, 3);
    Texture& t = picture.texture;
    EXPECT_EQ(t.Width(), 4);
    EXPECT_EQ(t.Height(), 3);
    EXPECT_FALSE(t.Decoded());
    EXPECT_EQ(*picture.decodes, 0);

    // Column 2 gives 2 * 20 = 40 and row 1 gives 1 * 30 = 30.
    EXPECT_EQ(t.GetPixel(2, 1), (Color32{40, 30, 7, 200}));
    EXPECT_TRUE(t.Decoded());
    EXPECT_EQ(t.Pixels(), Gradient(4, 3));
    EXPECT_EQ(*picture.decodes, 1);
    // Outside the picture reads clear without decoding anything more.
    EXPECT_EQ(t.GetPixel(-1, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(*picture.decodes, 1);
}

TEST(Texture, ThreadsThatAskTogetherShareOneDecode) {
    CountedPicture picture(64, 64, std::chrono::milliseconds(30));
    std::atomic<bool> go{false};
    // Sized before the threads start, so no slot moves while they write; each thread fills its
    // own.
    std::vector<const std::vector<Color32>*> seen(4);
    std::vector<std::thread> threads;
    for (auto& result : seen)
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            result = &picture.texture.Pixels();
        });
    // Opened once all four threads exist, so they ask at nearly the same time, and the 30 ms
    // decode keeps the first one busy while the others arrive.
    go = true;
    // Joining comes before any look at seen, since the slots themselves are not atomic.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(*picture.decodes, 1);
    for (const auto* pixels : seen) EXPECT_EQ(*pixels, Gradient(64, 64));
}

TEST(Texture, ABrokenPictureIsLoggedOnceAndShowsClearAtItsSize) {
    struct Case {
        const char* what;
        std::optional<std::vector<Color32>> decoded;
    };
    // A decoder can fail outright or hand back the wrong amount: Gradient(2, 2) has 4 pixels where
    // a 3 x 2 picture needs 6.
    const std::vector<Case> cases = {{"no pixels", std::nullopt}, {"too few pixels", Gradient(2, 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        auto decodes = std::make_shared<int>(0);
        Texture t("torn", 3, 2, [decodes, out = c.decoded] {
            ++*decodes;
            return out;
        });
        EXPECT_EQ(t.Pixels(), std::vector<Color32>(6, Color32{0, 0, 0, 0}));
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Texture 'torn' (3x2) could not be decoded"));
        // Letting go of it would only decode the same broken data again.
        EXPECT_FALSE(t.DropPixels());
        // Asks again to show that the failure is remembered: neither the decode nor the warning is
        // repeated.
        t.Pixels();
        EXPECT_EQ(*decodes, 1);
        EXPECT_EQ(log.Count("could not be decoded"), 1);
    }
}

TEST(Texture, DroppedPixelsComeBackTheSame) {
    CountedPicture picture(5, 4);
    Texture& t = picture.texture;
    const std::vector<Color32> first = t.Pixels();
    // Noted after the first decode, so the comparison at the end covers only the drop and the
    // second decode.
    const unsigned version = t.version;
    ASSERT_TRUE(t.DropPixels());
    EXPECT_FALSE(t.Decoded());
    EXPECT_EQ(t.Width(), 5);
    EXPECT_FALSE(t.DropPixels());  // nothing left to let go of
    EXPECT_EQ(t.Pixels(), first);
    EXPECT_EQ(*picture.decodes, 2);
    // Nothing changed, so a renderer has nothing new to upload.
    EXPECT_EQ(t.version, version);
}

// Dropping relies on the decoder to bring the same pixels back. Once somebody may have changed
// them, a second decode would lose the change, so DropPixels has to refuse.
TEST(Texture, AChangedPictureIsNeverDropped) {
    struct Case {
        const char* what;
        void (*change)(Texture&);
        Color32 atOrigin;
    };
    // The two cases that change no pixel must still read as the decoder made them.
    const Color32 decoded = Gradient(2, 2)[0];
    const std::vector<Case> cases = {
        {"set a pixel",
         [](Texture& t) {
             t.SetPixel(0, 0, {9, 9, 9, 9});
         },
         {9, 9, 9, 9}},
        {"wrote its pixels",
         [](Texture& t) {
             t.MutablePixels()[0] = {8, 8, 8, 8};
         },
         {8, 8, 8, 8}},
        {"only asked to write", [](Texture& t) { t.MutablePixels(); }, decoded},
        {"bumped its version", [](Texture& t) { ++t.version; }, decoded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedPicture picture(2, 2);
        // The change comes before any read, so writing has to work on a picture that is not
        // decoded yet.
        c.change(picture.texture);
        // Makes sure there are pixels to let go of; otherwise a false from DropPixels could just
        // mean that it held none.
        picture.texture.Pixels();
        EXPECT_FALSE(picture.texture.DropPixels());
        EXPECT_EQ(picture.texture.GetPixel(0, 0), c.atOrigin);
    }
    // Filled with one colour and given no decoder, so there is nothing its pixels could be
    // restored from.
    Texture plain("made", 2, 2, Color32{1, 2, 3, 4});
    EXPECT_FALSE(plain.DropPixels());
    EXPECT_EQ(plain.GetPixel(1, 1), (Color32{1, 2, 3, 4}));
}

TEST(Texture, ACopyDecodesOnItsOwnAndAMovedFromPictureIsEmpty) {
    CountedPicture picture(3, 3);
    // Copied before any decode, so the copy takes over the decoder and not finished pixels.
    Texture copy = picture.texture;
    EXPECT_FALSE(copy.Decoded());
    EXPECT_EQ(copy.Pixels(), Gradient(3, 3));
    EXPECT_FALSE(picture.texture.Decoded());
    // A copy counts as a picture of its own, so anything keyed by serial does not mix the two up.
    EXPECT_NE(copy.serial.Value(), picture.texture.serial.Value());

    Texture moved = std::move(picture.texture);
    EXPECT_EQ(moved.Pixels(), Gradient(3, 3));
    EXPECT_EQ(picture.texture.Width(), 0);
    EXPECT_EQ(picture.texture.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
    // One decode for the copy and one for the moved picture; reading the emptied source adds none.
    EXPECT_EQ(*picture.decodes, 2);
}

}  // namespace
