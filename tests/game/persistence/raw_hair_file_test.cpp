// The raw style file: 170 bytes a slot, positions first, any partial slot ignored.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "StyleSamples.h"
#include "game/persistence/RawHairFile.h"

using namespace game::persistence;

// A slot is 20 floats (80 bytes) and 90 colour bytes. The last of the 171 bytes here is dropped,
// so packing gives back 170, and empty input gives an empty style, not an error.
TEST(RawHairFile, SlotsAreWholeMultiplesOf170Bytes) {
    EXPECT_TRUE(RawHairFile::Unpack({}).positions.empty());
    std::vector<std::uint8_t> bytes(171, 7);
    auto raw = RawHairFile::Unpack(bytes);
    EXPECT_EQ(raw.positions.size(), 20u);
    EXPECT_EQ(raw.colors.size(), 90u);
    EXPECT_EQ(RawHairFile::Pack(raw).size(), 170u);
}

TEST(RawHairFile, PositionsComeFirstThenColours) {
    auto raw = samples::Raw(6);
    auto bytes = RawHairFile::Pack(raw);
    ASSERT_EQ(bytes.size(), 6u * 170u);
    float x;
    // Float 106 starts at byte 4 * 106 = 424. The copy goes through memcpy because a byte buffer
    // may not be read as a float directly.
    std::memcpy(&x, bytes.data() + 4 * (20 * 5 + 2 * 3), 4);  // slot 5, control point 3, x
    EXPECT_EQ(x, raw.positions[20 * 5 + 6]);
    // Six slots of positions fill the first 480 bytes, so this colour is byte 480 + 180 + 36 + 3 =
    // 699.
    EXPECT_EQ(bytes[80 * 6 + 90 * 2 + 9 * 4 + 3], raw.colors[90 * 2 + 9 * 4 + 3]);  // slot 2, point 4, shadow red
    EXPECT_EQ(RawHairFile::Unpack(bytes), raw);
}

TEST(RawHairFile, ReadsTheReferenceFile) {
    auto bytes = samples::FixtureBytes("snap_2025-01-02_14-05-09_3_raw.bytes");
    auto raw = RawHairFile::Unpack(bytes);
    EXPECT_EQ(raw.positions.size(), 120u);
    EXPECT_FLOAT_EQ(raw.positions[0], -7.07302237f);
    EXPECT_EQ(RawHairFile::Pack(raw), bytes);
}

// Rounding halves up would give 127 for 126.5, so that case tells the two rules apart. NaN has to
// come out as 0.
TEST(RawHairFile, ColourBytesClampAndRoundHalvesToEven) {
    struct Case {
        float channel;
        int byte;
    } cases[] = {
        {0.0f, 0},      {1.0f, 255}, {-0.5f, 0}, {1.5f, 255}, {NAN, 0}, {126.5f / 255.0f, 126}, {127.5f / 255.0f, 128},
        {0.50196f, 128}};
    for (const auto& c : cases) EXPECT_EQ(RawHairFile::ColorByte(c.channel), c.byte) << c.channel;
}
