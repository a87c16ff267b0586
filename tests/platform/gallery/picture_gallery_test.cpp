// The device picture gallery on the desktop: which folder is the user's
// pictures, saves into the album that never replace a picture already there,
// and a completion that tells the truth.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gallery/PictureGallery.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::gallery::PictureGallery;

namespace {

// What one Save reported. The calls are counted rather than flagged, so a completion that never
// ran and one that ran twice both differ from the expected 1.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::string path;
};

Outcome SaveInto(const PictureGallery& gallery, const std::vector<std::uint8_t>& bytes, std::string_view album,
                 std::string_view name) {
    Outcome outcome;
    // The completion writes into a local by reference and that local is returned straight after,
    // so this helper relies on Save running the completion before it returns.
    gallery.Save(bytes, album, name, [&outcome](bool success, const std::string& path) {
        ++outcome.calls;
        outcome.success = success;
        outcome.path = path;
    });
    return outcome;
}

TEST(PictureGallery, ThePicturesFolderComesFromTheFirstSourceThatNamesOne) {
    struct Case {
        // Null stands for an unset variable.
        const char* xdgPicturesDir;
        std::optional<std::string> xdgUserDir;
        const char* home;
        const char* expected;
    };
    // The environment value comes first, then the user's configured folder, then Pictures below
    // the home folder. A relative path doesn't count as naming a folder: relative/pics with no
    // second source gives /home/ann/Pictures.
    const Case cases[] = {
        {"/data/pics", std::string("/home/ann/Bilder"), "/home/ann", "/data/pics"},
        {nullptr, std::string("/home/ann/Bilder"), "/home/ann", "/home/ann/Bilder"},
        {"", std::string("/home/ann/Bilder"), "/home/ann", "/home/ann/Bilder"},
        {"relative/pics", std::nullopt, "/home/ann", "/home/ann/Pictures"},
        {nullptr, std::string(""), "/home/ann", "/home/ann/Pictures"},
        {nullptr, std::nullopt, "/home/ann", "/home/ann/Pictures"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureGallery::ChoosePicturesFolder(c.xdgPicturesDir, c.xdgUserDir, c.home), fs::path(c.expected))
            << (c.xdgPicturesDir ? c.xdgPicturesDir : "(unset)");
}

TEST(PictureGallery, APictureGoesIntoItsAlbumAndNeverReplacesOneThere) {
    testsupport::TempFolder pictures;
    const PictureGallery gallery(pictures.Path());
    // The name arrives with folders in front. Its last part alone is used, so the picture lands in
    // the album and not under /data/Photos.
    const Outcome first = SaveInto(gallery, {1, 2, 3}, "Pellory Hair Salon", "/data/Photos/snap_2025-01-02_1.png");
    EXPECT_EQ(first.calls, 1);
    ASSERT_TRUE(first.success);
    EXPECT_EQ(fs::path(first.path), pictures.Path() / "Pellory Hair Salon" / "snap_2025-01-02_1.png");

    const Outcome second = SaveInto(gallery, {4, 5}, "Pellory Hair Salon", "snap_2025-01-02_1.png");
    ASSERT_TRUE(second.success);
    // The number goes before the extension, so the file still ends in .png. It starts at 2 because
    // the unnumbered picture counts as the first.
    EXPECT_EQ(fs::path(second.path).filename(), "snap_2025-01-02_1 (2).png");
    EXPECT_EQ(testsupport::ReadBytes(first.path), (std::vector<std::uint8_t>{1, 2, 3})) << "the first picture stays";
    EXPECT_EQ(testsupport::ReadBytes(second.path), (std::vector<std::uint8_t>{4, 5}));
    // No temporary is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures.Path() / "Pellory Hair Salon"), fs::directory_iterator()),
              2);
}

TEST(PictureGallery, AnAlbumOrNameFromOutsideStaysInsideThePicturesFolder) {
    testsupport::TempFolder pictures;
    const PictureGallery gallery(pictures.Path());
    const Outcome saved = SaveInto(gallery, {7}, "../../etc", "../../evil.png");
    ASSERT_TRUE(saved.success);
    // Two steps up from the file must be the pictures folder itself, so the album has to become a
    // single folder directly below it, whatever name it ends up with. Following the ../ parts
    // would put the file somewhere else.
    EXPECT_EQ(fs::path(saved.path).parent_path().parent_path(), pictures.Path());
    EXPECT_EQ(fs::path(saved.path).filename(), "evil.png");
}

TEST(PictureGallery, AFailedSaveIsReportedAsOne) {
    testsupport::TempFolder pictures;
    // A file where the pictures folder should be: nothing can be stored below it.
    std::FILE* f = std::fopen((pictures.Path() / "blocked").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The gallery's root is a regular file, so no album can be created below it. This fails for a
    // privileged user too, which a folder without write permission might not.
    const PictureGallery gallery(pictures.Path() / "blocked");
    const Outcome saved = SaveInto(gallery, {1}, "Album", "a.png");
    // A failure has to reach the completion as well, exactly once, or a caller waiting for the
    // outcome would never hear of it.
    EXPECT_EQ(saved.calls, 1);
    EXPECT_FALSE(saved.success);
    EXPECT_TRUE(saved.path.empty());
}

}  // namespace
