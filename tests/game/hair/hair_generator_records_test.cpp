// A generator filling its strands from a loaded style: revised records with their
// raw slots, old records with their own arrays, short and inconsistent record
// lists, the colour bytes, and the styles the reference serializer wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "GeneratorWorld.h"
#include "engine/Files.h"
#include "game/persistence/RawHairFile.h"
#include "game/persistence/StyleStream.h"
#include "support/ReadFile.h"

using game::HairGenerator;
using game::HairScript;
using game::persistence::ColorState;
using game::persistence::RawHairFile;
using game::persistence::SaveData_RawHairData;
using game::persistence::SaveObject;
using game::persistence::SaveObject_Rev;
using hairtest::GeneratorWorld;

namespace {

// Runs generators on record lists built here or read from fixtures, then compares the strands they
// make with those records. A generator walks its grid row by row and pairs strand k with record k;
// Generate takes old records that carry their own points and colours, while Generate_Rev takes
// revised records plus shared raw slots, the slot being the offset plus k. Each world owns its
// scene, log and customer, so warning counts and strand totals belong to a single test. A strand
// without usable data stays fresh, and isLoadedFromPreset tells the two kinds apart.
constexpr float kTol = 1e-6f;

// Records in grid order for a generator of `columns` x `rows`, each telling its
// index k by its length.
template <class Record>
std::vector<Record> GridRecords(int columns, int rows, int count = -1) {
    // Records run row by row, matching the order in which the generator meets its strands. With 3
    // columns, k = 4 gives row 1, column 1 and length 4.
    std::vector<Record> out;
    // A negative count means the full grid. A smaller count cuts the list short without moving the
    // records that remain, which is how the tests for missing data are built.
    for (int k = 0; k < (count < 0 ? columns * rows : count); ++k) {
        Record r;
        r.row = k / columns;
        r.column = k % columns;
        r.color = 7;  // green
        r.style = 1;
        r.length = 2 + 0.5f * static_cast<float>(k);
        r.width = 0.75f;
        r.isCut = true;
        r.brightnessOffset = -0.5f;
        r.phase = 0.25f;
        r.mirrored = true;
        // This alternates with k and ponyTailLeft is set for k = 1 alone, so a record handed to
        // the wrong strand shows up in the flags as well as in the length.
        r.isStubble = k % 2 == 0;
        r.isShaved = false;
        r.isFacialHair = true;
        r.ponyTailLeft = k == 1;
        r.cpcount = 6;
        r.isBehindCharacter = true;  // nor is this: the generator decides it
        out.push_back(r);
    }
    return out;
}

// Raw slots whose point j of slot q is (q + j / 100, -j) and whose colour bytes
// count up from the slot's first.
SaveData_RawHairData RawSlots(int slots) {
    // A slot is 20 floats, an x and a y for each of 10 points, and 90 bytes, 9 for each point.
    // Point 4 of slot 3 is (3.04, -4), so a wrong slot shows in x and a wrong point in both
    // coordinates.
    SaveData_RawHairData raw;
    for (int q = 0; q < slots; ++q) {
        for (int j = 0; j < 10; ++j) {
            raw.positions.push_back(static_cast<float>(q) + static_cast<float>(j) / 100);
            raw.positions.push_back(-static_cast<float>(j));
        }
        // The bytes wrap at 256: slot 2 starts at 180 and reaches 0 again at its byte 76. The wrap
        // lets 30 slots cover every byte value.
        for (int b = 0; b < 90; ++b) raw.colors.push_back(static_cast<std::uint8_t>((q * 90 + b) % 256));
    }
    return raw;
}

// A generator makes hairNumber + 1 columns, so n is one less than the column count given to
// GridRecords: n = 4 with 2 rows makes 10 strands and goes with GridRecords(5, 2).
HairGenerator& GridGenerator(GeneratorWorld& w, int n, int rows, const std::string& name = "HairGenerator") {
    return w.Generator(
        [&](HairGenerator& h) {
            h.hairNumber = n;
            h.rows = rows;
        },
        name);
}

void ExpectRawSlot(const HairScript& s, const SaveData_RawHairData& raw, int q) {
    // A fatal assertion here leaves this helper alone, not the calling test, but it does keep the
    // loop below from indexing a short point list.
    ASSERT_EQ(s.controlPoints.size(), 10u);
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        // Positions are flat x, y pairs. For slot 3 and point 4 they sit at 3 * 20 + 8 = 68 and at
        // 69.
        EXPECT_FLOAT_EQ(s.controlPoints[j].x, raw.positions[q * 20 + 2 * j]);
        EXPECT_FLOAT_EQ(s.controlPoints[j].y, raw.positions[q * 20 + 2 * j + 1]);
        EXPECT_EQ(s.controlPoints[j].z, 0);
        // Nine bytes per point hold red, green and blue of the base, then the shadow, then the
        // highlight. Slot 3, point 4 begins at 270 + 36 = 306. Old records use another order, with
        // the highlight before the shadow.
        const std::uint8_t* b = &raw.colors[q * 90 + 9 * j];
        const engine::Color* sets[3] = {&s.colorsBase[j], &s.colorsShadow[j], &s.colorsHighlight[j]};
        for (int set = 0; set < 3; ++set) {
            // Neighbouring bytes lie about 0.0039 apart once divided by 255, so the tolerance of a
            // millionth still tells each byte from the next.
            EXPECT_NEAR(sets[set]->r, b[3 * set] / 255.0f, kTol);
            EXPECT_NEAR(sets[set]->g, b[3 * set + 1] / 255.0f, kTol);
            EXPECT_NEAR(sets[set]->b, b[3 * set + 2] / 255.0f, kTol);
            EXPECT_EQ(sets[set]->a, 1);
        }
        // Raw slots have no bytes for the secondary sets, so loading from them must leave those
        // colours clear and not black.
        for (const auto* secondary : {&s.scolorsBase, &s.scolorsShadow, &s.scolorsHighlight})
            EXPECT_EQ((*secondary)[j], engine::Color::Clear());
    }
}

TEST(HairGeneratorRecords, RevisedRecordsFillTheirStrands) {
    GeneratorWorld w;
    HairGenerator& g = GridGenerator(w, 4, 2);
    const SaveData_RawHairData raw = RawSlots(10);
    g.Generate_Rev(GridRecords<SaveObject_Rev>(5, 2), raw, 0);
    const auto strands = GeneratorWorld::Strands(g);
    ASSERT_EQ(strands.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const HairScript& s = *strands[k];
        EXPECT_TRUE(s.isLoadedFromPreset);
        EXPECT_EQ(s.hairStyle, HairScript::HairStyle::wavy);
        EXPECT_EQ(s.hairColor, HairScript::HairColor::green) << "the colour number of the record comes back";
        EXPECT_FLOAT_EQ(s.length, 2 + 0.5f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(s.width, 0.75f);
        EXPECT_TRUE(s.isCut && s.mirrored && s.isFacialHair);
        EXPECT_FLOAT_EQ(s.brightnessOffset, -0.5f);
        EXPECT_FLOAT_EQ(s.phase, 0.25f);
        EXPECT_EQ(s.isStubble, k % 2 == 0);
        EXPECT_EQ(s.ponyTailLeft, k == 1);
        // Every record says true here, yet the strand says false, because this value comes from
        // the generator's own setting and not from the record.
        EXPECT_FALSE(s.isBehindCharacter);
        // cpcount arrives as the number of active points, while all 10 points of the slot are
        // still filled in.
        EXPECT_EQ(s.nControlPointsActivated, 6);
        ExpectRawSlot(s, raw, k);
    }
    EXPECT_FALSE(w.t.log.Contains(engine::Log::Level::Warning, ""));
    // Once started, a loaded strand keeps what it was given rather than drawing a fresh look.
    w.t.Step(2);
    // Record 3 has length 2 + 0.5 * 3 = 3.5, and it must survive the strand's own start.
    EXPECT_FLOAT_EQ(strands[3]->length, 3.5f);
    EXPECT_FLOAT_EQ(strands[3]->phase, 0.25f);
    EXPECT_EQ(strands[3]->hairStyle, HairScript::HairStyle::wavy);
}

TEST(HairGeneratorRecords, SixtyRecordsForSixtyThreeStrandsLeaveTheLastThreeFresh) {
    GeneratorWorld w;
    HairGenerator& g = GridGenerator(w, 20, 3);
    // The grid is 21 by 3, so 63 strands meet 60 records. The raw data covers all 63, which leaves
    // the missing records as the sole reason for the last three to stay fresh.
    g.Generate_Rev(GridRecords<SaveObject_Rev>(21, 3, 60), RawSlots(63), 0);
    const auto strands = GeneratorWorld::Strands(g);
    ASSERT_EQ(strands.size(), 63u);
    for (int k = 0; k < 63; ++k) EXPECT_EQ(strands[k]->isLoadedFromPreset, k < 60) << k;
    // The warning is logged once for each strand without a record, not once for the whole list.
    EXPECT_EQ(w.t.log.Count("Not enough hair data in save file!"), 3);
    EXPECT_FLOAT_EQ(strands[59]->length, 2 + 0.5f * 59);
    // Nothing has stepped yet, so a fresh strand has not started and has no active points.
    EXPECT_EQ(strands[60]->nControlPointsActivated, 0);
}

TEST(HairGeneratorRecords, ShortOldRecordListWarnsTheSameWay) {
    GeneratorWorld w;
    HairGenerator& g = GridGenerator(w, 2, 2);
    // The grid is 3 by 2 and the list has 4 records, so strands 4 and 5 go without and two
    // warnings follow.
    g.Generate(GridRecords<SaveObject>(3, 2, 4));
    const auto strands = GeneratorWorld::Strands(g);
    ASSERT_EQ(strands.size(), 6u);
    EXPECT_EQ(w.t.log.Count("Not enough hair data in save file!"), 2);
    EXPECT_TRUE(strands[3]->isLoadedFromPreset);
    EXPECT_FALSE(strands[4]->isLoadedFromPreset);
}

TEST(HairGeneratorRecords, InconsistentRecordWarnsAndIsUsed) {
    GeneratorWorld w;
    HairGenerator& g = GridGenerator(w, 20, 1);
    auto records = GridRecords<SaveObject_Rev>(21, 1);
    // Record 5 sits where the grid has row 0, column 5 but claims row 1, column 7. The warning
    // gives the grid's number first and the record's second.
    records[5].row = 1;
    records[5].column = 7;
    records[5].length = 9;
    g.Generate_Rev(records, RawSlots(21), 0);
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "Hair Inconsistency: Row:0-1 Column:5-7"));
    EXPECT_EQ(w.t.log.Count("Hair Inconsistency"), 1);
    const auto strands = GeneratorWorld::Strands(g);
    // The record is paired by its position in the list: its length is used, but the strand keeps
    // the row and column of the grid.
    EXPECT_FLOAT_EQ(strands[5]->length, 9);
    EXPECT_EQ(strands[5]->row, 0);
    EXPECT_EQ(strands[5]->column, 5);
}

TEST(HairGeneratorRecords, RawOffsetReadsEachGeneratorsOwnBlock) {
    GeneratorWorld w;
    HairGenerator& front = GridGenerator(w, 2, 1, "Front");
    HairGenerator& lower = GridGenerator(w, 1, 1, "Lower");
    const SaveData_RawHairData raw = RawSlots(5);
    front.Generate_Rev(GridRecords<SaveObject_Rev>(3, 1), raw, 0);
    // The first generator has 3 strands and uses slots 0 to 2, so the second starts at offset 3
    // and its two strands read slots 3 and 4. Without the offset both would read the same points.
    lower.Generate_Rev(GridRecords<SaveObject_Rev>(2, 1), raw, 3);
    const auto strands = GeneratorWorld::Strands(lower);
    ASSERT_EQ(strands.size(), 2u);
    ExpectRawSlot(*strands[0], raw, 3);
    ExpectRawSlot(*strands[1], raw, 4);
    // Both generators add to the list of their shared owner, so it holds 3 + 2 strands.
    EXPECT_EQ(w.owner->generatedHair.size(), 5u);
}

TEST(HairGeneratorRecords, EveryColourByteComesBackAsItself) {
    GeneratorWorld w;
    HairGenerator& g = GridGenerator(w, 9, 3);  // 30 slots of 90 bytes hold every byte value
    const SaveData_RawHairData raw = RawSlots(30);
    g.Generate_Rev(GridRecords<SaveObject_Rev>(10, 3), raw, 0);
    int checked = 0;
    for (HairScript* s : GeneratorWorld::Strands(g)) {
        // The slot is worked out from the strand's own grid place, 10 being the column count, so
        // this does not depend on the order in which Strands returns them.
        const int q = s->column + 10 * s->row;
        for (int j = 0; j < 10; ++j) {
            const engine::Color* sets[3] = {&s->colorsBase[j], &s->colorsShadow[j], &s->colorsHighlight[j]};
            // The channels are laid out in the byte order of a raw slot, so index b matches byte b
            // of the point.
            const float channels[9] = {sets[0]->r, sets[0]->g, sets[0]->b, sets[1]->r, sets[1]->g,
                                       sets[1]->b, sets[2]->r, sets[2]->g, sets[2]->b};
            // Converting back must give exactly the byte that was read; a conversion that cut off
            // instead of rounding could land one below for some values.
            for (int b = 0; b < 9; ++b, ++checked)
                EXPECT_EQ(RawHairFile::ColorByte(channels[b]), raw.colors[q * 90 + 9 * j + b]);
        }
    }
    // 30 strands times 10 points times 9 channels. The total proves that the loops really ran,
    // since an empty strand list would otherwise pass.
    EXPECT_EQ(checked, 2700);
    // 255 is full, 128 just over half.
    auto byteOf = [&](std::uint8_t value) {
        SaveData_RawHairData one = RawSlots(1);
        one.colors[0] = value;
        // Each value gets its own world, and the channel is returned as a plain float because the
        // strand is gone when this world ends.
        GeneratorWorld v;
        HairGenerator& h = GridGenerator(v, 0, 1);
        h.Generate_Rev(GridRecords<SaveObject_Rev>(1, 1), one, 0);
        return GeneratorWorld::Strands(h)[0]->colorsBase[0].r;
    };
    EXPECT_EQ(byteOf(255), 1.0f);
    EXPECT_NEAR(byteOf(128), 0.50196f, 1e-5f);
    EXPECT_EQ(byteOf(0), 0.0f);
}

TEST(HairGeneratorRecords, RecordsBeyondTheRawSlotsLeaveTheirStrandsFresh) {
    GeneratorWorld w;
    HairGenerator& g = GridGenerator(w, 3, 1);
    SaveData_RawHairData raw = RawSlots(3);
    // That leaves 225 bytes. Slot 2 still has all its points but half its colours, and a slot
    // counts as present when both are complete; strand 3 has neither.
    raw.colors.resize(2 * 90 + 45);  // the third slot's colours are cut short
    g.Generate_Rev(GridRecords<SaveObject_Rev>(4, 1), raw, 0);
    const auto strands = GeneratorWorld::Strands(g);
    ASSERT_EQ(strands.size(), 4u);
    EXPECT_TRUE(strands[0]->isLoadedFromPreset);
    EXPECT_TRUE(strands[1]->isLoadedFromPreset);
    EXPECT_FALSE(strands[2]->isLoadedFromPreset);
    EXPECT_FALSE(strands[3]->isLoadedFromPreset);
    EXPECT_EQ(w.t.log.Count("Not enough raw hair data in save file"), 2);
    // A negative offset reads no slot at all.
    GeneratorWorld v;
    HairGenerator& h = GridGenerator(v, 1, 1);
    // With offset -1, record 0 asks for slot -1 and is refused, while record 1 lands on slot 0 and
    // loads normally. A bad offset therefore costs the strands it affects and not the whole list.
    h.Generate_Rev(GridRecords<SaveObject_Rev>(2, 1), RawSlots(2), -1);
    EXPECT_FALSE(GeneratorWorld::Strands(h)[0]->isLoadedFromPreset);
    EXPECT_TRUE(GeneratorWorld::Strands(h)[1]->isLoadedFromPreset);
    v.t.Step(2);  // and the fresh one starts like any fresh strand
    // The length is 1 and not the record's 2, so nothing of a refused record leaks into its
    // strand.
    EXPECT_FLOAT_EQ(GeneratorWorld::Strands(h)[0]->length, 1);
}

std::vector<ColorState> Colors(int count) {
    std::vector<ColorState> out(count);
    for (int j = 0; j < count; ++j) {
        // The red channel carries the point index, 0.05 per point, while green and blue differ
        // between the six sets, so both a wrong point and a swapped set are noticed.
        const float v = static_cast<float>(j) / 20;
        // The sets follow in the order base, highlight, shadow, then the same three for the
        // secondary colours. There is no alpha; the strand gets 1.
        out[j] = {v, 0.1f, 0.2f, v, 0.3f, 0.4f, v, 0.5f, 0.6f, v, 0.7f, 0.8f, v, 0.9f, 0.15f, v, 0.25f, 0.35f};
    }
    return out;
}

TEST(HairGeneratorRecords, OldRecordsBringTheirPointsAndSixColourSets) {
    GeneratorWorld w;
    HairGenerator& g = GridGenerator(w, 2, 1);
    // The three records cover the three cases: record 0 has points and colours, record 1 points
    // alone, and record 2 neither.
    auto records = GridRecords<SaveObject>(3, 1);
    records[0].controlx = std::vector<float>{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    records[0].controly = std::vector<float>{0, -1, -2, -3, -4, -5, -6, -7, -8, -9};
    records[0].colorStates = Colors(10);
    records[1].controlx = records[0].controlx;
    records[1].controly = records[0].controly;
    g.Generate(records);
    const auto strands = GeneratorWorld::Strands(g);
    ASSERT_EQ(strands.size(), 3u);

    const HairScript& a = *strands[0];
    EXPECT_TRUE(a.isLoadedFromPreset);
    EXPECT_FLOAT_EQ(a.length, 2);
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        const float v = static_cast<float>(j) / 20;
        EXPECT_FLOAT_EQ(a.controlPoints[j].x, 0.1f * static_cast<float>(j));
        EXPECT_FLOAT_EQ(a.controlPoints[j].y, -static_cast<float>(j));
        EXPECT_EQ(a.colorsBase[j], engine::Color(v, 0.1f, 0.2f, 1));
        EXPECT_EQ(a.colorsHighlight[j], engine::Color(v, 0.3f, 0.4f, 1));
        EXPECT_EQ(a.colorsShadow[j], engine::Color(v, 0.5f, 0.6f, 1));
        EXPECT_EQ(a.scolorsBase[j], engine::Color(v, 0.7f, 0.8f, 1));
        EXPECT_EQ(a.scolorsHighlight[j], engine::Color(v, 0.9f, 0.15f, 1));
        EXPECT_EQ(a.scolorsShadow[j], engine::Color(v, 0.25f, 0.35f, 1));
    }
    // Points without colours: all six sets opaque black.
    const HairScript& b = *strands[1];
    EXPECT_FLOAT_EQ(b.controlPoints[4].x, 0.4f);
    for (const auto* set :
         {&b.colorsBase, &b.colorsShadow, &b.colorsHighlight, &b.scolorsBase, &b.scolorsShadow, &b.scolorsHighlight})
        for (const engine::Color& c : *set) EXPECT_EQ(c, engine::Color::Black());
    // No coordinate lists: only the fields are copied; the strand keeps its own arrays.
    const HairScript& c = *strands[2];
    EXPECT_TRUE(c.isLoadedFromPreset);
    EXPECT_FLOAT_EQ(c.length, 3);
    // The strand has not started, so its own arrays are still zero points and clear colours. Black
    // here would mean that the missing lists had been treated as empty ones.
    for (const auto& p : c.controlPoints) EXPECT_EQ(p, engine::Vector3{});
    for (const auto& col : c.colorsBase) EXPECT_EQ(col, engine::Color::Clear());
    EXPECT_FALSE(w.t.log.Contains(engine::Log::Level::Warning, ""));
}

TEST(HairGeneratorRecords, ShortOldListsAreReadAsFarAsTheyGo) {
    GeneratorWorld w;
    HairGenerator& g = GridGenerator(w, 0, 1);
    auto records = GridRecords<SaveObject>(1, 1);
    records[0].controlx = std::vector<float>{1, 2, 3};
    // The lists differ in length on purpose. Each is read to its own end and the rest counts as 0,
    // so point 3 becomes (0, 7) and points 4 to 9 lie at the origin.
    records[0].controly = std::vector<float>{4, 5, 6, 7};
    records[0].colorStates = Colors(2);
    g.Generate(records);
    const HairScript& s = *GeneratorWorld::Strands(g)[0];
    ASSERT_EQ(s.controlPoints.size(), 10u);
    EXPECT_EQ(s.controlPoints[2], (engine::Vector3{3, 6, 0}));
    EXPECT_EQ(s.controlPoints[3], (engine::Vector3{0, 7, 0}));
    EXPECT_EQ(s.controlPoints[9], (engine::Vector3{}));
    // Colour 1 is the last one given, with a red of 1 / 20 = 0.05; from point 2 on the colours
    // fall back to black.
    EXPECT_EQ(s.colorsBase[1], engine::Color(0.05f, 0.1f, 0.2f, 1));
    EXPECT_EQ(s.colorsBase[2], engine::Color::Black());
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "fewer than 10 points"));
}

TEST(HairGeneratorRecords, EachFormatDropsTheOthersInputs) {
    GeneratorWorld w;
    // With dontInstantiate set no strands are needed, and the test can look at just the inputs the
    // generator keeps.
    HairGenerator& g = w.Generator([](HairGenerator& h) { h.dontInstantiate = true; });
    g.Generate(GridRecords<SaveObject>(1, 1));
    EXPECT_TRUE(g.loadedHairObjects.has_value());
    g.Generate_Rev(GridRecords<SaveObject_Rev>(1, 1), RawSlots(1), 2);
    EXPECT_FALSE(g.loadedHairObjects.has_value());
    EXPECT_TRUE(g.loadedHairObjects_Rev.has_value() && g.loadedRawData.has_value());
    // An empty list still counts as a given list: it replaces the revised input and is stored as
    // present but empty.
    g.Generate({});
    EXPECT_FALSE(g.loadedHairObjects_Rev.has_value());
    EXPECT_FALSE(g.loadedRawData.has_value());
    EXPECT_TRUE(g.loadedHairObjects.has_value() && g.loadedHairObjects->empty());
}

std::vector<std::uint8_t> Fixture(const char* name) {
    auto bytes = testsupport::ReadBytes(std::filesystem::path(SALON_TEST_FIXTURES) / "styles" / name);
    // A missing fixture is reported by name without stopping the test, since a function returning
    // a value cannot use a fatal assertion. The caller goes on with no bytes.
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// A photo state written by the reference serializer: 3 front strands (for a grid
// of 4), none lower, 2 back and 1 moustache, sharing one raw file of 6 slots.
TEST(HairGeneratorRecords, ReferencePhotoStateFillsTheFourRoots) {
    const auto style = game::persistence::StyleStream::ReadRev(Fixture("snap_2025-01-02_14-05-09_3.bytes"));
    const SaveData_RawHairData raw = RawHairFile::Unpack(Fixture("snap_2025-01-02_14-05-09_3_raw.bytes"));
    ASSERT_EQ(raw.positions.size(), 120u);
    GeneratorWorld w;
    // The grids make 4, 0, 2 and 1 strands, 7 in all. The front has one strand more than its 3
    // records, which accounts for the single warning expected below.
    HairGenerator& front = GridGenerator(w, 1, 2, "Front");
    HairGenerator& lower = GridGenerator(w, 3, 0, "Lower");
    HairGenerator& back = GridGenerator(w, 1, 1, "Back");
    HairGenerator& moustache = GridGenerator(w, 0, 1, "Moustache");
    // Offsets count the records before each root, not its strands. The front's fourth strand has
    // no slot, so the back starts at 3 and the moustache at 5.
    const auto offsets = game::persistence::RawSlotOffsets(style);
    front.Generate_Rev(style.objects, raw, offsets[0]);
    lower.Generate_Rev(style.objectsLow, raw, offsets[1]);
    back.Generate_Rev(style.objectsBack, raw, offsets[2]);
    moustache.Generate_Rev(style.objectsMustache, raw, offsets[3]);

    EXPECT_EQ(w.t.log.Count("Not enough hair data in save file!"), 1);
    EXPECT_FALSE(w.t.log.Contains("Hair Inconsistency"));
    ASSERT_EQ(w.owner->generatedHair.size(), 7u);
    const auto f = GeneratorWorld::Strands(front);
    ExpectRawSlot(*f[2], raw, 2);
    EXPECT_FLOAT_EQ(f[0]->length, style.objects[0].length);
    EXPECT_EQ(f[0]->nControlPointsActivated, 8);
    EXPECT_FALSE(f[3]->isLoadedFromPreset);
    // The back's second strand reads slot 3 + 1 = 4.
    ExpectRawSlot(*GeneratorWorld::Strands(back)[1], raw, 4);
    const HairScript& m = *GeneratorWorld::Strands(moustache)[0];
    ExpectRawSlot(m, raw, 5);
    EXPECT_EQ(m.nControlPointsActivated, 9);
    w.t.Step(3);  // the loaded head starts and rebuilds without complaint
    EXPECT_FALSE(w.t.log.Contains(engine::Log::Level::Error, ""));
}

TEST(HairGeneratorRecords, ReferenceOldStyleBringsItsArrays) {
    const auto style = game::persistence::StyleStream::ReadOld(Fixture("old_style.bytes"));
    ASSERT_EQ(style.objects.size(), 4u);
    GeneratorWorld w;
    HairGenerator& front = GridGenerator(w, 3, 1);
    front.Generate(style.objects);
    const auto strands = GeneratorWorld::Strands(front);
    ASSERT_EQ(strands.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const SaveObject& r = style.objects[k];
        EXPECT_FLOAT_EQ(strands[k]->length, r.length);
        EXPECT_EQ(strands[k]->ponyTailRight, r.ponyTailRight);
        // Records may lack their coordinate lists; such a strand keeps its own arrays, so there is
        // nothing to compare beyond the fields above.
        if (!r.controlx || !r.controly) continue;
        for (int j = 0; j < 10; ++j) {
            EXPECT_FLOAT_EQ(strands[k]->controlPoints[j].x, (*r.controlx)[j]);
            EXPECT_FLOAT_EQ(strands[k]->controlPoints[j].y, (*r.controly)[j]);
            if (r.colorStates) {
                // The shadow's green is checked because old records store the shadow after the
                // highlight, where a mix-up of the two is easiest.
                EXPECT_FLOAT_EQ(strands[k]->colorsShadow[j].g, (*r.colorStates)[j].colorsh_g);
            }
        }
    }
    w.t.Step(3);
    EXPECT_FALSE(w.t.log.Contains(engine::Log::Level::Error, ""));
}

}  // namespace
