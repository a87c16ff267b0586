// salon-style as a user runs it: the built binary on copies of the fixtures.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <charconv>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/render/ImageCodec.h"
#include "support/TempFolder.h"
#include "support/ReadFile.h"

namespace fs = std::filesystem;

namespace {

const char* const kStyles[] = {"empty_rev", "old_style", "snap_2025-01-02_14-05-09_3"};

struct Outcome {
    int status;
    std::string out, err;
};

struct Tool {
    testsupport::TempFolder dir;

    Tool() {
        for (const auto& e : fs::directory_iterator(fs::path(SALON_TEST_FIXTURES) / "styles"))
            fs::copy_file(e.path(), dir.Path() / e.path().filename());
    }
    fs::path At(const std::string& name) const { return dir.Path() / name; }

    Outcome operator()(const std::string& args) const {
        std::string command = "\"" + std::string(SALON_BIN_DIR) + "/salon-style\" " + args + " > \"" +
                              At("out.txt").string() + "\" 2> \"" + At("err.txt").string() + "\"";
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::ReadText(At("out.txt")).value_or(""),
                testsupport::ReadText(At("err.txt")).value_or("")};
    }
    std::string Quoted(const std::string& name) const { return "\"" + At(name).string() + "\""; }
};

// JSON numbers compared as the float32 values they stand for.
bool SameStyle(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number_float() || b.is_number_float())
        return a.is_number() && b.is_number() && static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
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
        Outcome r = tool("pack " + tool.Quoted(name + ".json") + " " + tool.Quoted("packed"));
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(testsupport::ReadBytes(tool.At("packed.bytes")), testsupport::ReadBytes(tool.At(name + ".bytes")))
            << name;
        if (fs::exists(tool.At(name + "_raw.bytes"))) {
            EXPECT_EQ(testsupport::ReadBytes(tool.At("packed_raw.bytes")),
                      testsupport::ReadBytes(tool.At(name + "_raw.bytes")))
                << name;
        }
        fs::remove(tool.At("packed.bytes"));
        fs::remove(tool.At("packed_raw.bytes"));
    }
}

TEST(SalonStyle, InspectedStylesPackBackToTheSameFiles) {
    Tool tool;
    for (const char* style : kStyles) {
        std::string name = style;
        Outcome r = tool("inspect " + tool.Quoted(name));
        ASSERT_EQ(r.status, 0);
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

TEST(SalonStyle, RenderDrawsTheStyleOnTheCustomer) {
    Tool tool;
    Outcome styled = tool("render " + tool.Quoted("snap_2025-01-02_14-05-09_3") + " --customer 3 " +
                          tool.Quoted("styled.png"));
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
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"render " + tool.Quoted("broken") + " --customer 1 " + tool.Quoted("x.png"), 2, "Deserialize error of broken."},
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
