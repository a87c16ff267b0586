// Sharing a photo on the desktop: the mail composer with the file attached,
// started without a shell; the file manager on the photo's folder without one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/share/FileSharer.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Recorder {
    std::vector<std::vector<std::string>> started;
    // Which programs "exist".
    bool mail = true;
    bool fileManager = true;

    platform::share::FileSharer Sharer() {
        // The lambda keeps a pointer to this Recorder, so the recorder has to outlive the sharer.
        // Its result stands for whether the program started: mail decides for xdg-email,
        // fileManager for whatever else is asked for.
        return platform::share::FileSharer([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return argv[0] == "xdg-email" ? mail : fileManager;
        });
    }
};

// Creates an empty file, since a photo that does not exist is not shared.
fs::path Touch(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f) std::fclose(f);
    return path;
}

TEST(FileSharer, TheMailComposerGetsSubjectTextAndTheFileAsArgumentsOfTheirOwn) {
    testsupport::TempFolder folder;
    // A name a shell would run a command from is only a name here.
    const fs::path photo = Touch(folder.Path() / "snap $(reboot); x.png");
    Recorder r;
    EXPECT_TRUE(r.Sharer().Share(photo, "PelloryHairSalon", "Pellory Hair Salon"));
    ASSERT_EQ(r.started.size(), 1u);
    const std::vector<std::string> expected{"xdg-email",          "--subject", "PelloryHairSalon", "--body",
                                            "Pellory Hair Salon", "--attach",  photo.string()};
    EXPECT_EQ(r.started[0], expected);
}

TEST(FileSharer, WithoutAMailComposerThePhotosFolderOpens) {
    testsupport::TempFolder folder;
    const fs::path photo = Touch(folder.Path() / "snap_1.png");
    Recorder r;
    r.mail = false;
    EXPECT_TRUE(r.Sharer().Share(photo, "s", "t"));
    // The refused xdg-email call is recorded too, so xdg-open is the second entry.
    ASSERT_EQ(r.started.size(), 2u);
    EXPECT_EQ(r.started[1], (std::vector<std::string>{"xdg-open", folder.Path().string()}));

    r.fileManager = false;
    EXPECT_FALSE(r.Sharer().Share(photo, "s", "t")) << "nothing started is not reported as shared";
}

TEST(FileSharer, ARelativePathIsMadeAbsoluteAndAMissingFileIsNotShared) {
    testsupport::TempFolder folder;
    Recorder r;
    // Both programs would start here, so it is the missing file that stops the sharing before a
    // launch.
    EXPECT_FALSE(r.Sharer().Share(folder.Path() / "gone.png", "s", "t"));
    EXPECT_TRUE(r.started.empty());

    const fs::path old = fs::current_path();
    // The working directory belongs to the whole process and is put back below; the check in
    // between is an EXPECT, so a failure does not skip that. The absolute path begins with a
    // slash, which is why the leading dash of the name cannot be taken for an option.
    fs::current_path(folder.Path());
    Touch("-rf.png");
    EXPECT_TRUE(r.Sharer().Share("-rf.png", "s", "t"));
    fs::current_path(old);
    ASSERT_EQ(r.started.size(), 1u);
    EXPECT_EQ(r.started[0].back(), (folder.Path() / "-rf.png").string()) << "never read as an option";
}

}  // namespace
