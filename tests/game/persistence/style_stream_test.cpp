// The main style file: the reference serializer's streams read, and the same
// content written back byte for byte; every record kind it uses read correctly.
#include <gtest/gtest.h>

#include <algorithm>

#include "StyleSamples.h"
#include "game/persistence/StyleStream.h"
#include "game/persistence/nrbf/Error.h"
#include "game/persistence/nrbf/Reader.h"
#include "game/persistence/nrbf/Writer.h"

using namespace game::persistence;

namespace {

// The search resumes one byte after the start of a match, so overlapping matches count: "aa" is
// found twice in "aaa". An empty text would match at every byte.
std::size_t CountOf(const std::vector<std::uint8_t>& bytes, const std::string& text) {
    std::size_t n = 0;
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end(); ++it)
        ++n;
    return n;
}

}  // namespace

class ReferenceStreams : public testing::TestWithParam<const char*> {};

// The parameter is a fixture's name without its extension. Read picks the layout from the bytes
// and returns a variant, and the visit writes back whichever style it holds, so one test serves
// both layouts.
TEST_P(ReferenceStreams, ReadAndWrittenBackGiveTheSameBytes) {
    auto bytes = samples::FixtureBytes(std::string(GetParam()) + ".bytes");
    ASSERT_FALSE(bytes.empty());
    auto style = StyleStream::Read(bytes);
    auto again = std::visit([](const auto& s) { return StyleStream::Write(s); }, style);
    EXPECT_EQ(again, bytes);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceStreams,
                         testing::Values("empty_rev", "old_style", "snap_2025-01-02_14-05-09_3"));

TEST(StyleStream, ReadsEveryMemberOfARevisedStyle) {
    auto style = StyleStream::ReadRev(samples::FixtureBytes("snap_2025-01-02_14-05-09_3.bytes"));
    // The sizes are asserted fatally because the checks below index into these lists.
    ASSERT_EQ(style.objects.size(), 3u);
    EXPECT_TRUE(style.objectsLow.empty());
    ASSERT_EQ(style.objectsBack.size(), 2u);
    ASSERT_EQ(style.objectsMustache.size(), 1u);
    EXPECT_EQ(style.characterIndex, 3);
    EXPECT_EQ(style.clothingIndex, 4);
    const auto& s = style.objects[2];
    EXPECT_EQ(s.color, 1);
    EXPECT_EQ(s.style, 5);
    EXPECT_FLOAT_EQ(s.posx, -1.638523f);
    EXPECT_FLOAT_EQ(s.angz, 8.995692f);
    EXPECT_TRUE(s.isBehindCharacter && s.isCut && s.mirrored);
    EXPECT_EQ(s.row, 1);
    EXPECT_EQ(s.cpcount, 8);
    EXPECT_EQ(s.column, 0);
    EXPECT_TRUE(style.objectsMustache[0].isFacialHair && style.objectsMustache[0].ponyTailRight);
    ASSERT_EQ(style.accessories.size(), 1u);
    const auto& a = style.accessories[0];
    EXPECT_EQ(a.accessoryID, "hat_07");
    EXPECT_EQ(a.accessoryOriginalSlotIndex, 1);
    EXPECT_EQ(a.slotIndex, 7);
    EXPECT_EQ(a.attachLocation, AccessoryLocation::NONE);
    EXPECT_FLOAT_EQ(a.angz, 299.4583f);
    EXPECT_EQ(a.sortingOrder, 989);
}

// The first strand has all its arrays, the second has controlx but no colorStates, and the third
// has none. A missing array must stay absent and not be read as an empty one.
TEST(StyleStream, OldStrandsKeepTheirArraysOrTheirAbsence) {
    auto style = StyleStream::ReadOld(samples::FixtureBytes("old_style.bytes"));
    ASSERT_EQ(style.objects.size(), 4u);
    ASSERT_EQ(style.objectsBack.size(), 1u);
    const auto& full = style.objects[0];
    ASSERT_TRUE(full.controlx && full.controly && full.colorStates);
    EXPECT_EQ(full.controlx->size(), 10u);
    EXPECT_FLOAT_EQ((*full.controly)[0], -5.38797426f);
    EXPECT_FLOAT_EQ((*full.colorStates)[1].colorsh_b, 0.267006755f);
    EXPECT_TRUE(style.objects[1].controlx && !style.objects[1].colorStates);
    EXPECT_FALSE(style.objects[2].controlx || style.objects[2].controly || style.objects[2].colorStates);
    // at() throws on an empty list, which fails the test cleanly and lets the next line index
    // directly.
    EXPECT_EQ(style.accessories.at(0).accessoryID, "glasses_02");
    EXPECT_TRUE(style.accessories[0].isOverCharacter);
}

// The message must name the class that was found, so a bare failure to parse would not pass. Read
// accepts the same old bytes, which shows that they are rejected for their layout and not for
// damage.
TEST(StyleStream, ARootOfTheOtherLayoutIsRejected) {
    auto rev = samples::FixtureBytes("empty_rev.bytes");
    auto old = samples::FixtureBytes("old_style.bytes");
    try {
        StyleStream::ReadOld(rev);
        FAIL() << "read a revised root as old";
    } catch (const nrbf::Error& e) {
        EXPECT_NE(std::string(e.what()).find("HairStateSaver+SaveData_HairStyle_Rev"), std::string::npos) << e.what();
    }
    EXPECT_THROW(StyleStream::ReadRev(old), nrbf::Error);
    EXPECT_TRUE(std::holds_alternative<SaveData_HairStyle>(StyleStream::Read(old)));
}

// Capacity starts at 4 and doubles: 1 and 4 strands give 4, 5 gives 8, 257 gives 512 and 513 gives
// 1024. In this format a run of up to 255 nulls fits a one-byte count, so 257 strands sit just at
// that limit and 513 go past it.
TEST(StyleStream, ListsGrowAsTheGameFillsThem) {
    // 5 strands: capacity 8 and three nulls after them; 513: a run of 511 nulls.
    for (int count : {1, 4, 5, 257, 513}) {
        auto style = samples::Style({count, 0, 0, 0});
        auto bytes = StyleStream::Write(style);
        auto graph = nrbf::Reader::Read(bytes);
        // Points into graph, which has to outlive it. With strands in the first list alone, the
        // test on length skips the empty arrays of the same type.
        const nrbf::Object* items = nullptr;
        for (const auto& o : graph.objects)
            if (o.kind == nrbf::Object::Kind::ObjectArray &&
                o.elementType.className == "HairStateSaver+SaveObject_Rev" && o.length > 0)
                items = &o;
        ASSERT_NE(items, nullptr);
        int capacity = 4;
        while (capacity < count) capacity *= 2;
        // The stored length includes the nulls at the end, while reading must return just the
        // strands, as the next check shows.
        EXPECT_EQ(items->length, capacity) << count;
        EXPECT_EQ(StyleStream::ReadRev(bytes), style) << count;
    }
}

TEST(StyleStream, EqualNamesAreWrittenOnceAndReadTwice) {
    auto style = samples::Style({2, 0, 0, 0});
    style.accessories.push_back(samples::Accessory("hat_07", 2));
    style.accessories.push_back(samples::Accessory("earring_01", 0));
    style.accessories.push_back(samples::Accessory("hat_07", 1));
    auto bytes = StyleStream::Write(style);
    // At least two accessories carry this name, so the later one has to be stored as a reference
    // to the first string. Reading must then give both the full text.
    EXPECT_EQ(CountOf(bytes, "hat_07"), 1u);
    EXPECT_EQ(StyleStream::ReadRev(bytes), style);
}

TEST(StyleStream, NonAsciiAndMissingNamesSurvive) {
    auto style = samples::Style({1, 0, 0, 0});
    // In UTF-8 these 13 characters take 18 bytes, so a length counted in characters would cut the
    // name short.
    style.accessories[0].accessoryID = "chapeau_été_🎩";
    style.accessories.push_back(samples::Accessory("", 1));
    // An absent name is not an empty one: the comparison of the two styles would fail if it came
    // back as "".
    style.accessories.back().accessoryID.reset();
    EXPECT_EQ(StyleStream::ReadRev(StyleStream::Write(style)), style);
}

TEST(StyleStream, ClassRecordsWithoutMemberTypesReadTheSame) {
    // The same objects with every class record carrying only member names, and
    // primitives written as typed member records.
    auto bytes = samples::FixtureBytes("old_style.bytes");
    auto graph = nrbf::Reader::Read(bytes);
    for (auto& c : graph.classes) {
        c.hasTypes = false;
        // With the member types gone, the graph has to say which classes are values. They are
        // picked by name here: the HairScript+ classes and the AccessoryLocation enum.
        c.valueType = c.name.starts_with("HairScript+") || c.name == "HairStateSaver+AccessoryLocation";
    }
    auto untyped = nrbf::Writer::Write(graph);
    // Shows that the rewrite changed the stream; otherwise the comparison below would set the
    // fixture against itself.
    ASSERT_NE(untyped, bytes);
    EXPECT_EQ(StyleStream::ReadOld(untyped), StyleStream::ReadOld(bytes));
}

// The four lists add up to 10000 and end in null runs of different lengths: 6000 strands fill up
// to 8192 with 2192 nulls, while 500 need 12 to reach 512.
TEST(StyleStream, TenThousandStrandsGoThereAndBack) {
    auto style = samples::Style({6000, 1500, 2000, 500});
    EXPECT_EQ(StyleStream::ReadRev(StyleStream::Write(style)), style);
}
