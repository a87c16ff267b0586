// HairStateSaver: every load path over which of a style's files exist, the log
// lines and fallbacks, and saves that replace both files or neither.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <regex>

#include "StyleSamples.h"
#include "engine/Application.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "game/persistence/HairStateSaver.h"
#include "game/persistence/RawHairFile.h"
#include "game/persistence/StyleStream.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

using game::HairStateSaver;
using namespace game::persistence;
namespace fs = std::filesystem;

namespace {

// Runs HairStateSaver on temporary data and asset folders and checks what it loads, logs and
// leaves on disk. For loads, a LoadCase lists the files to plant: Arrange writes them, the test
// calls one load method, and Check compares the version, the clothing index and the log. The
// clothing index shows which place the records came from. Save tests fill the saver's records,
// save, and read the files back. Table cases each build their own SaverWorld, so no file or log
// line carries over.
constexpr const char* kPhoto = "snap_2025-01-02_14-05-09_3";
constexpr const char* kLast = "snap_2025-01-01_09-00-00_3";

// Where a test puts style files; each place's style has its own clothing index.
enum Place { kPhotoState, kLastState, kAuthoring, kResource };
// Indexed by Place, so the order must follow the enum. None is 0, because 0 stands for records
// that were not filled.
constexpr int kClothing[] = {11, 12, 13, 14};

struct SaverWorld {
    // Members are built in this order and the later ones need the earlier: the application takes
    // both folders, the scene takes the application, and the saver lives in the scene.
    testsupport::TempFolder data, assets;
    engine::LogCapture log;
    engine::Application app{data.Path(), assets.Path()};
    engine::Scene scene{app};
    HairStateSaver& saver = scene.CreateObject("customer").AddComponent<HairStateSaver>();
    HairStateSaver::PhotoNames names{kPhoto, kLast};

    fs::path Folder(Place p) const {
        switch (p) {
            case kPhotoState:
                return data.Path() / "Photos";
            case kLastState:
                // This folder lies inside the photo folder, so a listing of Photos also shows it
                // once a last state has been saved.
                return data.Path() / "Photos" / "Last";
            case kAuthoring:
                return assets.Path() / "Resources" / "HairStyles";
            default:
                return assets.Path() / "HairStyles";
        }
    }
    std::string Base(Place p) const { return p == kPhotoState ? kPhoto : p == kLastState ? kLast : "hairstyle_001"; }
    // Paths come from StyleFiles, the same for planting and checking, so the tests agree on where
    // a pair lies.
    StyleFiles Files(Place p) const { return StyleFiles::At(Folder(p), Base(p)); }

    // Creates the folders on the way and replaces an existing file. Static, so the table lambdas
    // can call it without a world.
    static void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The main file in the revised layout (or the old one), or damaged.
    void PutMain(Place p, bool old = false, bool damaged = false) {
        std::vector<std::uint8_t> bytes;
        if (old) {
            SaveData_HairStyle style;
            style.objects.resize(2);
            style.clothingIndex = kClothing[p];
            bytes = StyleStream::Write(style);
        } else {
            // 3 + 0 + 2 + 1 makes six strands, the number that PutRaw writes.
            bytes = StyleStream::Write(samples::Style({3, 0, 2, 1}, kClothing[p]));
        }
        // The first half still reveals the layout: the damaged cases expect the "(rev)" or "(old)"
        // line before the error.
        if (damaged) bytes.resize(bytes.size() / 2);
        Put(Files(p).main, bytes);
    }
    void PutRaw(Place p) { Put(Files(p).raw, RawHairFile::Pack(samples::Raw(6))); }

    int LoadedClothing() const {
        // Version 1 reads the revised records. Both 0 and -1 read the old ones, which give 0 when
        // nothing was loaded.
        return saver.saveVersion == 1 ? saver.hairSaveData_rev.clothingIndex : saver.hairSaveData.clothingIndex;
    }
};

// What a load found: its version, the place its records came from (-1 none), and log lines in order.
struct LoadCase {
    const char* what;
    std::vector<std::pair<Place, char>> files;  // 'r' raw, 'm' main, 'o' old main, 'd' damaged main, 'D' damaged old
    // 1 for the revised layout, 0 for the old one, -1 when no style was loaded.
    int version;
    int from;
    std::vector<std::string> lines;
};

void Arrange(SaverWorld& w, const LoadCase& c) {
    // A place may be listed more than once, which is how a main file and its raw file are planted
    // together.
    for (auto [place, kind] : c.files) {
        if (kind == 'r') w.PutRaw(place);
        if (kind == 'm') w.PutMain(place);
        if (kind == 'o') w.PutMain(place, true);
        if (kind == 'd') w.PutMain(place, false, true);
        if (kind == 'D') w.PutMain(place, true, true);
    }
}

// The expected texts must occur in this order, but other lines may come between them, and one log
// line can satisfy only one text. With "A" and "B" expected, a log of "B", "A" stops at one match
// and reports "B" as missing.
void ExpectLines(const engine::LogCapture& log, const std::vector<std::string>& lines, const char* what) {
    std::size_t at = 0;
    for (const auto& line : log.Lines())
        if (at < lines.size() && line.text.find(lines[at]) != std::string::npos) ++at;
    EXPECT_EQ(at, lines.size()) << what << ": missing \"" << (at < lines.size() ? lines[at] : "") << "\"";
}

// Lines name files by "{photo}", "{last}", "{authoring}" (+ "Raw"), filled in for the world at hand.
void Check(SaverWorld& w, const LoadCase& c) {
    EXPECT_EQ(w.saver.saveVersion, c.version) << c.what;
    // With no source, both kinds of records must be empty, hence 0.
    EXPECT_EQ(w.LoadedClothing(), c.from < 0 ? 0 : kClothing[c.from]) << c.what;
    std::vector<std::string> lines;
    for (std::string line : c.lines) {
        for (auto [key, place] :
             {std::pair{"{photo", kPhotoState}, {"{last", kLastState}, {"{authoring", kAuthoring}}) {
            StyleFiles files = w.Files(place);
            for (auto [suffix, path] : {std::pair{"Raw}", files.raw.string()}, {"}", files.main.string()}}) {
                // Key and suffix join to "{photoRaw}" or "{photo}". Neither contains the other, so
                // the order of replacement does not matter.
                std::string token = std::string(key) + suffix;
                if (auto at = line.find(token); at != std::string::npos) line.replace(at, token.size(), path);
            }
        }
        lines.push_back(line);
    }
    ExpectLines(w.log, lines, c.what);
}

const std::string kRev = "Loading main data (rev) from ";
const std::string kOld = "Loading main data (old) from ";
const std::string kRaw = "Loading raw data from ";

}  // namespace

TEST(HairStateSaver, LoadingAPhotoFallsBackToThePresetWhenItsMainFileFails) {
    const std::string photo = "{photo}";
    // In this table a main file with a raw file beside it is read as revised, and one that stands
    // alone as old. That is why an old main file next to a raw file fails to deserialize.
    std::vector<LoadCase> cases = {
        {"both files",
         {{kPhotoState, 'm'}, {kPhotoState, 'r'}, {kResource, 'm'}},
         1,
         kPhotoState,
         {kRev + photo, kRaw + "{photoRaw}"}},
        {"old main file", {{kPhotoState, 'o'}}, 0, kPhotoState, {kOld + photo}},
        {"raw file only",
         {{kPhotoState, 'r'}, {kResource, 'm'}, {kResource, 'r'}},
         1,
         kResource,
         {"SaveNotFound! Fallback", kRev + "HairStyles/hairstyle_001", kRaw + "HairStyles/hairstyle_001_raw"}},
        {"nothing", {{kResource, 'o'}}, 0, kResource, {"SaveNotFound! Fallback", kOld + "HairStyles/hairstyle_001"}},
        {"damaged main file",
         {{kPhotoState, 'd'}, {kPhotoState, 'r'}, {kResource, 'o'}},
         0,
         kResource,
         {kRev + photo, std::string("Deserialize error of ") + kPhoto + ". ", ".........", kOld + "HairStyles/"}},
        {"old root beside a raw file",
         {{kPhotoState, 'o'}, {kPhotoState, 'r'}, {kResource, 'm'}},
         0,
         -1,
         {"Deserialize error of", ".........", kOld + "HairStyles/"}},
        {"damaged old main file", {{kPhotoState, 'D'}}, -1, -1, {kOld + photo, "Deserialize error of", "........."}},
    };
    // An old main resource alone loads as old records.
    cases[5].files.back() = {kResource, 'o'};
    // The index counts on the table's order: 5 is the old root beside a raw file. A case inserted
    // before it would move this change to the wrong case.
    cases[5].from = kResource;
    for (const auto& c : cases) {
        SaverWorld w;
        Arrange(w, c);
        w.saver.LoadFromPhotos(w.names);
        Check(w, c);
    }
}

// Differs from a photo in one way: the fallback needs the main file to be missing. When it is
// there but damaged, the planted preset is not used, and the saver ends with version 1 and empty
// records.
TEST(HairStateSaver, LoadingTheLastStateFallsBackToThePresetWhenItIsGone) {
    const std::string last = "{last}";
    std::vector<LoadCase> cases = {
        {"both files", {{kLastState, 'm'}, {kLastState, 'r'}}, 1, kLastState, {kRev + last, kRaw + "{lastRaw}"}},
        {"old main file", {{kLastState, 'o'}}, 0, kLastState, {kOld + last}},
        // A damaged revised file still reads its raw data: empty records, version 1.
        {"damaged main file",
         {{kLastState, 'd'}, {kLastState, 'r'}, {kResource, 'm'}},
         1,
         -1,
         {kRev + last, std::string("Deserialize error of ") + kLast + ". ", kRaw}},
        {"neither file",
         {{kResource, 'm'}, {kResource, 'r'}},
         1,
         kResource,
         {"SaveNotFound! Fallback", kRev + "HairStyles/hairstyle_001"}},
        {"raw file only", {{kLastState, 'r'}, {kResource, 'o'}}, 0, kResource, {"SaveNotFound! Fallback"}},
    };
    cases[2].from = -1;
    for (const auto& c : cases) {
        SaverWorld w;
        Arrange(w, c);
        // The first argument asks for the last state; with false the same method loads the preset.
        w.saver.LoadHairStyle(true, w.names);
        Check(w, c);
    }
}

// The main file decides which place is used. An authoring raw file without its main file is passed
// over in favour of the resource pair, and a raw resource alone loads nothing, with no log line
// required.
TEST(HairStateSaver, PresetsPreferTheAuthoringCopyThenTheResources) {
    const std::string authoring = "{authoring}";
    std::vector<LoadCase> cases = {
        {"authoring pair",
         {{kAuthoring, 'm'}, {kAuthoring, 'r'}, {kResource, 'o'}},
         1,
         kAuthoring,
         {kRev + authoring, kRaw + "{authoringRaw}"}},
        {"authoring main only",
         {{kAuthoring, 'o'}, {kResource, 'm'}, {kResource, 'r'}},
         0,
         kAuthoring,
         {kOld + authoring}},
        {"authoring raw only",
         {{kAuthoring, 'r'}, {kResource, 'm'}, {kResource, 'r'}},
         1,
         kResource,
         {kRev + "HairStyles/hairstyle_001", kRaw + "HairStyles/hairstyle_001_raw"}},
        {"main resource only", {{kResource, 'o'}}, 0, kResource, {kOld + "HairStyles/hairstyle_001"}},
        {"raw resource only", {{kResource, 'r'}}, -1, -1, {}},
        {"nothing", {}, -1, -1, {}},
        {"damaged main resource",
         {{kResource, 'd'}, {kResource, 'r'}},
         1,
         -1,
         {kRev + "HairStyles/", "Deserialize error of hairstyle_001. ", kRaw}},
    };
    for (const auto& c : cases) {
        SaverWorld w;
        Arrange(w, c);
        w.saver.LoadHairStyle(false, w.names);
        Check(w, c);
        // Holds for the damaged main resource too: its records are lost, but the raw data is still
        // read.
        if (c.version == 1) {
            EXPECT_EQ(w.saver.hairRawData_rev, samples::Raw(6)) << c.what;
        }
    }
}

// After Clear the raw arrays are still full, so they do not show that a style is loaded;
// saveVersion does.
TEST(HairStateSaver, ClearKeepsTheRawArraysOfTheLastLoad) {
    SaverWorld w;
    w.PutMain(kResource);
    w.PutRaw(kResource);
    w.saver.LoadHairStyle(false);
    ASSERT_EQ(w.saver.saveVersion, 1);
    w.saver.Clear();
    EXPECT_EQ(w.saver.saveVersion, -1);
    EXPECT_TRUE(w.saver.hairSaveData_rev.objects.empty());
    EXPECT_EQ(w.saver.hairRawData_rev, samples::Raw(6));
}

TEST(HairStateSaver, PhotoAndLastStateSavesWriteTheirPairAndReadBack) {
    // The flag picks the place: false writes the photo, true the last state.
    for (bool backButton : {false, true}) {
        SaverWorld w;
        w.saver.hairSaveData_rev = samples::Style({3, 0, 2, 1});
        w.saver.hairRawData_rev = samples::Raw(6);
        ASSERT_TRUE(w.saver.SaveToPhotos(backButton, w.names));
        Place place = backButton ? kLastState : kPhotoState;
        StyleFiles files = w.Files(place);
        // Six strands of 170 bytes each.
        EXPECT_EQ(fs::file_size(files.raw), 1020u);
        ExpectLines(w.log,
                    {backButton ? std::string("HAIRSAVE LAST GameManager.Instance.lastPhotoName: ") + kLast
                                : std::string("HAIRSAVE PHOTO GameManager.Instance.photoName: ") + kPhoto,
                     "Saving main data (rev) to " + files.main.string(), "Saving raw data to " + files.raw.string()},
                    "save");
        // Saving again overwrites both, leaving nothing else beside them.
        w.saver.hairSaveData_rev.clothingIndex = 9;
        ASSERT_TRUE(w.saver.SaveToPhotos(backButton, w.names));
        // Just the main and the raw file. Saving to one place per world matters here, since the
        // Last folder would be counted in Photos.
        EXPECT_EQ(std::distance(fs::directory_iterator(files.main.parent_path()), fs::directory_iterator()), 2);

        // A second saver starts without records, so what it holds afterwards must have come from
        // disk.
        HairStateSaver& reader = w.scene.CreateObject("next").AddComponent<HairStateSaver>();
        if (backButton)
            reader.LoadHairStyle(true, w.names);
        else
            reader.LoadFromPhotos(w.names);
        EXPECT_EQ(reader.saveVersion, 1);
        EXPECT_EQ(reader.hairSaveData_rev, w.saver.hairSaveData_rev);
        EXPECT_EQ(reader.hairRawData_rev, w.saver.hairRawData_rev);
        // The offsets are running sums of 3, 0, 2, 1: the main list starts at 0, the lower at 3,
        // the back also at 3 because the lower one is empty, and the moustache at 5.
        EXPECT_EQ(RawSlotOffsets(reader.hairSaveData_rev), (std::array<std::int32_t, 4>{0, 3, 3, 5}));
    }
}

TEST(HairStateSaver, TheAuthoringSaveBacksUpOnlyTheMainFile) {
    SaverWorld w;
    w.saver.hairSaveData_rev = samples::Style({2, 0, 0, 0}, 1);
    w.saver.hairRawData_rev = samples::Raw(2);
    ASSERT_TRUE(w.saver.SaveHairStyle());
    // Kept to compare with the backup that the second save makes. The first save finds no main
    // file to back up.
    auto first = testsupport::ReadBytes(w.Files(kAuthoring).main);
    // Without a change the backup and the new main file would hold the same bytes and could not be
    // told apart.
    w.saver.hairSaveData_rev.clothingIndex = 2;
    ASSERT_TRUE(w.saver.SaveHairStyle());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(w.Folder(kAuthoring))) names.push_back(e.path().filename().string());
    // A folder is listed in no fixed order. Sorted, ".backup" comes before ".bytes", and both come
    // before "_raw".
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(hairstyle_001\.backup\d{14})"))) << names[0];
    EXPECT_EQ(testsupport::ReadBytes(w.Folder(kAuthoring) / names[0]), first);
    EXPECT_EQ(names[1], "hairstyle_001.bytes");
    EXPECT_EQ(names[2], "hairstyle_001_raw.bytes");
    // Loads the newest main file; the backup beside it is not picked up.
    w.saver.LoadHairStyle(false);
    EXPECT_EQ(w.saver.hairSaveData_rev.clothingIndex, 2);
}

TEST(HairStateSaver, AFailedSaveKeepsBothPreviousFiles) {
    // Each way of failing: the raw file cannot be put in place, the main file's
    // temporary cannot be written, the raw file's temporary cannot be written.
    for (int way = 0; way < 3; ++way) {
        SaverWorld w;
        w.saver.hairSaveData_rev = samples::Style({3, 0, 0, 0}, 1);
        w.saver.hairRawData_rev = samples::Raw(3);
        ASSERT_TRUE(w.saver.SaveToPhotos(false, w.names));
        StyleFiles files = w.Files(kPhotoState);
        auto main = testsupport::ReadBytes(files.main);
        auto raw = testsupport::ReadBytes(files.raw);
        if (way == 0) {
            fs::remove(files.raw);
            // A folder with something in it cannot be replaced by renaming a file onto it, so the
            // temporary files can be written but the raw one cannot be put in place.
            fs::create_directories(files.raw / "x");
            // The earlier raw file is gone in this round, so only the main file is compared below.
            raw.reset();
        } else {
            fs::path failing = way == 1 ? files.main : files.raw;
            // The path is captured by value because the hook is still in use after this block and
            // its local variable have ended.
            engine::Files::SetWriteFaultForTests([failing](const fs::path& target) { return target == failing; });
        }

        // Differs from the first style in strands and clothing, so a main file that was replaced
        // after all would show in the comparison.
        w.saver.hairSaveData_rev = samples::Style({5, 1, 0, 0}, 2);
        w.saver.hairRawData_rev = samples::Raw(6);
        EXPECT_FALSE(w.saver.SaveToPhotos(false, w.names)) << way;
        // The hook is not tied to this world, so it must be cleared before the next round saves.
        // The check above is an EXPECT and not an ASSERT, so this line is still reached when it
        // fails.
        engine::Files::SetWriteFaultForTests({});
        EXPECT_EQ(testsupport::ReadBytes(files.main), main) << way;
        if (raw) {
            EXPECT_EQ(testsupport::ReadBytes(files.raw), raw) << way;
        }
        EXPECT_TRUE(w.log.Contains(engine::Log::Level::Error, "was not saved")) << way;
        // The previous main file, set aside under this name, must not be left behind by the failed
        // save.
        EXPECT_FALSE(fs::exists(files.main.string() + ".prev")) << way;
    }
}

TEST(HairStateSaver, DamagedRawDataIsWarnedAboutAndTheStyleKeepsWhatCanBeRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> put;
        const char* warning;
        // How many strands can still be read from the raw file; 0 means empty arrays.
        int strands;
    };
    const auto whole = RawHairFile::Pack(samples::Raw(6));
    // Opening a FIFO that nobody writes to would block, and /dev/zero has no end, so the kind of
    // file has to be checked before reading. Otherwise these cases would hang instead of failing.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "is a folder", 0},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "is not a regular file", 0},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file", 0},
        {"empty", [](const fs::path& p) { SaverWorld::Put(p, {}); }, "is empty", 0},
        {"a part of a strand at the end",
         [&](const fs::path& p) {
             // 1020 + 7 = 1027 bytes: six whole strands and a rest of 7, as the warning says.
             auto bytes = whole;
             bytes.resize(bytes.size() + 7, 1);
             SaverWorld::Put(p, bytes);
         },
         "is 1027 bytes, not whole strands of 170; its last 7 bytes are left out", 6},
    };
    for (const auto& c : cases) {
        SaverWorld w;
        // Comes before the raw file because it also creates the folder, which mkfifo and
        // create_symlink do not.
        w.PutMain(kPhotoState);
        c.put(w.Files(kPhotoState).raw);
        w.saver.LoadFromPhotos(w.names);
        EXPECT_EQ(w.saver.saveVersion, 1) << c.what;
        EXPECT_EQ(w.LoadedClothing(), kClothing[kPhotoState]) << c.what;
        EXPECT_EQ(w.saver.hairRawData_rev, samples::Raw(c.strands)) << c.what;
        EXPECT_TRUE(w.log.Contains(engine::Log::Level::Warning, c.warning)) << c.what;
    }
}

TEST(HairStateSaver, AMainFileThatIsNoFileIsNotFoundAndThePresetLoads) {
    const std::vector<std::function<void(const fs::path&)>> plant = {
        [](const fs::path& p) { fs::create_directories(p / "inside"); },
        [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
        [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
    };
    for (std::size_t i = 0; i < plant.size(); ++i) {
        for (bool last : {false, true}) {
            SaverWorld w;
            Place place = last ? kLastState : kPhotoState;
            // The FIFO and the link need the folder to exist already.
            fs::create_directories(w.Folder(place));
            plant[i](w.Files(place).main);
            // A good raw file next to it must not count as a style, since the main file decides.
            w.PutRaw(place);
            // An old preset gives version 0, so it cannot be mistaken for revised records from the
            // place under test.
            w.PutMain(kResource, true);
            if (last)
                w.saver.LoadHairStyle(true, w.names);
            else
                w.saver.LoadFromPhotos(w.names);
            EXPECT_EQ(w.saver.saveVersion, 0) << i << last;
            EXPECT_EQ(w.LoadedClothing(), kClothing[kResource]) << i << last;
            EXPECT_TRUE(w.log.Contains("SaveNotFound! Fallback")) << i << last;
        }
    }
}

TEST(HairStateSaver, LoadingRemovesWhatAnInterruptedSaveLeftBesideTheStyle) {
    SaverWorld w;
    w.saver.hairSaveData_rev = samples::Style({3, 0, 2, 1}, 5);
    w.saver.hairRawData_rev = samples::Raw(6);
    for (bool backButton : {false, true}) ASSERT_TRUE(w.saver.SaveToPhotos(backButton, w.names));
    for (Place place : {kPhotoState, kLastState}) {
        StyleFiles files = w.Files(place);
        // Writes the temporary file and does not move it into place, as if the save had stopped
        // there.
        ASSERT_TRUE(engine::Files::WriteTemporary(files.main, {}));
        ASSERT_TRUE(engine::Files::WriteTemporary(files.raw, {}));
        // Holds bytes that are no style. If a load put this back over the good main file, the
        // clothing index would no longer be 5.
        SaverWorld::Put(files.main.string() + ".prev", {1, 2, 3});
    }
    w.saver.LoadFromPhotos(w.names);
    EXPECT_EQ(w.saver.hairSaveData_rev.clothingIndex, 5);
    // Each load is followed by a check of its own place, and both must have run before the folders
    // are listed below.
    w.saver.LoadHairStyle(true, w.names);
    EXPECT_EQ(w.saver.hairSaveData_rev.clothingIndex, 5);
    for (Place place : {kPhotoState, kLastState}) {
        // Only regular files are collected, because the Last folder also lies inside Photos.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(w.Folder(place)))
            if (e.is_regular_file()) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{w.Base(place) + ".bytes", w.Base(place) + "_raw.bytes"}));
    }
}
