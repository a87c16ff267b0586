// StyleFiles: a save of the pair that is killed at any instant leaves the old
// pair or the new one, and what an interrupted save leaves is cleaned up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "StyleSamples.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "game/persistence/RawHairFile.h"
#include "game/persistence/StyleFiles.h"
#include "game/persistence/StyleStream.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

using namespace game::persistence;
namespace fs = std::filesystem;

namespace {

// The exact bytes of both files, compared whole, so a pair mixed from two saves equals neither of
// them.
struct Pair {
    std::vector<std::uint8_t> main, raw;
    bool operator==(const Pair&) const = default;
};

// Styles of different strand counts, so that a main file of one beside the raw
// file of another would still read as a style.
Pair Sample(std::vector<int> counts, int clothing) {
    // The raw file gets one slot for each strand of the main file, whichever list the strand is
    // in: {3, 0, 2, 1} gives 6 strands and 1020 raw bytes, {40, 10, 12, 3} gives 65 and 11050.
    int strands = 0;
    for (int n : counts) strands += n;
    return {StyleStream::Write(samples::Style(counts, clothing)), RawHairFile::Pack(samples::Raw(strands))};
}

// A file that can't be read counts as empty bytes. It then differs from the samples and fails the
// comparison, instead of stopping the test on an empty optional.
Pair OnDisk(const StyleFiles& files) {
    return {testsupport::ReadBytes(files.main).value_or(std::vector<std::uint8_t>{}),
            testsupport::ReadBytes(files.raw).value_or(std::vector<std::uint8_t>{})};
}

// Directory order is unspecified, so the names are sorted before they are compared. Comparing the
// full list is what catches a stray temporary, record or old copy.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Styles the tool writes may have any name, spaces included.
constexpr const char* kBase = "snap 2025-01-02 copy_3";
// Kept in sorted order, as Names returns it: '.' comes before '_' in ASCII, so the main file is
// first.
const std::vector<std::string> kJustThePair = {std::string(kBase) + ".bytes", std::string(kBase) + "_raw.bytes"};

}  // namespace

TEST(StyleFiles, AKilledSaveLeavesTheOldPairOrTheNewOne) {
    testsupport::TempFolder dir;
    const StyleFiles files = StyleFiles::At(dir.Path(), kBase);
    const Pair styles[] = {Sample({3, 0, 2, 1}, 1), Sample({40, 10, 12, 3}, 2)};
    // A complete pair has to be there before the first fork, since a child may be killed before it
    // has saved anything.
    ASSERT_TRUE(files.Write(styles[0].main, styles[0].raw));

    // The child saves the two styles in turn until it is killed, at a random
    // instant of a save; the next load must find one of them whole.
    std::mt19937 random(20251223);
    // Both ends are included. A delay of 0 can kill the child before its first save, while longer
    // ones let it get through part of a save or several.
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    for (int kill = 0; kill < 200; ++kill) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Starting at the kill's number changes which style is saved first: the first style on
            // even kills, the second on odd ones. The loop has no exit, so the child can't run on
            // into the parent's checks or delete the shared folder through TempFolder.
            for (int i = kill;; ++i) files.Write(styles[i % 2].main, styles[i % 2].raw);
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the folder is looked at, or a save still running could
        // change the files under Settle and the checks. Waiting also reaps it, so 200 kills don't
        // pile up as zombies.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        // Settle comes before the files are read, because a kill between the two replacements can
        // leave the pair half changed until it runs.
        files.Settle();
        Pair found = OnDisk(files);
        ASSERT_TRUE(found == styles[0] || found == styles[1])
            << "after kill " << kill << ": a main file of " << found.main.size() << " bytes beside a raw file of "
            << found.raw.size();
        // The next round starts from this folder, so anything left over would build up from kill
        // to kill.
        ASSERT_EQ(Names(dir.Path()), kJustThePair) << "after kill " << kill;
    }
}

TEST(StyleFiles, SettlingRemovesWhatAnInterruptedSaveLeft) {
    const Pair style = Sample({3, 0, 2, 1}, 1);
    struct Case {
        const char* what;
        // Called after a finished save, it adds leftovers beside a good pair. Settling must then
        // remove them without changing that pair.
        std::function<void(const StyleFiles&)> leave;
    };
    const Case cases[] = {
        {"temporaries of both files",
         [&](const StyleFiles& f) {
             // A fatal assertion in here returns from the lambda alone; the loop below still
             // settles and checks the folder.
             ASSERT_TRUE(engine::Files::WriteTemporary(f.main, style.main));
             ASSERT_TRUE(engine::Files::WriteTemporary(f.raw, style.raw));
         }},
        {"old copies kept aside",
         [&](const StyleFiles& f) {
             std::ofstream(f.main.string() + ".prev") << "old main";
             std::ofstream(f.raw.string() + ".prev") << "old raw";
         }},
        {"a temporary of the save's record",
         [&](const StyleFiles& f) { ASSERT_TRUE(engine::Files::WriteTemporary(f.PairRecord(), style.raw)); }},
        {"a record that is not one of ours", [](const StyleFiles& f) { std::ofstream(f.PairRecord()) << "junk\n"; }},
        {"a record in our words that moves a file of another style",
         [](const StyleFiles& f) {
             // The record names this file both directly and through "..", so the case shows that a
             // well-formed record can't make Settle touch files outside its own pair.
             std::ofstream(f.main.parent_path() / "other.bytes") << "other";
             std::ofstream(f.PairRecord()) << "style pair 1\nother.bytes\n5 00000000000000ff 1\n"
                                           << "../other.bytes\n5 00000000000000ff 1\n";
         }},
        {"a record that is a folder", [](const StyleFiles& f) { fs::create_directories(f.PairRecord() / "x"); }},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder dir;
        engine::LogCapture log;
        const StyleFiles files = StyleFiles::At(dir.Path(), kBase);
        ASSERT_TRUE(files.Write(style.main, style.raw));
        c.leave(files);
        files.Settle();
        EXPECT_EQ(OnDisk(files), style) << c.what;
        std::vector<std::string> expected = kJustThePair;
        // Just one case makes this file. Its text must be unchanged, and its name goes in front
        // because "other" sorts before "snap".
        if (fs::exists(dir.Path() / "other.bytes")) {
            EXPECT_EQ(testsupport::ReadText(dir.Path() / "other.bytes"), "other") << c.what;
            expected.insert(expected.begin(), "other.bytes");
        }
        // A folder in the record's place is reported and left standing. The test deletes it here
        // so that the list of names below can be the same for all cases.
        if (fs::is_directory(files.PairRecord())) {
            EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "is a folder")) << c.what;
            fs::remove_all(files.PairRecord());
        }
        EXPECT_EQ(Names(dir.Path()), expected) << c.what;
    }
}

TEST(StyleFiles, AFailedSaveLeavesThePreviousPairAndNothingElse) {
    const Pair before = Sample({3, 0, 2, 1}, 1), after = Sample({5, 1, 0, 0}, 2);
    // The three writes a save makes before it replaces anything: either file's
    // temporary and its own record.
    for (int way = 0; way < 3; ++way) {
        testsupport::TempFolder dir;
        engine::LogCapture log;
        const StyleFiles files = StyleFiles::At(dir.Path(), kBase);
        ASSERT_TRUE(files.Write(before.main, before.raw));
        // 0 fails the main file's temporary, 1 the raw file's and 2 the record's.
        const fs::path failing = way == 0 ? files.main : way == 1 ? files.raw : files.PairRecord();
        // Set after the first save, which has to succeed, and cleared right after the second, so
        // that the next round can write its own starting pair.
        engine::Files::SetWriteFaultForTests([failing](const fs::path& target) { return target == failing; });
        fs::path failed;
        // A non-fatal check, so the fault is still cleared when it fails.
        EXPECT_FALSE(files.Write(after.main, after.raw, std::nullopt, &failed)) << way;
        engine::Files::SetWriteFaultForTests({});
        // The path handed back is the file being saved, not the temporary that was written for it.
        EXPECT_EQ(failed, failing) << way;
        EXPECT_EQ(OnDisk(files), before) << way;
        EXPECT_EQ(Names(dir.Path()), kJustThePair) << way;
    }
}

// Here the failure comes while files are being replaced, later than in the test above, so the save
// has to undo work and not just drop its temporaries.
TEST(StyleFiles, ARawFileThatCannotBePutInPlaceIsNamedAndTheOldMainComesBack) {
    testsupport::TempFolder dir;
    engine::LogCapture log;
    const StyleFiles files = StyleFiles::At(dir.Path(), kBase);
    const Pair before = Sample({3, 0, 2, 1}, 1), after = Sample({5, 1, 0, 0}, 2);
    ASSERT_TRUE(files.Write(before.main, before.raw));
    fs::remove(files.raw);
    // A folder with something in it can't be replaced by renaming a file over it, so putting the
    // raw file in place must fail.
    fs::create_directories(files.raw / "x");
    fs::path failed;
    EXPECT_FALSE(files.Write(after.main, after.raw, std::nullopt, &failed));
    EXPECT_EQ(failed, files.raw);
    // The main file is compared alone, as a folder stands where the raw file was. The record and
    // the kept copy must be gone too, leaving nothing for a later Settle to act on.
    EXPECT_EQ(testsupport::ReadBytes(files.main), before.main);
    EXPECT_FALSE(fs::exists(files.PairRecord()));
    EXPECT_FALSE(fs::exists(files.main.string() + ".prev"));
}
