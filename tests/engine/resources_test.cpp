// Resources by path: found with or without an extension, never outside the assets folder.
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "support/TempFolder.h"

using engine::Resources;

// The extension may be left out whatever it is, here .bytes or .json, and a full name works as
// well. A file that does not exist gives an empty result, not an error.
TEST(Resources, FindsAFileWithOrWithoutItsExtension) {
    testsupport::TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "HairStyles");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything looks for it.
    std::ofstream(dir.Path() / "HairStyles" / "hairstyle_001.bytes") << "abc";
    std::ofstream(dir.Path() / "config.json") << "{}";
    Resources r(dir.Path());
    EXPECT_EQ(r.LoadText("HairStyles/hairstyle_001"), "abc");
    EXPECT_EQ(r.LoadText("HairStyles/hairstyle_001.bytes"), "abc");
    EXPECT_EQ(r.LoadText("config"), "{}");
    EXPECT_FALSE(r.LoadBytes("HairStyles/hairstyle_002"));
}

// The folder given to the constructor is searched first. "colors" is in both folders and the
// authored one wins; "atlas" is only in the added folder and is still found. Adding a folder does
// not change what AssetsFolder returns.
TEST(Resources, LaterFoldersAreSearchedAfterTheAssets) {
    testsupport::TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "assets" / "hair");
    std::filesystem::create_directories(dir.Path() / "generated" / "hair");
    std::ofstream(dir.Path() / "assets" / "hair" / "colors.json") << "authored";
    std::ofstream(dir.Path() / "generated" / "hair" / "colors.json") << "generated";
    std::ofstream(dir.Path() / "generated" / "hair" / "atlas.png") << "png";
    Resources r(dir.Path() / "assets");
    r.AddFolder(dir.Path() / "generated");
    EXPECT_EQ(r.LoadText("hair/colors"), "authored");
    EXPECT_EQ(r.LoadText("hair/atlas"), "png");
    EXPECT_EQ(r.AssetsFolder(), dir.Path() / "assets");
}

TEST(Resources, AFileFoundOnceIsLookedForAgainWhenItGoes) {
    testsupport::TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "assets" / "ui");
    std::filesystem::create_directories(dir.Path() / "generated" / "ui");
    const auto generated = dir.Path() / "generated" / "ui" / "coin.png";
    std::ofstream(generated) << "generated";
    Resources r(dir.Path() / "assets");
    r.AddFolder(dir.Path() / "generated");
    EXPECT_EQ(r.Locate("ui/coin"), generated);
    EXPECT_EQ(r.Locate("ui/coin"), generated) << "found again";
    // Two lookups have succeeded by now, so an answer remembered without checking the disk would
    // still name the deleted file.
    std::filesystem::remove(generated);
    EXPECT_FALSE(r.Locate("ui/coin")) << "gone";
    std::ofstream(dir.Path() / "assets" / "ui" / "coin.json") << "authored";
    // The miss just before must not be remembered either: the same path now leads to another
    // folder and another extension.
    EXPECT_EQ(r.LoadText("ui/coin"), "authored") << "put back elsewhere";
}

TEST(Resources, PathsThatLeaveTheAssetsFolderFindNothing) {
    testsupport::TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "assets");
    // The file really exists next to the assets folder. "../secret" would reach it if the dots
    // were followed, so an empty result comes from the path being refused and not from a missing
    // file.
    std::ofstream(dir.Path() / "secret.txt") << "no";
    Resources r(dir.Path() / "assets");
    for (const char* bad : {"../secret", "../secret.txt", "/etc/passwd", "a/../../secret", "", "C:\\x", "a\\..\\b"})
        EXPECT_FALSE(r.LoadText(bad)) << bad;
}

TEST(Resources, TemplatesAreFoundByTheirPath) {
    // No folder is given, as templates live in memory. They are found by the full path they were
    // registered under, which is separate from the template's own name.
    Resources r;
    r.RegisterTemplate("Accessories/crown", engine::MakeTemplate("crown", [](engine::SceneObject&) {}));
    ASSERT_TRUE(r.LoadTemplate("Accessories/crown"));
    EXPECT_EQ(r.LoadTemplate("Accessories/crown")->name, "crown");
    EXPECT_FALSE(r.LoadTemplate("Accessories/nothing"));
}

TEST(Files, PlainNameKeepsOnlyAFileName) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Both kinds of slash separate folders and what follows the last one is kept, so "a/b\c.txt"
    // gives "c.txt". Characters such as the space and the dollar sign are dropped, not replaced:
    // "we ird$name.png" becomes "weirdname.png".
    const Case cases[] = {{"snap_1_2.png", "snap_1_2.png"},
                          {"../../etc/passwd", "passwd"},
                          {"a/b\\c.txt", "c.txt"},
                          {"..", ""},
                          {"we ird$name.png", "weirdname.png"},
                          {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(engine::Files::PlainName(c.in), c.out) << c.in;
}
