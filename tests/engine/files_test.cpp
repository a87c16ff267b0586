// Whole-file reads and atomic writes against what a player's disk (or a prankster)
// can put in the way: folders, FIFOs, devices, oversized files, planted links,
// names at the file system's limit, crashes and full disks.
#include "engine/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::Files::ReadBytes;
using engine::Files::ReadText;
using engine::Files::WriteAtomically;

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once. An existing file is emptied first.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Asks IsTemporaryOf about each entry, so an empty result means that no temporary of this target
// is left, while those of other targets do not count.
std::vector<fs::path> Temporaries(const fs::path& folder, const fs::path& target) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (engine::Files::IsTemporaryOf(e.path(), target)) found.push_back(e.path());
    return found;
}

// A view, not a copy: the text must outlive the span, as the string literals passed below do.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Whether `text` is whole UTF-8 sequences (no sequence cut short at its end).
bool EndsOnWholeCharacter(const std::string& text) {
    // Steps back over the continuation bytes (10xxxxxx) to the lead byte, then compares their
    // count with what the lead calls for. "é" is C3 A9: one continuation, and C3 calls for one.
    // Cut after C3 there are none, so the answer is false.
    std::size_t i = text.size();
    std::size_t continuation = 0;
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i, ++continuation;
    // No lead byte was found: fine for an empty text, but not for one made of continuation bytes
    // alone.
    if (i == 0) return continuation == 0;
    auto lead = static_cast<unsigned char>(text[i - 1]);
    // The highest leads are tested first, since a lead of F0 or more also passes the test for E0.
    std::size_t expected = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    return continuation == expected;
}

}  // namespace

TEST(Files, ReadsRefuseWhatIsNotARegularFileWithinTheLimit) {
    testsupport::TempFolder dir;
    const fs::path folder = dir.Path() / "a folder";
    fs::create_directory(folder);
    const fs::path fifo = dir.Path() / "pipe";
    // A plain blocking open of a FIFO waits for a writer, and /dev/zero below never ends, so both
    // must be refused by their kind rather than read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path device = dir.Path() / "zeros";
    fs::create_symlink("/dev/zero", device);
    const fs::path big = dir.Path() / "big.json";
    Put(big, std::string(101, '['));
    const fs::path missing = dir.Path() / "missing.json";
    const fs::path dangling = dir.Path() / "dangling";
    // The link itself exists, but the read follows it, so the reason is that of a missing file.
    fs::create_symlink(dir.Path() / "nowhere", dangling);

    struct Case {
        fs::path path;
        const char* says;
    };
    const Case cases[] = {
        {folder, "is a folder"},           {fifo, "is not a regular file"},
        {device, "is not a regular file"}, {big, "is 101 bytes, more than the 100 bytes"},
        {missing, "No such file"},         {dangling, "No such file"},
    };
    for (const auto& c : cases) {
        std::string whyText, whyBytes;
        EXPECT_FALSE(ReadText(c.path, 100, &whyText)) << c.path;
        EXPECT_FALSE(ReadBytes(c.path, 100, &whyBytes)) << c.path;
        // The reason must name the path as well as the trouble, and both readers must word it
        // alike.
        EXPECT_NE(whyText.find(c.path.string()), std::string::npos) << whyText;
        EXPECT_NE(whyText.find(c.says), std::string::npos) << whyText;
        EXPECT_EQ(whyText, whyBytes);
    }
}

TEST(Files, ReadsAFileOfExactlyTheLimitAndThroughALinkToOne) {
    testsupport::TempFolder dir;
    const fs::path file = dir.Path() / "prefs.json";
    Put(file, std::string(100, 'x'));
    fs::create_symlink(file, dir.Path() / "link.json");
    // The limit is inclusive: 100 bytes pass here, while 101 are refused in the test above.
    EXPECT_EQ(ReadText(file, 100), std::string(100, 'x'));
    EXPECT_EQ(ReadText(dir.Path() / "link.json", 100), std::string(100, 'x'));
    EXPECT_EQ(ReadBytes(file, 100)->size(), 100u);
    Put(file, "");
    // An empty file reads as an empty text, which is not the same as a failed read.
    EXPECT_EQ(ReadText(file, 100), "");
}

TEST(Files, WritesNeverGoThroughALinkPlantedAtATemporaryName) {
    testsupport::TempFolder dir;
    const fs::path victim = dir.Path() / "victim.txt";
    Put(victim, "keep me");
    const fs::path target = dir.Path() / "prefs.json";
    struct Case {
        const char* what;
        fs::path link;
    };
    const Case cases[] = {
        {"the old fixed temporary name", dir.Path() / "prefs.json.tmp"},
        {"a name of the temporaries' own pattern", dir.Path() / ".prefs.json.abcdef.tmp"},
    };
    for (const auto& c : cases) {
        fs::create_symlink(victim, c.link);
        ASSERT_TRUE(WriteAtomically(target, std::string_view("new"))) << c.what;
        // Writing through the link would change the victim; renaming the link onto the target
        // would leave the target a link. The checks cover both. In the second round the target
        // already exists from the first.
        EXPECT_EQ(testsupport::ReadText(victim), "keep me") << c.what;
        EXPECT_EQ(testsupport::ReadText(target), "new") << c.what;
        EXPECT_FALSE(fs::is_symlink(target)) << c.what;
        // Removing a name that is already gone is no error, so this holds even if the write
        // cleared the link away as a leftover.
        fs::remove(c.link);
    }
}

TEST(Files, WritesReplaceALinkAtTheTargetInsteadOfWritingThroughIt) {
    testsupport::TempFolder dir;
    const fs::path victim = dir.Path() / "victim.txt";
    Put(victim, "keep me");
    const fs::path target = dir.Path() / "shot.png";
    fs::create_symlink(victim, target);
    // The rename puts the new file in place of the link itself, not of the file it points to.
    ASSERT_TRUE(WriteAtomically(target, std::string_view("png")));
    EXPECT_EQ(testsupport::ReadText(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(testsupport::ReadText(target), "png");
}

TEST(Files, NamesUpToTheFileSystemsLimitWriteAndLeaveNoTemporary) {
    // Each "é" takes two bytes, so with a NAME_MAX of 255 this is 127 characters in 254 bytes, and
    // a cut at an odd byte would split one.
    std::string accented;
    while (accented.size() + 2 <= NAME_MAX) accented += "é";
    // With a limit of 255 bytes these are 255, 255 with an extension, 243, 254 and 1 long. The
    // longest leave no room for anything added to the name, so the temporary's name must shorten
    // it.
    const std::string names[] = {
        std::string(NAME_MAX, 'a'),
        std::string(NAME_MAX - 4, 'b') + ".png",
        std::string(NAME_MAX - 12, 'c'),
        accented,
        "x",
    };
    for (const auto& name : names) {
        testsupport::TempFolder dir;
        const fs::path target = dir.Path() / name;
        // The write is taken in its two steps, since the temporary's name can only be seen before
        // the commit renames it away.
        auto temporary = engine::Files::WriteTemporary(target, Bytes("data"));
        ASSERT_TRUE(temporary) << name.size() << " characters";
        EXPECT_LE(temporary->filename().string().size(), std::size_t(NAME_MAX));
        EXPECT_TRUE(EndsOnWholeCharacter(temporary->filename().string())) << temporary->filename();
        // A rename is atomic only within one file system, so the temporary must stand in the
        // target's own folder.
        EXPECT_EQ(temporary->parent_path(), dir.Path());
        ASSERT_TRUE(engine::Files::CommitTemporary(*temporary, target));
        EXPECT_EQ(testsupport::ReadText(target), "data");
        EXPECT_TRUE(Temporaries(dir.Path(), target).empty());
    }
}

TEST(Files, LongNamesSharingTheirStartKeepTheirTemporariesApart) {
    // A style is its main file and its raw file, written before either replaces
    // its old one; with long names the two differ only near the end.
    testsupport::TempFolder dir;
    // With a limit of 255 the stem is 244 bytes, and the full names are 250 and 254. They first
    // differ at byte 245, so a temporary's name made from the start of the target's alone could
    // not tell them apart.
    const std::string stem(NAME_MAX - 11, 's');
    const fs::path main = dir.Path() / (stem + ".bytes");
    const fs::path raw = dir.Path() / (stem + "_raw.bytes");
    auto mainTemporary = engine::Files::WriteTemporary(main, Bytes("main"));
    // The main file's temporary is still waiting here. If this write took it for a leftover of its
    // own target, it would be removed and the first commit below would have nothing to rename.
    auto rawTemporary = engine::Files::WriteTemporary(raw, Bytes("raw"));
    ASSERT_TRUE(mainTemporary && rawTemporary);
    EXPECT_FALSE(engine::Files::IsTemporaryOf(*mainTemporary, raw));
    EXPECT_FALSE(engine::Files::IsTemporaryOf(*rawTemporary, main));
    ASSERT_TRUE(engine::Files::CommitTemporary(*mainTemporary, main));
    ASSERT_TRUE(engine::Files::CommitTemporary(*rawTemporary, raw));
    EXPECT_EQ(testsupport::ReadText(main), "main");
    EXPECT_EQ(testsupport::ReadText(raw), "raw");
}

TEST(Files, TheNextWriteRemovesTemporariesACrashLeftForTheSameTarget) {
    testsupport::TempFolder dir;
    const fs::path target = dir.Path() / "config.dat";
    const fs::path other = dir.Path() / "crosspromo.dat";
    // A temporary written but never committed is what a crash between the two steps leaves behind.
    auto crashed = engine::Files::WriteTemporary(target, Bytes("half"));
    auto othersInFlight = engine::Files::WriteTemporary(other, Bytes("other"));
    ASSERT_TRUE(crashed && othersInFlight);
    ASSERT_TRUE(WriteAtomically(target, std::string_view("whole")));
    EXPECT_FALSE(fs::exists(*crashed));
    EXPECT_TRUE(fs::exists(*othersInFlight)) << "another target's temporary is not a leftover of this one";
    EXPECT_EQ(testsupport::ReadText(target), "whole");
}

TEST(Files, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    testsupport::TempFolder dir;
    const fs::path target = dir.Path() / "prefs.json";
    Put(target, "old");
    // The fault is for this target alone. The lambda holds a reference to a local, so it must be
    // cleared before the test returns; the check between is an EXPECT, which carries on after a
    // failure and so reaches the clearing.
    engine::Files::SetWriteFaultForTests([&](const fs::path& p) { return p == target; });
    EXPECT_FALSE(WriteAtomically(target, std::string_view("new")));
    engine::Files::SetWriteFaultForTests({});
    EXPECT_EQ(testsupport::ReadText(target), "old");
    EXPECT_TRUE(Temporaries(dir.Path(), target).empty());

    // A folder standing where the file should go: the rename fails, nothing is left.
    const fs::path blocked = dir.Path() / "blocked.json";
    // A file cannot be renamed over a folder, even an empty one, so this failure comes after the
    // temporary was written, and the temporary must still be removed.
    fs::create_directory(blocked);
    EXPECT_FALSE(WriteAtomically(blocked, std::string_view("new")));
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_TRUE(Temporaries(dir.Path(), blocked).empty());

    // A file standing where the folder should be.
    Put(dir.Path() / "notAFolder", "x");
    // The parent is a file, so no temporary can be made beside the target either.
    EXPECT_FALSE(WriteAtomically(dir.Path() / "notAFolder" / "prefs.json", std::string_view("new")));
    EXPECT_EQ(testsupport::ReadText(dir.Path() / "notAFolder"), "x");
}

TEST(Files, CanWriteInTriesToMakeAFileAndLeavesNothingBehind) {
    testsupport::TempFolder dir;
    Put(dir.Path() / "a file", "x");
    struct Case {
        fs::path folder;
        bool writable;
        const char* says;
    };
    // The nested folder does not exist yet and must be made by the call itself. An empty `says` is
    // found in any text, so in those cases only the path in the reason is checked.
    const Case cases[] = {
        {dir.Path(), true, ""},
        {dir.Path() / "new" / "nested", true, ""},
        {dir.Path() / "a file", false, "is not a folder"},
        {dir.Path() / "a file" / "below", false, ""},
        // Nothing can be made here even by root, whatever the permission bits say.
        {"/proc", false, "no file can be made in it"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(engine::Files::CanWriteIn(c.folder, &why), c.writable) << c.folder;
        if (c.writable) {
            EXPECT_TRUE(fs::is_directory(c.folder));
            // The test's own folder is exempt, as it holds "a file" from the start; the count at
            // the end covers it instead.
            EXPECT_TRUE(fs::is_empty(c.folder) || c.folder == dir.Path()) << "the trial file is removed";
        } else {
            EXPECT_NE(why.find(c.folder.string()), std::string::npos) << why;
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
    // The iterator does not go into subfolders, so "new" counts once and "nested" not at all.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2)
        << "only the file and the made folder";
}
