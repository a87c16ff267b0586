// PNG and JPEG to and from textures: row order, alpha, broken data.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/render/ImageCodec.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

using engine::Color32;
using engine::Texture;
namespace ImageCodec = engine::ImageCodec;

namespace {

// Runs pictures through the codec in both directions and compares what comes back with what went
// in. Most tests start from a generated ramp, encode it and then decode it at once, load it into
// an existing texture, or write it to a temporary folder for DecodeOnUse, which reads the size
// first and the pixels later. PNG must return the exact pixels, while JPEG may differ slightly and
// loses alpha. The failure tests damage encoded bytes at chosen places and look for the refusal
// together with its logged warning.
Texture Pattern(int w, int h) {
    Texture t("pattern", w, h);
    // Red grows with x and green with y, so a mirrored, flipped or transposed copy cannot compare
    // equal. Both sides must be at least 2, because the ramps divide by w - 1 and h - 1. At 37
    // wide the last column has red 255 and alpha 219.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y,
                       {std::uint8_t(x * 255 / (w - 1)), std::uint8_t(y * 255 / (h - 1)), 90, std::uint8_t(255 - x)});
    return t;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndRowZeroAtTheBottom) {
    Texture original = Pattern(37, 21);
    auto png = ImageCodec::EncodePng(original);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto decoded = ImageCodec::Decode(png, "copy");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 37);
    EXPECT_EQ(decoded->Height(), 21);
    EXPECT_EQ(decoded->Pixels(), original.Pixels());
}

// Other programs open the photos a child keeps: they check every chunk's checksum.
TEST(ImageCodec, PngChunksAreWellFormedAndEndTheFile) {
    const auto png = ImageCodec::EncodePng(Pattern(37, 21));
    std::vector<std::string> types;
    // The first chunk follows the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the
    // data and a 4-byte checksum, so it takes 12 bytes more than its length says.
    std::size_t at = 8;
    // PNG numbers are big-endian. Each byte is widened to 32 unsigned bits before the shift, since
    // a byte of 128 or more shifted by 24 would not fit a signed int.
    auto word = [&png](std::size_t i) {
        return std::uint32_t{png[i]} << 24 | std::uint32_t{png[i + 1]} << 16 | std::uint32_t{png[i + 2]} << 8 |
               std::uint32_t{png[i + 3]};
    };
    while (at + 12 <= png.size()) {
        const std::uint32_t length = word(at);
        // Stops the test before a wrong length leads the checksum below past the end of the
        // buffer.
        ASSERT_LE(at + 12 + length, png.size());
        types.emplace_back(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        // The checksum covers the type and the data but not the length field, hence the start at +
        // 4 and the count of length + 4.
        EXPECT_EQ(word(at + 8 + length), crc32(0, png.data() + at + 4, length + 4)) << types.back();
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // IHDR comes first, so its data begins at 8 + 4 + 4 = 16: the width there, the height four
    // bytes on.
    EXPECT_EQ(word(16), 37u);
    EXPECT_EQ(word(20), 21u);
}

TEST(ImageCodec, PngFileStoresTheTopRowFirst) {
    // A 1x2 image: red at the bottom (row 0), blue on top. A viewer shows the
    // file's first row at the top, so the file must begin with blue.
    Texture t("two", 1, 2);
    t.SetPixel(0, 0, {255, 0, 0, 255});
    t.SetPixel(0, 1, {0, 0, 255, 255});
    testsupport::TempFolder folder;
    ASSERT_TRUE(ImageCodec::Save(t, folder.Path() / "two.png"));
    auto bytes = testsupport::ReadBytes(folder.Path() / "two.png");
    ASSERT_TRUE(bytes);
    auto back = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back->GetPixel(0, 1), (Color32{0, 0, 255, 255}));
}

TEST(ImageCodec, JpegDecodesCloseToTheOriginalWithoutAlpha) {
    Texture original("flat", 32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            original.SetPixel(x, y, y < 8 ? Color32{200, 40, 40, 100} : Color32{30, 60, 220, 255});
    auto jpg = ImageCodec::EncodeJpeg(original, 95);
    ASSERT_GE(jpg.size(), 2u);
    // FF D8 is the marker that starts every JPEG.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto decoded = ImageCodec::Decode(jpg);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 32);
    ASSERT_EQ(decoded->Height(), 16);
    // One point in each colour, away from the border at row 8 where lossy coding blurs most. The
    // first has alpha 100 in the original and must still come back opaque, with its colour not
    // darkened by that alpha.
    for (auto [x, y] : {std::pair{4, 2}, {28, 13}}) {
        Color32 want = original.GetPixel(x, y), got = decoded->GetPixel(x, y);
        EXPECT_NEAR(got.r, want.r, 8);
        EXPECT_NEAR(got.g, want.g, 8);
        EXPECT_NEAR(got.b, want.b, 8);
        EXPECT_EQ(got.a, 255);
    }
}

TEST(ImageCodec, BrokenDataDecodesToNothingAndLeavesTheTextureAlone) {
    engine::LogCapture log;
    Texture t("keep", 3, 3, {1, 2, 3, 4});
    auto png = ImageCodec::EncodePng(Pattern(8, 8));
    // Half the file still holds the signature and the whole header, so this input fails in its
    // pixel data, unlike the other two.
    png.resize(png.size() / 2);
    const std::vector<std::vector<std::uint8_t>> inputs = {{}, {'n', 'o', 't'}, png};
    for (const auto& bytes : inputs) {
        EXPECT_FALSE(ImageCodec::Decode(bytes));
        EXPECT_FALSE(ImageCodec::LoadInto(t, bytes));
    }
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{1, 2, 3, 4}));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "not a readable PNG or JPEG"));
}

// A file of the folder holding `bytes`.
std::filesystem::path WriteFile(const testsupport::TempFolder& folder, const char* name,
                                const std::vector<std::uint8_t>& bytes) {
    const auto path = folder.Path() / name;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(engine::Files::WriteAtomically(path, bytes));
    return path;
}

// A JPEG whose size comes after 128 KiB of other headers (two application segments).
std::vector<std::uint8_t> JpegWithLongHeaders(const Texture& picture) {
    std::vector<std::uint8_t> jpg = ImageCodec::EncodeJpeg(picture, 90);
    // An application segment: a two-byte marker, then a big-endian length that counts its own two
    // bytes but not the marker. With length 0xFFFF the segment takes 2 + 65535 = 65537 bytes.
    std::vector<std::uint8_t> segment{0xFF, 0xEF, 0xFF, 0xFF};
    segment.resize(2 + 0xFFFF, 'x');
    // Segments go in right after the two-byte start marker, which must stay first. Two of them
    // push the size back by 131074 bytes.
    for (int i = 0; i < 2; ++i) jpg.insert(jpg.begin() + 2, segment.begin(), segment.end());
    return jpg;
}

TEST(ImageCodec, DecodedOnUseMatchesADecodeNowForEveryFormat) {
    testsupport::TempFolder folder;
    const Texture original = Pattern(37, 21);
    for (const auto& bytes :
         {ImageCodec::EncodePng(original), ImageCodec::EncodeJpeg(original, 90), JpegWithLongHeaders(original)}) {
        auto now = ImageCodec::Decode(bytes, "now");
        // The file name has no extension, so the format has to be recognised from the contents.
        auto later = ImageCodec::DecodeOnUse(WriteFile(folder, "picture", bytes), "later");
        ASSERT_TRUE(now && later);
        EXPECT_EQ(later->Width(), 37);
        EXPECT_EQ(later->Height(), 21);
        // Asked after the width and height and before Pixels(): reading the size must not decode
        // the picture, and the call to Pixels() below is what does.
        EXPECT_FALSE(later->Decoded());
        EXPECT_EQ(later->name, "later");
        EXPECT_EQ(later->Pixels(), now->Pixels());
    }
}

TEST(ImageCodec, DecodeOnUseRefusesABadHeaderAndShowsAFileBrokenPastItClear) {
    testsupport::TempFolder folder;
    engine::LogCapture log;
    EXPECT_FALSE(ImageCodec::DecodeOnUse(folder.Path() / "absent.png", "absent"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Image 'absent' cannot be read"));
    EXPECT_FALSE(ImageCodec::DecodeOnUse(WriteFile(folder, "empty", {}), "empty"));
    EXPECT_FALSE(ImageCodec::DecodeOnUse(WriteFile(folder, "text", {'n', 'o', 't'}), "text"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Image 'text' is not a readable PNG or JPEG"));
    // A header that claims more than any picture of the game, with no data behind it.
    auto huge = ImageCodec::EncodePng(Pattern(8, 8));
    // The width fills bytes 16 to 19, so this turns 00 00 00 08 into 00 01 00 08. The header's
    // checksum is not updated, yet the expected refusal is the one about the size.
    huge[17] = 0x01;  // 65544 wide
    EXPECT_FALSE(ImageCodec::DecodeOnUse(WriteFile(folder, "huge", huge), "huge"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Image 'huge' claims a size of"));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> later;  // the file's bytes when the pixels are first needed
    };
    auto torn = ImageCodec::EncodePng(Pattern(8, 6));
    torn.resize(torn.size() / 2);
    // 6x8 has the same 48 pixels as 8x6, so a comparison of pixel counts alone would not notice
    // the second change.
    const std::vector<Case> cases = {
        {"torn past its header", torn},
        {"changed to another size", ImageCodec::EncodePng(Pattern(6, 8))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = WriteFile(folder, "late.png", ImageCodec::EncodePng(Pattern(8, 6)));
        auto texture = ImageCodec::DecodeOnUse(file, "late");
        ASSERT_TRUE(texture);
        // The file is replaced after its header was read and before any pixel is asked for.
        // GetPixel below is the first call that needs the new contents.
        WriteFile(folder, "late.png", c.later);
        EXPECT_EQ(texture->Width(), 8);
        EXPECT_EQ(texture->Height(), 6);
        EXPECT_EQ(texture->GetPixel(3, 3), (Color32{0, 0, 0, 0}));
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Texture 'late' (8x6) could not be decoded"));
    }
}

TEST(ImageCodec, LoadIntoResizesAndBumpsTheVersion) {
    Texture t("photo", 1024, 1024);
    // LoadInto changes the texture in place, so its holders keep the same object and its name; the
    // higher version shows them that the pixels are new.
    unsigned v = t.version;
    ASSERT_TRUE(ImageCodec::LoadInto(t, ImageCodec::EncodePng(Pattern(5, 4))));
    EXPECT_EQ(t.Width(), 5);
    EXPECT_EQ(t.Height(), 4);
    EXPECT_EQ(t.name, "photo");
    EXPECT_GT(t.version, v);
}

TEST(ImageCodec, SaveRefusesUnknownExtensionsAndEmptyTextures) {
    engine::LogCapture log;
    testsupport::TempFolder folder;
    EXPECT_FALSE(ImageCodec::Save(Pattern(4, 4), folder.Path() / "a.bmp"));
    EXPECT_FALSE(ImageCodec::Save(Texture("empty", 0, 0), folder.Path() / "b.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "b.png"));
}

}  // namespace
