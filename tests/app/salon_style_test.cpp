// salon-style as a user runs it: the built binary on copies of the fixtures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/render/ImageCodec.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// These are base names: the tests add .json, .bytes or _raw.bytes to reach the files of a style,
// and hand the bare name to the tool.
const char* const kStyles[] = {"empty_rev", "old_style", "snap_2025-01-02_14-05-09_3"};

// `status` is the exit status, or -1 when the shell that ran the command did not exit normally.
// The two texts are empty when their files could not be read.
struct Outcome {
    int status;
    std::string out, err;
};

// Each Tool works on its own copy of the fixtures, so a test may cut, replace or delete them
// without touching the originals or another test. Calling the object runs the binary and returns
// what it printed.
struct Tool {
    testsupport::TempFolder dir;

    Tool() {
        // The fixture folder has to be flat, because copy_file throws on a subfolder and the test
        // would fail before its first run.
        for (const auto& e : fs::directory_iterator(fs::path(SALON_TEST_FIXTURES) / "styles"))
            fs::copy_file(e.path(), dir.Path() / e.path().filename());
    }
    fs::path At(const std::string& name) const { return dir.Path() / name; }

    // `args` becomes part of a shell command, so paths go through Quoted. Each run overwrites
    // out.txt and err.txt in the same folder, which is why the texts are read into the Outcome at
    // once.
    Outcome operator()(const std::string& args) const {
        // Bounded, so that a tool that waits on a file forever fails the test instead.
        std::string command = "timeout 60 \"" + std::string(SALON_BIN_DIR) + "/salon-style\" " + args + " > \"" +
                              At("out.txt").string() + "\" 2> \"" + At("err.txt").string() + "\"";
        int raw = std::system(command.c_str());
        // When the time limit strikes, `timeout` itself exits with 124. A hung tool is therefore
        // seen as status 124, which matches none of the statuses the tests expect.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::ReadText(At("out.txt")).value_or(""),
                testsupport::ReadText(At("err.txt")).value_or("")};
    }
    // The quotes keep a path with spaces as one argument. Text added straight after them joins the
    // same argument, so Quoted("sub") + "/" reaches the tool as one path ending in a slash.
    std::string Quoted(const std::string& name) const { return "\"" + At(name).string() + "\""; }
};

// JSON numbers compared as the float32 values they stand for.
bool SameStyle(const nlohmann::json& a, const nlohmann::json& b) {
    // One floating-point side is enough to come here, so 1 and 1.0 are equal although their JSON
    // types differ. 2.6241338 and 2.62413383 are equal too, as both round to the same float32.
    if (a.is_number_float() || b.is_number_float())
        return a.is_number() && b.is_number() &&
               static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    // Equal sizes are what lets the loops below walk both values with one end test; without this
    // check the second iterator or index could run past its end.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        // nlohmann::json keeps its keys sorted, so walking both objects in step pairs equal keys.
        // Callers holding an ordered_json get a converted copy, which means the order of keys in
        // the text is not compared.
        auto ia = a.begin(), ib = b.begin();
        for (; ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !SameStyle(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameStyle(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

TEST(SalonStyle, InspectPrintsTheFixturesRendering) {
    Tool tool;
    for (const char* style : kStyles) {
        Outcome r = tool("inspect " + tool.Quoted(style));
        ASSERT_EQ(r.status, 0) << style << ": " << r.err;
        auto expected = nlohmann::ordered_json::parse(*testsupport::ReadText(tool.At(std::string(style) + ".json")));
        auto printed = nlohmann::ordered_json::parse(r.out);
        EXPECT_TRUE(SameStyle(printed, expected)) << style;
    }
}

// The printed text is searched instead of parsed, since SameStyle would accept a longer spelling
// of the same number. The comma in each pattern marks the end of the number: "1.0," or
// "2.62413383," would not match.
TEST(SalonStyle, FloatsPrintInTheirShortestExactForm) {
    Tool tool;
    Outcome r = tool("inspect " + tool.Quoted("snap_2025-01-02_14-05-09_3"));
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"posy\":2.6241338,"), std::string::npos);  // 8 digits, where 9 are not needed
    EXPECT_NE(r.out.find("\"scz\":1,"), std::string::npos);
    EXPECT_NE(r.out.find("\"posx\":-0.2586565,"), std::string::npos);
}

TEST(SalonStyle, PackWritesTheReferenceBytes) {
    Tool tool;
    for (const char* style : kStyles) {
        std::string name = style;
        // The last argument is a base name, from which pack makes packed.bytes and
        // packed_raw.bytes.
        Outcome r = tool("pack " + tool.Quoted(name + ".json") + " " + tool.Quoted("packed"));
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(testsupport::ReadBytes(tool.At("packed.bytes")), testsupport::ReadBytes(tool.At(name + ".bytes")))
            << name;
        // The raw file is compared only where the fixture has one.
        if (fs::exists(tool.At(name + "_raw.bytes"))) {
            EXPECT_EQ(testsupport::ReadBytes(tool.At("packed_raw.bytes")),
                      testsupport::ReadBytes(tool.At(name + "_raw.bytes")))
                << name;
        }
        // Removing the results keeps one style's output from being taken for the next one's.
        // fs::remove only returns false for a file that is not there, so a style without raw data
        // needs no special case.
        fs::remove(tool.At("packed.bytes"));
        fs::remove(tool.At("packed_raw.bytes"));
    }
}

// The JSON goes from the tool's own output straight back into it, so this fails if inspect leaves
// out something that pack needs to rebuild the .bytes file.
TEST(SalonStyle, InspectedStylesPackBackToTheSameFiles) {
    Tool tool;
    for (const char* style : kStyles) {
        std::string name = style;
        Outcome r = tool("inspect " + tool.Quoted(name));
        ASSERT_EQ(r.status, 0);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before pack reads it.
        std::ofstream(tool.At("mine.json")) << r.out;
        ASSERT_EQ(tool("pack " + tool.Quoted("mine.json") + " " + tool.Quoted("again")).status, 0);
        EXPECT_EQ(testsupport::ReadBytes(tool.At("again.bytes")), testsupport::ReadBytes(tool.At(name + ".bytes")));
        fs::remove(tool.At("again.bytes"));
        fs::remove(tool.At("again_raw.bytes"));
    }
}

TEST(SalonStyle, ExitStatusSaysWhatWentWrong) {
    Tool tool;
    auto bytes = *testsupport::ReadBytes(tool.At("old_style.bytes"));
    bytes.resize(100);
    engine::Files::WriteAtomically(tool.At("cut.bytes"), bytes);
    std::ofstream(tool.At("bad.json")) << "{\"format\":\"rev\",\"objects\":[";
    std::ofstream(tool.At("short.json")) << "{\"format\":\"rev\",\"objects\":[]}";
    // Status 1 stands for a wrong command line and 2 for a file that could not be used. "pack"
    // with bad.json alone gives 1, since the missing target is a command-line error whatever the
    // file holds. An empty `errStart` matches every text, so those cases check the status only.
    struct Case {
        std::string args;
        int status;
        std::string errStart;
    } cases[] = {
        {"", 1, ""},
        {"frobnicate", 1, ""},
        {"inspect", 1, ""},
        {"pack " + tool.Quoted("bad.json"), 1, ""},
        {"inspect " + tool.Quoted("missing"), 2, "salon-style: cannot read"},
        {"inspect " + tool.Quoted("cut"), 2, "Deserialize error of cut. "},
        {"pack " + tool.Quoted("bad.json") + " " + tool.Quoted("x"), 2, "salon-style: "},
        {"pack " + tool.Quoted("short.json") + " " + tool.Quoted("x"), 2, "salon-style: "},
        {"pack " + tool.Quoted("nothing.json") + " " + tool.Quoted("x"), 2, "salon-style: cannot read"},
    };
    for (const auto& c : cases) {
        Outcome r = tool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_TRUE(r.err.starts_with(c.errStart)) << c.args << "\n" << r.err;
    }
    EXPECT_FALSE(fs::exists(tool.At("x.bytes")));
}

TEST(SalonStyle, HelpExplainsBothCommands) {
    Tool tool;
    Outcome r = tool("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"inspect", "pack", "BASE", "_raw.bytes", "Exit status"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// Both pictures show customer 3 and differ only in the style given, so a difference in pixels has
// to come from the style. Decoded pixels are compared, not PNG bytes, so the way the files are
// compressed plays no part.
TEST(SalonStyle, RenderDrawsTheStyleOnTheCustomer) {
    Tool tool;
    Outcome styled =
        tool("render " + tool.Quoted("snap_2025-01-02_14-05-09_3") + " --customer 3 " + tool.Quoted("styled.png"));
    ASSERT_EQ(styled.status, 0) << styled.err;
    Outcome bare = tool("render " + tool.Quoted("empty_rev") + " --customer 3 " + tool.Quoted("bare.png"));
    ASSERT_EQ(bare.status, 0) << bare.err;
    auto a = testsupport::ReadBytes(tool.At("styled.png"));
    auto b = testsupport::ReadBytes(tool.At("bare.png"));
    ASSERT_TRUE(a && b);
    auto styledPicture = engine::ImageCodec::Decode(*a);
    auto barePicture = engine::ImageCodec::Decode(*b);
    ASSERT_TRUE(styledPicture && barePicture);
    EXPECT_EQ(styledPicture->Width(), 1280);
    EXPECT_EQ(styledPicture->Height(), 720);
    EXPECT_NE(styledPicture->Pixels(), barePicture->Pixels()) << "the saved strands show on the customer";
}

TEST(SalonStyle, RenderRefusesWhatItCannotShow) {
    Tool tool;
    std::vector<std::uint8_t> damaged = *testsupport::ReadBytes(tool.At("empty_rev.bytes"));
    damaged.resize(damaged.size() / 2);
    ASSERT_TRUE(engine::Files::WriteAtomically(tool.At("broken.bytes"), damaged));
    // An empty `says` is found at the start of any text, so the last two cases check only the
    // status. A customer number of 10 counts as a wrong command line, like a missing option, and
    // gives 1 instead of 2.
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"render " + tool.Quoted("broken") + " --customer 1 " + tool.Quoted("x.png"), 2,
         "Deserialize error of broken."},
        {"render " + tool.Quoted("missing") + " --customer 1 " + tool.Quoted("x.png"), 2, "cannot read"},
        {"render " + tool.Quoted("empty_rev") + " --customer 10 " + tool.Quoted("x.png"), 1, ""},
        {"render " + tool.Quoted("empty_rev"), 1, ""},
    };
    for (const auto& c : cases) {
        Outcome o = tool(c.args);
        EXPECT_EQ(o.status, c.status) << c.args;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
    EXPECT_FALSE(fs::exists(tool.At("x.png")));
}

namespace {

// Things that stand where a file of a style is expected.
enum class Hostile { kFolder, kFifo, kEndless, kEmpty };

void Plant(const fs::path& path, Hostile what) {
    // remove_all takes a folder with its contents, and removes a link itself instead of what it
    // points to, so planting over an earlier kEndless leaves /dev/zero alone. A path that does not
    // exist is no error.
    fs::remove_all(path);
    switch (what) {
        case Hostile::kFolder:
            // The inner folder makes this one non-empty, so neither a plain remove nor a rename
            // over it can succeed.
            fs::create_directories(path / "inside");
            break;
        case Hostile::kFifo:
            // Opening a FIFO for reading blocks until something writes to it, so a tool that opens
            // it without looking would hang until its time limit.
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            break;
        case Hostile::kEndless:
            fs::create_symlink("/dev/zero", path);
            break;
        case Hostile::kEmpty:
            // The braces matter: with parentheses this would declare a new variable called path
            // and create no file.
            std::ofstream{path};
            break;
    }
}

// The link to /dev/zero shares the FIFO's wording because what it leads to is a device. There is
// no wording for kEmpty, an ordinary file, so callers must not ask for one.
const char* Reason(Hostile what) { return what == Hostile::kFolder ? "is a folder" : "is not a regular file"; }

}  // namespace

TEST(SalonStyle, AMainFileThatIsNoFileIsRefusedWithItsNameAndWhy) {
    Tool tool;
    for (Hostile what : {Hostile::kFolder, Hostile::kFifo, Hostile::kEndless}) {
        Plant(tool.At("snap_2025-01-02_14-05-09_3.bytes"), what);
        for (std::string command : {"inspect ", "render "}) {
            std::string args = command + tool.Quoted("snap_2025-01-02_14-05-09_3");
            // Unlike inspect, render also needs a customer and a target. The target is checked
            // after the loops: no refused run may have left a picture.
            if (command == "render ") args += " --customer 3 " + tool.Quoted("x.png");
            Outcome r = tool(args);
            EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
            EXPECT_NE(
                r.err.find("cannot read " + tool.At("snap_2025-01-02_14-05-09_3.bytes").string() + ": " + Reason(what)),
                std::string::npos)
                << args << "\n"
                << r.err;
        }
    }
    EXPECT_FALSE(fs::exists(tool.At("x.png")));
}

TEST(SalonStyle, RawDataThatCannotBeReadIsWarnedAboutAndTheRestOfTheStyleKept) {
    Tool tool;
    const fs::path raw = tool.At("snap_2025-01-02_14-05-09_3_raw.bytes");
    const auto expected = nlohmann::json::parse(*testsupport::ReadText(tool.At("snap_2025-01-02_14-05-09_3.json")));
    for (Hostile what : {Hostile::kFolder, Hostile::kFifo, Hostile::kEndless, Hostile::kEmpty}) {
        Plant(raw, what);
        Outcome r = tool("inspect " + tool.Quoted("snap_2025-01-02_14-05-09_3"));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("warning: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(raw.string()), std::string::npos) << r.err;
        // An empty file is readable, so the warning for it names the file but gives neither of the
        // two reasons.
        if (what != Hostile::kEmpty) {
            EXPECT_NE(r.err.find(Reason(what)), std::string::npos) << r.err;
        }
        auto printed = nlohmann::json::parse(r.out);
        EXPECT_TRUE(SameStyle(printed["objects"], expected["objects"])) << r.err;
        EXPECT_TRUE(SameStyle(printed["accessories"], expected["accessories"])) << r.err;
        // An empty raw file is raw data of no strands; an unreadable one is none.
        EXPECT_EQ(printed.contains("raw"), what == Hostile::kEmpty) << r.err;
    }
    // The game shows such a style as its records with no strand data: so does render.
    Plant(raw, Hostile::kFifo);
    Outcome r = tool("render " + tool.Quoted("snap_2025-01-02_14-05-09_3") + " --customer 3 " + tool.Quoted("x.png"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(tool.At("x.png")));
}

TEST(SalonStyle, ARawFileEndingInAPartOfAStrandKeepsThoseBytesThroughInspectAndPack) {
    Tool tool;
    auto raw = *testsupport::ReadBytes(tool.At("snap_2025-01-02_14-05-09_3_raw.bytes"));
    // The raw data is lengthened by 1, 7 and 169 bytes, and each time all of the extra bytes are
    // expected in `rest`, so even 169 must count as a part of a strand and not a whole one.
    for (std::size_t extra : {1u, 7u, 169u}) {
        std::vector<std::uint8_t> ragged = raw;
        // The values run from 200 to 249 and start again: byte 49 is 249, byte 50 is 200. Being
        // non-zero and mostly different from their neighbours, they show up a tail that was
        // zeroed, shifted or cut.
        for (std::size_t i = 0; i < extra; ++i) ragged.push_back(static_cast<std::uint8_t>(200 + i % 50));
        ASSERT_TRUE(engine::Files::WriteAtomically(tool.At("ragged_raw.bytes"), ragged));
        // The second and third rounds find ragged.bytes from the round before, and copy_file would
        // throw without this option.
        fs::copy_file(tool.At("snap_2025-01-02_14-05-09_3.bytes"), tool.At("ragged.bytes"),
                      fs::copy_options::overwrite_existing);
        Outcome r = tool("inspect " + tool.Quoted("ragged"));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("is " + std::to_string(ragged.size()) + " bytes"), std::string::npos) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["raw"]["rest"].size(), extra);
        std::ofstream(tool.At("ragged.json")) << r.out;
        ASSERT_EQ(tool("pack " + tool.Quoted("ragged.json") + " " + tool.Quoted("again")).status, 0);
        EXPECT_EQ(testsupport::ReadBytes(tool.At("again_raw.bytes")), ragged) << extra;
    }
}

TEST(SalonStyle, PackRefusesWhatWouldWriteTheWrongFiles) {
    Tool tool;
    const std::string json = tool.Quoted("snap_2025-01-02_14-05-09_3.json");
    Plant(tool.At("folder.json"), Hostile::kFolder);
    Plant(tool.At("fifo.json"), Hostile::kFifo);
    Plant(tool.At("endless.json"), Hostile::kEndless);
    // Past the largest style's JSON; sparse, so the test writes nothing of it.
    std::ofstream(tool.At("huge.json")).close();
    fs::resize_file(tool.At("huge.json"), 300 * engine::Files::kMiB);
    fs::create_directories(tool.At("sub"));
    // The first four cases fail on the input file and give 2. The other five fail on the style
    // name and give 1: the path is empty, or ends in a slash, a bare extension or a dot. In the
    // first of them the shell passes the quoted "" on as a real, empty argument.
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"pack " + tool.Quoted("folder.json") + " " + tool.Quoted("x"), 2,
         tool.At("folder.json").string() + ": is a folder"},
        {"pack " + tool.Quoted("fifo.json") + " " + tool.Quoted("x"), 2, "is not a regular file"},
        {"pack " + tool.Quoted("endless.json") + " " + tool.Quoted("x"), 2, "is not a regular file"},
        {"pack " + tool.Quoted("huge.json") + " " + tool.Quoted("x"), 2, "more than the"},
        {"pack " + json + " \"\"", 1, "names no style"},
        {"pack " + json + " " + tool.Quoted("sub") + "/", 1, "names no style"},
        {"pack " + json + " " + tool.Quoted("sub") + "/.bytes", 1, "names no style"},
        {"pack " + json + " " + tool.Quoted("sub") + "/.", 1, "names no style"},
        {"inspect " + tool.Quoted("sub") + "/", 1, "names no style"},
    };
    for (const auto& c : cases) {
        Outcome r = tool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
    EXPECT_FALSE(fs::exists(tool.At("x.bytes")));
    EXPECT_TRUE(fs::is_empty(tool.At("sub")));
    // None of the files set up here begins with a dot, so such a name would be a working file that
    // a refused pack left behind.
    for (const auto& e : fs::directory_iterator(tool.dir.Path()))
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
}

TEST(SalonStyle, PackNamesTheFileItCouldNotWriteAndKeepsThePreviousPair) {
    Tool tool;
    const std::string json = tool.Quoted("snap_2025-01-02_14-05-09_3.json");
    for (const char* blocked : {"target.bytes", "target_raw.bytes"}) {
        // The round before left a non-empty folder at one of these names, which fs::remove could
        // not delete.
        fs::remove_all(tool.At("target.bytes"));
        fs::remove_all(tool.At("target_raw.bytes"));
        // A pair from another style is written first, so there is something to lose: if the failed
        // pack replaced target.bytes, its bytes would no longer equal `before`.
        ASSERT_EQ(tool("pack " + tool.Quoted("empty_rev.json") + " " + tool.Quoted("target")).status, 0);
        const auto before = testsupport::ReadBytes(tool.At("target.bytes"));
        fs::remove(tool.At(blocked));
        fs::create_directories(tool.At(blocked) / "inside");
        Outcome r = tool("pack " + json + " " + tool.Quoted("target"));
        EXPECT_EQ(r.status, 2) << blocked;
        EXPECT_NE(r.err.find("salon-style: cannot write " + tool.At(blocked).string()), std::string::npos) << r.err;
        // Only this round can compare the main file, because in the other one target.bytes is
        // itself the blocking folder. It shows that a raw file which cannot be written also keeps
        // the new main file from replacing the old one.
        if (std::string(blocked) == "target_raw.bytes") {
            EXPECT_EQ(testsupport::ReadBytes(tool.At("target.bytes")), before);
        }
    }
}

TEST(SalonStyle, InspectSaysWhenASaveOfTheStyleWasCutShortAndLeavesItToTheGame) {
    Tool tool;
    // A file named after the style, with a dot before and .pair after, is the sign of an
    // unfinished save. Inspect has to report it, still succeed, and leave the file where it is.
    std::ofstream(tool.At(".snap_2025-01-02_14-05-09_3.pair")) << "style pair 1\n";
    Outcome r = tool("inspect " + tool.Quoted("snap_2025-01-02_14-05-09_3"));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("was cut short"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(tool.At(".snap_2025-01-02_14-05-09_3.pair")));
}

TEST(SalonStyle, PackPutsFilesInPlaceOfAFifoOrALinkWithoutReadingThem) {
    Tool tool;
    for (const char* planted : {"target.bytes", "target_raw.bytes"}) {
        for (Hostile what : {Hostile::kFifo, Hostile::kEndless}) {
            fs::remove_all(tool.At("target.bytes"));
            fs::remove_all(tool.At("target_raw.bytes"));
            Plant(tool.At(planted), what);
            Outcome r = tool("pack " + tool.Quoted("snap_2025-01-02_14-05-09_3.json") + " " + tool.Quoted("target"));
            ASSERT_EQ(r.status, 0) << planted << "\n" << r.err;
            // symlink_status looks at the name itself, without following a link, so the check
            // passes only if pack replaced the planted entry with a file of its own.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(tool.At(planted)))) << planted;
            EXPECT_EQ(testsupport::ReadBytes(tool.At("target_raw.bytes")),
                      testsupport::ReadBytes(tool.At("snap_2025-01-02_14-05-09_3_raw.bytes")));
        }
    }
}
