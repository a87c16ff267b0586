// The preference store: typed round trip, atomic replace and a damaged file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Preferences.h"
#include "support/TempFolder.h"
#include "support/ReadFile.h"

using engine::Preferences;

TEST(Preferences, RoundTripsEveryTypeThroughTheFile) {
    testsupport::TempFolder dir;
    auto file = dir.Path() / "prefs.json";
    {
        Preferences p(file);
        p.SetInt("playerLevel", 7);
        p.SetFloat("playerXP", 12.5f);
        p.SetString("crosspromo_url", "häir \"quoted\"");
        p.SetInt("itemNameCrown", 1);
        ASSERT_TRUE(p.Save());
    }
    Preferences p(file);
    EXPECT_EQ(p.GetInt("playerLevel"), 7);
    EXPECT_FLOAT_EQ(p.GetFloat("playerXP"), 12.5f);
    EXPECT_EQ(p.GetString("crosspromo_url"), "häir \"quoted\"");
    EXPECT_TRUE(p.HasKey("itemNameCrown"));
    EXPECT_EQ(p.GetInt("missing", 42), 42);
    EXPECT_EQ(p.GetFloat("playerLevel", -1.0f), -1.0f) << "a key of another type reads as the default";
    p.DeleteKey("playerLevel");
    EXPECT_FALSE(p.HasKey("playerLevel"));
}

TEST(Preferences, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    testsupport::TempFolder dir;
    auto file = dir.Path() / "prefs.json";
    {
        Preferences p(file);
        p.SetInt("coins", 100);
        ASSERT_TRUE(p.Save());
    }
    auto before = testsupport::ReadText(file);
    // Write the new content to the temporary file and "crash" before renaming it.
    std::string newer = R"({"coins": {"int": 5}})";
    auto temp = engine::Files::WriteTemporary(file, std::span(reinterpret_cast<const std::uint8_t*>(newer.data()),
                                                              newer.size()));
    ASSERT_TRUE(temp);
    EXPECT_EQ(testsupport::ReadText(file), before);
    EXPECT_EQ(Preferences(file).GetInt("coins"), 100);

    // The next save replaces both the stale temporary and the file.
    Preferences p(file);
    p.SetInt("coins", 200);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Preferences(file).GetInt("coins"), 200);
    EXPECT_FALSE(std::filesystem::exists(*temp));
}

TEST(Preferences, ADamagedFileReadsAsEmptyWithAWarning) {
    const char* damaged[] = {"{\"coins\": {\"int\": 1", "\x01\x02garbage", "[1,2,3]", ""};
    for (const char* content : damaged) {
        testsupport::TempFolder dir;
        auto file = dir.Path() / "prefs.json";
        std::ofstream(file) << content;
        engine::LogCapture log;
        Preferences p(file);
        EXPECT_FALSE(p.HasKey("coins"));
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "damaged")) << content;
        p.SetInt("coins", 3);
        EXPECT_TRUE(p.Save());
        EXPECT_EQ(Preferences(file).GetInt("coins"), 3);
    }
}

TEST(Preferences, DamagedEntriesAreSkippedAndTheRestKept) {
    testsupport::TempFolder dir;
    auto file = dir.Path() / "prefs.json";
    std::ofstream(file) << R"({"a": {"int": 1}, "b": {"int": "x"}, "c": 5, "d": {"string": "ok"}})";
    engine::LogCapture log;
    Preferences p(file);
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_EQ(p.GetString("d"), "ok");
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "skipped 2"));
}

TEST(Preferences, AFailedSaveSaysSoAndKeepsTheValues) {
    testsupport::TempFolder dir;
    auto blocker = dir.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    engine::LogCapture log;
    Preferences p(blocker / "prefs.json");
    p.SetInt("coins", 9);
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(p.GetInt("coins"), 9);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "cannot write"));
}
