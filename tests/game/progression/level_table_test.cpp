// The level table: lines looked up by the level's text, thresholds read with
// their line ends, and tables that are short, empty, gappy or damaged.
#include <gtest/gtest.h>

#include "game/progression/CsvLevelStructure.h"
#include "support/TestScene.h"

using game::CsvLevelStructure;

// Parse skips the header line, so three levels remain. It trims the spaces around 25 and ignores
// cells past the second. ReadCSV reports a hit by its result and leaves the threshold in XpNeeded,
// which is why each lookup is asserted before the value is read.
TEST(LevelTable, ALevelIsFoundByItsTextAndCarriageReturnsAreAccepted) {
    auto table = CsvLevelStructure::Parse("Level,TotalXp\r\n0,10\r\n1, 25 \r\n2,40,extra,cells\r\n");
    EXPECT_EQ(table.UsableLevels(), 3);
    ASSERT_TRUE(table.ReadCSV("1"));
    EXPECT_EQ(table.XpNeeded, 25);
    ASSERT_TRUE(table.ReadCSV("2"));
    EXPECT_EQ(table.XpNeeded, 40);
    EXPECT_FALSE(table.ReadCSV("01")) << "levels are compared as text";
    EXPECT_FALSE(table.ReadCSV("9"));
    EXPECT_EQ(table.XpNeeded, 40) << "a miss keeps the threshold of the last lookup";
}

// The lookup of "1" yields 30 and not 20 because the scan does not stop at its first match. That
// is also why Level can't be used afterwards to tell which level was found.
TEST(LevelTable, TheLastLineOfALevelWins) {
    auto table = CsvLevelStructure::Parse("0,10\n1,20\n1,30\n");
    ASSERT_TRUE(table.ReadCSV("1"));
    EXPECT_EQ(table.XpNeeded, 30);
    EXPECT_EQ(table.Level, "") << "the first cell of the last line read (the empty line after the last)";
}

struct TableCase {
    const char* name;
    const char* text;
    int usableLevels;
    bool warns;
};

class DamagedLevelTable : public testing::TestWithParam<TableCase> {};

// Usable levels are the unbroken run from level 0 whose thresholds are whole, above zero and
// strictly rising. In "falling", level 2 repeats 15, so the count stops at 2 and level 3 is lost
// although its 40 is higher. A gap ends the run in the same way but without a warning.
TEST_P(DamagedLevelTable, OnlyTheLevelsFromTheFirstWithRisingThresholdsArePlayable) {
    testsupport::TestScene t;
    auto table = CsvLevelStructure::Parse(GetParam().text);
    EXPECT_EQ(table.UsableLevels(), GetParam().usableLevels);
    EXPECT_EQ(t.log.Contains("level table"), GetParam().warns);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DamagedLevelTable,
    testing::Values(TableCase{"whole", "0,5\n1,15\n2,30\n", 3, false}, TableCase{"empty", "", 0, false},
                    TableCase{"headerOnly", "Level,TotalXp\n", 0, false}, TableCase{"short", "0,5\n", 1, false},
                    TableCase{"gap", "0,5\n1,15\n3,40\n", 2, false},
                    TableCase{"notANumber", "0,5\n1,lots\n2,30\n", 1, true},
                    TableCase{"fraction", "0,5\n1,7.5\n", 1, true},
                    TableCase{"falling", "0,5\n1,15\n2,15\n3,40\n", 2, true},
                    TableCase{"firstAtZero", "0,0\n1,15\n", 0, true}, TableCase{"negative", "0,-4\n", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelTable, TheShippedTableIsPlayableToTheLevelCap) {
    testsupport::TestScene t;
    auto table = CsvLevelStructure::Load(t.app.GetResources());
    EXPECT_GE(table.UsableLevels(), 8) << "levels 0 to 7";
    EXPECT_FALSE(t.log.Contains("level table"));
}

TEST(LevelTable, AMissingTableIsLoggedAndHasNoLevel) {
    testsupport::TestScene t;
    // The scene's data folder serves as a resource root that holds no table.
    engine::Resources empty(t.data.Path());
    auto table = CsvLevelStructure::Load(empty);
    EXPECT_EQ(table.UsableLevels(), 0);
    EXPECT_TRUE(t.log.Contains("cannot be read"));
}
