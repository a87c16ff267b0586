// The game installed as a player installs it: into a scratch prefix, started
// from another folder without --assets, its desktop files valid, and removed
// again leaving the prefix as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

// The declaration is left to the program by POSIX. RunIn passes this list on, so a spawned program
// searches the same PATH that OnPath reads.
extern char** environ;

namespace {

// The folder above the binaries is taken as the build tree that `cmake --install` reads. With
// SALON_BIN_DIR as /b/bin this gives /b, but a trailing slash would give /b/bin.
const fs::path kBuild = fs::path(SALON_BIN_DIR).parent_path();
const fs::path kSource = fs::path(SALON_ASSETS_DIR).parent_path();

// Runs the program (looked up on PATH) in `folder`; its exit status, or -1.
int RunIn(const std::vector<std::string>& args, const fs::path& folder, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child, in the order added, so this process keeps its own working
    // folder. The log is opened after the change of folder, so a relative log path would land
    // below `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Appending lets the runs of one test share a log. A failure message that prints it therefore
    // shows the output of the earlier steps too.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The pointers refer to the strings in `args`, which outlive the spawn. The closing null
    // pointer is how the new program finds the end of its arguments.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // The `<=` keeps an empty last entry: for "/a:" the starts are 0 and 3, and 3 equals the size,
    // so the empty entry is tried as the current folder. The next start, 4, ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (::access((fs::path(folders.substr(start, end - start)) / program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Folders are listed as well as files, relative to `folder`, so an empty folder left behind shows
// up as a difference. Contents are not compared.
std::set<std::string> Everything(const fs::path& folder) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.insert(fs::relative(entry.path(), folder).string());
    return paths;
}

TEST(Install, TheInstalledGamePlaysFromAnywhereAndUninstallsCleanly) {
    testsupport::TempFolder scratch;
    const fs::path prefix = scratch.Path() / "prefix", elsewhere = scratch.Path() / "elsewhere";
    const fs::path log = scratch.Path() / "log.txt";
    fs::create_directories(prefix);
    fs::create_directories(elsewhere);
    // Something of the player's own already in the prefix: the uninstall keeps it.
    fs::create_directories(prefix / "share" / "applications");
    ASSERT_TRUE(
        engine::Files::WriteAtomically(prefix / "share" / "applications" / "other.desktop", "[Desktop Entry]\n"));
    // Taken after the player's file is in place, so it holds share, share/applications and
    // other.desktop. The comparison at the end fails if the uninstall leaves something or takes
    // one of these.
    const std::set<std::string> before = Everything(prefix);

    ASSERT_EQ(RunIn({"cmake", "--install", kBuild.string(), "--prefix", prefix.string()}, elsewhere, log), 0)
        << testsupport::ReadText(log).value_or("");
    for (const char* file : {"bin/salon", "bin/salon-style", "share/applications/pellory-hair-salon.desktop",
                             "share/icons/hicolor/48x48/apps/pellory-hair-salon.png",
                             "share/icons/hicolor/512x512/apps/pellory-hair-salon.png",
                             "share/icons/hicolor/scalable/apps/pellory-hair-salon.svg",
                             "share/metainfo/com.pellory.HairSalon.metainfo.xml", "share/man/man6/salon.6.gz",
                             "share/man/man1/salon-style.1.gz", "share/pellory-hair-salon/assets/scripts/demo.txt",
                             "share/pellory-hair-salon/generated/ui/play.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    const std::string entry =
        testsupport::ReadText(prefix / "share/applications/pellory-hair-salon.desktop").value_or("");
    // The entry has to name the prefix given at install time, so a path fixed when the build was
    // configured would fail here.
    EXPECT_NE(entry.find("Exec=" + (prefix / "bin/salon").string() + " %u"), std::string::npos) << entry;
    EXPECT_NE(entry.find("x-scheme-handler/pellory-hair-salon"), std::string::npos);

    // The validators are optional tools: a machine without one gets a printed note, not a failed
    // test.
    if (OnPath("desktop-file-validate"))
        EXPECT_EQ(RunIn({"desktop-file-validate", (prefix / "share/applications/pellory-hair-salon.desktop").string()},
                        elsewhere, log),
                  0)
            << testsupport::ReadText(log).value_or("");
    else
        std::printf("desktop-file-validate is missing (package desktop-file-utils): the entry is not validated\n");
    if (OnPath("appstreamcli"))
        EXPECT_EQ(RunIn({"appstreamcli", "validate", "--no-net",
                         (prefix / "share/metainfo/com.pellory.HairSalon.metainfo.xml").string()},
                        elsewhere, log),
                  0)
            << testsupport::ReadText(log).value_or("");
    else
        std::printf("appstreamcli is missing (package appstream): the metadata is not validated\n");

    // Started from another folder, the installed game finds its own assets and art.
    const fs::path data = scratch.Path() / "data";
    EXPECT_EQ(RunIn({(prefix / "bin/salon").string(), "--headless", "--data-dir", data.string(), "--script",
                     (prefix / "share/pellory-hair-salon/assets/scripts/demo.txt").string()},
                    elsewhere, log),
              0)
        << testsupport::ReadText(log).value_or("");
    EXPECT_TRUE(fs::exists(data / "screenshots" / "editing.png"));
    EXPECT_EQ(testsupport::ReadText(log).value_or("").find("drawing magenta"), std::string::npos)
        << "every texture was found";

    // CMake reads definitions in order, so -DPREFIX has to stand before -P for the script to see
    // it.
    ASSERT_EQ(RunIn({"cmake", "-DPREFIX=" + prefix.string(), "-P", (kSource / "cmake/Uninstall.cmake").string()},
                    elsewhere, log),
              0)
        << testsupport::ReadText(log).value_or("");
    EXPECT_EQ(Everything(prefix), before);
    EXPECT_TRUE(fs::exists(data / "preferences.json")) << "the player's data stays";
}

}  // namespace
