// The preference store: typed round trip, atomic replace and a damaged file.
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

using engine::Preferences;

// Saves, damages and reloads preference files in temporary folders and checks what the store gives
// back. A store reads its file when constructed and writes it on Save, so a second one opened on
// the same path shows what reached the disk. In the file each key holds an object that names its
// type, such as {"coins": {"int": 5}}, and several tests write that text by hand. Where load
// warnings are checked, the LogCapture is created before the store, because they are logged during
// construction.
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
    // Does the first half of a save: the bytes are on disk under another name, and the rename that
    // would put them in place is left out.
    auto temp = engine::Files::WriteTemporary(
        file, std::span(reinterpret_cast<const std::uint8_t*>(newer.data()), newer.size()));
    ASSERT_TRUE(temp);
    EXPECT_EQ(testsupport::ReadText(file), before);
    // 100 rather than 5 shows that loading ignores a temporary file left behind.
    EXPECT_EQ(Preferences(file).GetInt("coins"), 100);

    // The next save replaces both the stale temporary and the file.
    Preferences p(file);
    p.SetInt("coins", 200);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Preferences(file).GetInt("coins"), 200);
    EXPECT_FALSE(std::filesystem::exists(*temp));
}

TEST(Preferences, ADamagedFileReadsAsEmptyWithAWarning) {
    // The first text holds a coins entry before it breaks off, yet none of it may be used. The
    // third is valid JSON, but an array has no keys, so it counts as damaged too.
    const char* damaged[] = {"{\"coins\": {\"int\": 1", "\x01\x02garbage", "[1,2,3]", ""};
    for (const char* content : damaged) {
        testsupport::TempFolder dir;
        auto file = dir.Path() / "prefs.json";
        std::ofstream(file) << content;
        engine::LogCapture log;
        Preferences p(file);
        EXPECT_FALSE(p.HasKey("coins"));
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "damaged")) << content;
        // A store that failed to load must still work: the new value is saved over the damaged
        // file.
        p.SetInt("coins", 3);
        EXPECT_TRUE(p.Save());
        EXPECT_EQ(Preferences(file).GetInt("coins"), 3);
    }
}

TEST(Preferences, DamagedEntriesAreSkippedAndTheRestKept) {
    testsupport::TempFolder dir;
    auto file = dir.Path() / "prefs.json";
    // Two entries are wrong: b holds text under "int" and c is a bare number with no type. Their
    // neighbours a and d must survive.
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
    // An ordinary file stands where the path needs a folder, so the save fails without relying on
    // permissions.
    std::ofstream(blocker) << "x";
    engine::LogCapture log;
    Preferences p(blocker / "prefs.json");
    p.SetInt("coins", 9);
    EXPECT_FALSE(p.Save());
    // The value stays in memory after the failed save, so the running game still sees it.
    EXPECT_EQ(p.GetInt("coins"), 9);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "cannot write"));
}

TEST(Preferences, NumbersOutsideTheirTypeReadAsTheCallersDefaultWithAWarning) {
    struct Case {
        const char* entry;
        const char* says;
    };
    // 2147483648 is one more than an int holds, and 18446744073709551615 is the largest unsigned
    // 64-bit number, which would turn into -1 if simply cast. 1e39 is past the largest float,
    // about 3.4e38. The second text is how the log prints the number, so 1e300 is looked for as
    // 1e+300.
    const Case cases[] = {
        {R"({"int": 99999999999})", "level = 99999999999"},
        {R"({"int": -99999999999})", "level = -99999999999"},
        {R"({"int": 2147483648})", "level = 2147483648"},
        {R"({"int": 18446744073709551615})", "level = 18446744073709551615"},
        {R"({"int": 1e300})", "level = 1e+300"},
        {R"({"float": 1e300})", "level = 1e+300"},
        {R"({"float": -1e39})", "level = -1e+39"},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder dir;
        auto file = dir.Path() / "prefs.json";
        // Puts the entry after a good one, as in {"coins": {"int": 5}, "level": {"int":
        // 2147483648}}, to show that only the bad value is dropped.
        std::ofstream(file) << R"({"coins": {"int": 5}, "level": )" << c.entry << "}";
        engine::LogCapture log;
        Preferences p(file);
        // The caller's 3 comes back, not the value clamped to the nearest int.
        EXPECT_EQ(p.GetInt("level", 3), 3) << c.entry;
        EXPECT_EQ(p.GetFloat("level", 0.5f), 0.5f) << c.entry;
        EXPECT_EQ(p.GetInt("coins"), 5) << c.entry;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "1 values out of range")) << c.entry;
        EXPECT_TRUE(log.Contains(c.says)) << c.entry;
    }
}

TEST(Preferences, NumbersAtTheEdgeOfTheirTypeAreKept) {
    testsupport::TempFolder dir;
    auto file = dir.Path() / "prefs.json";
    std::ofstream(file) << R"({"max": {"int": 2147483647}, "min": {"int": -2147483648},)"
                        << R"( "big": {"float": 3.4e38}, "tiny": {"float": -1e-50}})";
    engine::LogCapture log;
    Preferences p(file);
    EXPECT_EQ(p.GetInt("max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(p.GetInt("min"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(p.GetFloat("big"), 3.4e38f);
    // -1e-50 is too small for a float and becomes negative zero, which equals 0. The default of 1
    // shows that the entry was kept.
    EXPECT_EQ(p.GetFloat("tiny", 1), 0.0f);
    EXPECT_FALSE(log.Contains(engine::Log::Level::Warning, "Preferences"));
}

TEST(Preferences, AnUnreadableFileIsReportedAndAMissingOneIsNot) {
    testsupport::TempFolder dir;
    auto folder = dir.Path() / "folder.json";
    std::filesystem::create_directory(folder);
    auto big = dir.Path() / "big.json";
    // One byte over the limit, so the size alone must turn it away.
    std::ofstream(big) << std::string(engine::Files::kMiB + 1, '[');
    auto deep = dir.Path() / "deep.json";
    // One byte under the limit, so it reaches the parser as 1048575 nested arrays; a parser that
    // called itself for each level could run out of stack.
    std::ofstream(deep) << std::string(engine::Files::kMiB - 1, '[');
    struct Case {
        std::filesystem::path file;
        const char* says;
    };
    const Case cases[] = {
        {folder, "is a folder"},
        {big, "more than the 1048576 bytes"},
        {deep, "is damaged"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        Preferences p(c.file);
        EXPECT_FALSE(p.HasKey("coins"));
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, c.file.string())) << c.file;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, c.says)) << c.file;
    }
    engine::LogCapture log;
    Preferences first(dir.Path() / "new.json");
    EXPECT_FALSE(log.Contains("Preferences")) << "no file on the first start is normal";
}

TEST(Preferences, DeeperEntriesAreSkippedAndTheRestKept) {
    engine::LogCapture log;
    Preferences p;
    // Loads from text without a file. Entries a, b and c nest a list or object where a plain value
    // or a typed entry belongs; each must be skipped to its proper end, or d would be lost.
    p.FromText(R"({"a": {"int": [1]}, "b": {"string": {"x": "y"}}, "c": [[[1]]], "d": {"int": 4}})", "test");
    EXPECT_EQ(p.GetInt("d"), 4);
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "skipped 3"));
}

TEST(Preferences, AStringThatIsNotUtf8IsSavedWithReplacementCharacters) {
    testsupport::TempFolder dir;
    auto file = dir.Path() / "prefs.json";
    Preferences p(file);
    p.SetString("name", "Ann\xff\xfe");
    p.SetInt("coins", 2);
    ASSERT_TRUE(p.Save());
    Preferences again(file);
    // Neither byte can occur in UTF-8, and each becomes one U+FFFD, stored as EF BF BD. The save
    // must not fail, or coins would be lost too.
    EXPECT_EQ(again.GetString("name"), "Ann\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(again.GetInt("coins"), 2);
}
