// The folders the game starts from: an assets folder must hold what the game
// reads at start, a data folder must take new files.
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::Application;

// The tests lay out real folders in a temporary place and pass them to the application's start-up
// checks. Both checks answer with text: empty means the folder can be used, anything else is the
// reason it cannot. The assets check only looks at what is there, while the data check may also
// create the folder.
TEST(Application, AnAssetsFolderMustHoldEveryRequiredResource) {
    testsupport::TempFolder dir;
    // Names are given without an extension, while the files on disk end in .json. The first one
    // not found is reported: "empty" lacks both and names the customers, "half" has those and
    // names the colours.
    const std::string_view required[] = {"customers/customers", "hair/colors"};
    fs::create_directories(dir.Path() / "empty");
    fs::create_directories(dir.Path() / "half" / "customers");
    std::ofstream(dir.Path() / "half" / "customers" / "customers.json") << "[]";
    fs::create_directories(dir.Path() / "whole" / "customers");
    fs::create_directories(dir.Path() / "whole" / "hair");
    std::ofstream(dir.Path() / "whole" / "customers" / "customers.json") << "[]";
    std::ofstream(dir.Path() / "whole" / "hair" / "colors.json") << "{}";
    // Here customers.json is itself a folder, so the name exists but there is no file to read.
    fs::create_directories(dir.Path() / "folderInstead" / "customers" / "customers.json");
    fs::create_directories(dir.Path() / "folderInstead" / "hair");
    std::ofstream(dir.Path() / "folderInstead" / "hair" / "colors.json") << "{}";
    std::ofstream(dir.Path() / "a file") << "x";

    struct Case {
        fs::path folder;
        const char* says;  // empty: usable
    };
    const Case cases[] = {
        {dir.Path() / "whole", ""},
        {dir.Path() / "missing", "is not a folder"},
        {dir.Path() / "a file", "is not a folder"},
        {dir.Path() / "empty", "holds no customers/customers"},
        {dir.Path() / "half", "holds no hair/colors"},
        {dir.Path() / "folderInstead", "holds no customers/customers"},
    };
    for (const auto& c : cases) {
        std::string why = Application::CheckAssetsFolder(c.folder, required);
        if (*c.says == '\0') {
            EXPECT_EQ(why, "") << c.folder;
        } else {
            // The reason has to name the folder as well as the fault.
            EXPECT_NE(why.find(c.folder.string()), std::string::npos) << why;
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

TEST(Application, ADataFolderIsMadeWhenMissingAndRefusedWhenNothingCanBeWrittenThere) {
    testsupport::TempFolder dir;
    std::ofstream(dir.Path() / "a file") << "x";
    EXPECT_EQ(Application::CheckDataFolder(dir.Path() / "new" / "data"), "");
    // Both missing levels, "new" and "data", are created.
    EXPECT_TRUE(fs::is_directory(dir.Path() / "new" / "data"));
    EXPECT_NE(Application::CheckDataFolder(dir.Path() / "a file").find("is not a folder"), std::string::npos);
    // On Linux /proc is a real folder that takes no new files, so it passes the folder check and
    // fails at the writing.
    EXPECT_NE(Application::CheckDataFolder("/proc").find("no file can be made"), std::string::npos);
}
