// salon as a user (or a script, or `timeout`) runs it: the built binary against
// bad command lines, unusable files and folders, stop signals, screenshot names
// at the file system's limit, and two runs of one script that must agree.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "support/ReadFile.h"
#include "support/TempFolder.h"

// Start passes this on, so salon runs with the environment of the test process.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The default status of -1 makes the empty Outcome that Finish returns for a failed start differ
// from every exit status a test expects.
struct Outcome {
    int status = -1;  // the exit status, or -1 when a signal ended the process
    std::string out, err;
};

// One run of salon in its own folder: standard output and error go to files there.
class Salon {
public:
    // An empty name gives the run's folder itself, which one case uses as the screenshot folder.
    fs::path At(const std::string& name) const { return dir_.Path() / name; }

    // Returning the path lets a script be written in the middle of an argument list. The file is
    // closed by then, so the program started with it reads the whole text.
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(At(name), std::ios::binary) << text;
        return At(name);
    }

    // Starts salon without waiting, so a test can watch its output or signal it. Each started
    // process needs one Finish, which collects it. The working folder is not changed: a relative
    // path in `args` is resolved from where the tests run.
    pid_t Start(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{std::string(SALON_BIN_DIR) + "/salon"};
        argv.insert(argv.end(), args.begin(), args.end());
        // The pointers are taken only once `argv` is complete, since adding a string could move
        // the others and leave earlier pointers dangling.
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC makes the files hold the latest run only. Two runs of the same Salon at one time
        // would write over each other, so tests that need separate results use separate objects.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, At("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, At("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        int failed = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return failed ? -1 : pid;
    }

    // Waits for the process, killing it when it outlives `limit` (a hung run
    // fails its test instead of hanging the suite).
    Outcome Finish(pid_t pid, std::chrono::seconds limit = 120s) const {
        // This check must come before the calls below: to waitpid a pid of -1 means any child, and
        // to kill it means every process that may be signalled.
        if (pid <= 0) {
            ADD_FAILURE() << "salon could not be started from " << SALON_BIN_DIR;
            return {};
        }
        int raw = 0;
        auto deadline = std::chrono::steady_clock::now() + limit;
        // With WNOHANG the call returns 0 only while the process runs. Its pid, once it has ended,
        // or -1 on an error both leave the loop.
        while (::waitpid(pid, &raw, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &raw, 0);
                ADD_FAILURE() << "salon did not end within " << limit.count() << " s";
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        // A process ended by a signal gives -1, one that catches the signal and exits by itself
        // gives its own status. The stop-signal tests rely on this: dying of SIGTERM gives -1, a
        // handled SIGTERM 143.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::ReadText(At("out.txt")).value_or(""),
                testsupport::ReadText(At("err.txt")).value_or("")};
    }

    Outcome operator()(const std::vector<std::string>& args) const { return Finish(Start(args)); }

private:
    testsupport::TempFolder dir_;
};

// Maps each regular file below `folder` to its bytes, under its relative path, so two folders in
// different places can be compared. The map is sorted, which gives name lists the same order in
// both. An unreadable file counts as empty, and a missing folder throws.
std::map<std::string, std::vector<std::uint8_t>> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder).string()] =
                testsupport::ReadBytes(e.path()).value_or(std::vector<std::uint8_t>{});
    return files;
}

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first so that the comparison cannot read past a short or empty file. The
    // signature has 8 bytes, so at least 9 are needed: a file of the signature alone is refused.
    return bytes.size() > sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

}  // namespace

TEST(Salon, WrongCommandLinesExitOneWithTheReason) {
    // `says` is the part of the command line that is wrong, so a run passes only if its error
    // output names the argument at fault and not just a general usage text.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},     {{"--fps", "0"}, "--fps"},          {{"--fps", "many"}, "--fps"},
        {{"--seed", "-x"}, "--seed"}, {{"--headless", "extra"}, "extra"}, {{"--renderer", "vulkan"}, "--renderer"},
    };
    Salon salon;
    for (const auto& c : cases) {
        Outcome run = salon(c.args);
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_EQ(salon({"--help"}).status, 0);
}

TEST(Salon, UnusableScriptsFoldersAndTargetsExitTwoWithTheReason) {
    Salon salon;
    const std::string data = salon.At("data").string();
    const std::string quit = salon.Write("quit.txt", "quit\n").string();
    const std::string shoot = salon.Write("shoot.txt", "screenshot a.png\n").string();
    const std::string file = salon.Write("a file", "x").string();
    salon.Write("blocker", "x");
    const std::string tapNowhere = salon.Write("nowhere.txt", "wait 0.1\ntap @Nowhere/At/All\n").string();
    // "blocker" is an ordinary file in the run's folder. With that folder as the screenshot
    // folder, the picture would need a folder where the file stands.
    const std::string shootBelowFile = salon.Write("shootBelow.txt", "screenshot blocker/a.png\n").string();
    fs::create_directory(salon.At("empty"));
    fs::create_directory(salon.At("folder.txt"));
    ASSERT_EQ(::mkfifo(salon.At("pipe.txt").c_str(), 0600), 0);
    // One byte over the limit: 1024 * 1024 + 1 is 1048577, against the 1048576 in the message.
    const std::string big = salon.Write("big.txt", std::string(1024 * 1024 + 1, '#')).string();
    const std::string longWait = salon.Write("wait.txt", "tap 1,1\nwait 2e17\n").string();

    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {"a script that is a folder", {"--script", salon.At("folder.txt").string()}, "is a folder"},
        {"a script that is a FIFO", {"--script", salon.At("pipe.txt").string()}, "is not a regular file"},
        {"a script over a megabyte", {"--script", big}, "more than the 1048576 bytes"},
        {"a missing script", {"--script", salon.At("missing.txt").string()}, "No such file"},
        {"a wait of 2e17 seconds", {"--script", longWait}, "line 2"},
        {"an empty assets folder", {"--script", quit, "--assets", salon.At("empty").string()}, "no usable assets"},
        {"assets that are a file", {"--script", quit, "--assets", file}, "is not a folder"},
        {"a data folder that is a file", {"--script", quit, "--data-dir", file}, "data folder is unusable"},
        {"a data folder below a file", {"--script", quit, "--data-dir", file + "/data"}, "data folder is unusable"},
        // Run as root, permission bits would not stop a write: a folder where no
        // file can be made must be found by trying.
        {"a data folder where no file can be made", {"--script", quit, "--data-dir", "/proc"}, "no file can be made"},
        {"a screenshot folder that is a file", {"--script", shoot, "--screenshots", file}, "screenshot folder"},
        {"a screenshot below a file",
         {"--script", shootBelowFile, "--screenshots", salon.At("").string()},
         "line 1: the screenshot blocker/a.png could not be written"},
        {"a tap on a missing object", {"--script", tapNowhere}, "line 2: no active object '@Nowhere/At/All'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless"};
        // A case about the data folder brings its own --data-dir. The others get the common one,
        // which keeps them off the data folder salon would choose by itself.
        if (std::ranges::find(c.args, "--data-dir") == c.args.end()) args.insert(args.end(), {"--data-dir", data});
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome run = salon(args);
        EXPECT_EQ(run.status, 2) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    }
    // This file was offered as assets, as a data folder and as a screenshot folder, and none of
    // those runs may have changed it.
    EXPECT_EQ(testsupport::ReadText(file), "x");
}

TEST(Salon, APreferencesFileThatCannotBeReadIsReportedAndTheRunGoesOn) {
    Salon salon;
    // A folder in the place of the preferences file cannot be read as one, whatever rights the
    // tests run with.
    fs::create_directories(salon.At("data") / "preferences.json");
    Outcome run = salon({"--headless", "--data-dir", salon.At("data").string(), "--script",
                         salon.Write("quit.txt", "quit\n").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("preferences.json: is a folder"), std::string::npos) << run.out << run.err;
}

TEST(Salon, StopSignalsEndAHeadlessRunPromptly) {
    for (int signal : {SIGINT, SIGTERM}) {
        Salon salon;
        std::string forever;
        // The waits add up to 1000 times 86400 seconds, about 2.7 years of script time, so the run
        // cannot reach the end of its script before the signal even if its frames go faster than
        // the clock.
        for (int i = 0; i < 1000; ++i) forever += "wait 86400\n";
        pid_t pid = salon.Start({"--headless", "--data-dir", salon.At("data").string(), "--script",
                                 salon.Write("forever.txt", forever).string()});
        ASSERT_GT(pid, 0);
        // The script is read and checked before this line is printed; the frames follow.
        auto deadline = std::chrono::steady_clock::now() + 60s;
        // Polling for the line replaces a fixed delay, so a slow machine gets up to 60 seconds. If
        // the line does not come, the signal is sent anyway and the status decides.
        while (testsupport::ReadText(salon.At("out.txt")).value_or("").find("screenshots go to") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(200ms);
        ::kill(pid, signal);
        Outcome run = salon.Finish(pid, 30s);
        // The expected statuses are 130 for SIGINT (2) and 143 for SIGTERM (15). They require
        // salon to catch the signal and exit by itself.
        EXPECT_EQ(run.status, 128 + signal) << "signal " << signal << "\n" << run.out << run.err;
    }
}

// However a run ends with a customer in the chair, its last state is on disk afterwards.
TEST(Salon, AnEndedRunSavesTheSeatedCustomersStyleFirst) {
    // 0 stands for a run that ends through its script's quit. The other two are stopped by a
    // signal and should exit with 143 for SIGTERM and 129 for SIGHUP.
    for (int ending : {0, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(ending);
        Salon salon;
        std::string script =
            "wait 0.5\ntap @MainUI/Play\nwait 0.6\ntap @CharacterSelectorUI/Scroll/Content/Customer2\n"
            "wait 1.5\n";
        // The long wait holds the run open after the customer is chosen, so in the signal cases
        // only the signal can end it.
        script += ending == 0 ? "quit\n" : "wait 86400\n";
        pid_t pid = salon.Start({"--headless", "--scene", "Salon", "--data-dir", salon.At("data").string(), "--script",
                                 salon.Write("seat.txt", script).string()});
        ASSERT_GT(pid, 0);
        if (ending != 0) {
            auto deadline = std::chrono::steady_clock::now() + 60s;
            // Both streams are searched, so the test does not depend on which one the log goes to.
            auto log = [&salon] {
                return testsupport::ReadText(salon.At("out.txt")).value_or("") +
                       testsupport::ReadText(salon.At("err.txt")).value_or("");
            };
            while (log().find("play_button_pressed") == std::string::npos &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(10ms);
            // The marker belongs to the first tap. This pause leaves the run time to get through
            // the rest of the script, including the tap on the customer, before it is stopped.
            std::this_thread::sleep_for(200ms);
            ::kill(pid, ending);
        }
        Outcome run = salon.Finish(pid, 60s);
        EXPECT_EQ(run.status, ending == 0 ? 0 : 128 + ending) << run.out << run.err;
        std::set<std::string> names;
        // A missing folder makes the iterator throw, so a run that saved nothing fails here,
        // before the names are counted.
        for (const auto& [name, bytes] : FilesBelow(salon.At("data") / "Photos" / "Last")) names.insert(name);
        EXPECT_EQ(names.size(), 3u) << testing::PrintToString(names);
        for (const std::string& name : names)
            EXPECT_TRUE(name.starts_with("snap_") && name.find("_2") != std::string::npos) << name;
    }
}

TEST(Salon, ScreenshotNamesUpToTheFileSystemsLimitAreWritten) {
    // With NAME_MAX at 255, the first name has 251 letters and ".png", exactly 255. The second has
    // 252 characters, leaving room for only three more. The limit holds for each part of a path,
    // so the third may add a folder in front. A temporary file named by adding a longer ending to
    // the target would fail.
    const std::string names[] = {
        std::string(NAME_MAX - 4, 'a') + ".png",
        std::string(NAME_MAX - 7, 'b') + ".png",
        "shots/" + std::string(NAME_MAX - 4, 'c') + ".png",
    };
    Salon salon;
    std::string script;
    for (const auto& name : names) script += "screenshot " + name + "\n";
    const fs::path shots = salon.At("shots");
    Outcome run = salon({"--headless", "--data-dir", salon.At("data").string(), "--screenshots", shots.string(),
                         "--script", salon.Write("long.txt", script).string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    auto files = FilesBelow(shots);
    // The count has to come before the lookups below, because files[name] adds an empty entry for
    // a missing name. IsPng then refuses that entry, so a missing screenshot still fails.
    EXPECT_EQ(files.size(), std::size(names)) << "no temporary is left beside the screenshots";
    for (const auto& name : names) EXPECT_TRUE(IsPng(files[name])) << name.size() << " characters";
}

TEST(Salon, OneScriptWithOneSeedWritesTheSameFilesInTwoProcesses) {
    const fs::path script = fs::path(SALON_TEST_FIXTURES) / "scripts" / "session.txt";
    ASSERT_TRUE(fs::is_regular_file(script));
    Salon first, second;
    // The runs share the script and the seed but not the data folder, so each begins with nothing
    // saved and neither can see what the other wrote.
    for (const Salon* salon : {&first, &second}) {
        Outcome run = (*salon)(
            {"--headless", "--seed", "7", "--data-dir", salon->At("data").string(), "--script", script.string()});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }
    auto a = FilesBelow(first.At("data"));
    auto b = FilesBelow(second.At("data"));
    ASSERT_FALSE(a.empty());
    // Two runs that both did nothing would also agree, so one screenshot of the session is checked
    // first.
    EXPECT_TRUE(IsPng(a["screenshots/start.png"]));
    std::vector<std::string> namesA, namesB;
    for (const auto& [name, bytes] : a) namesA.push_back(name);
    for (const auto& [name, bytes] : b) namesB.push_back(name);
    // This has to be an ASSERT: the loop below looks up each of the first run's names in the
    // second, and a missing one would be compared with an empty entry instead of being reported as
    // missing.
    ASSERT_EQ(namesA, namesB);
    // The installation's id is drawn from the system's random source on purpose:
    // two installations must never share one.
    for (const auto& [name, bytes] : a) {
        if (name == "installation_id") continue;
        EXPECT_TRUE(bytes == b[name]) << name << " differs between the runs";
    }
}

// The shipped demo is a first start: the consent is answered through the gate
// and the salon opens; a later start on the same data goes straight through.
TEST(Salon, TheDemoAnswersTheConsentAndALaterStartGoesStraightToTheSalon) {
    Salon salon;
    const std::string data = salon.At("data").string();
    // No --script is given: this run plays the demo. The later start uses the same data folder but
    // a short script of its own.
    Outcome first = salon({"--headless", "--data-dir", data});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    auto files = FilesBelow(salon.At("data"));
    for (const char* shot :
         {"screenshots/privacy.png", "screenshots/gate.png", "screenshots/menu.png", "screenshots/selector.png",
          "screenshots/editing.png", "screenshots/menu_after.png", "screenshots/continued.png"})
        EXPECT_TRUE(IsPng(files[shot])) << shot;
    // Customer 5 was styled, left and continued: one last-state set of three files is kept.
    auto continued = nlohmann::json::parse(files["screenshots/continued.json"], nullptr, false);
    // Parsing was told not to throw, so broken or missing JSON arrives as a discarded value, which
    // is no object. Stopping here keeps the lookups below from working on it.
    ASSERT_TRUE(continued.is_object());
    EXPECT_EQ(continued["screen"], "editing");
    EXPECT_EQ(continued["customer"], 5);
    EXPECT_GT(continued["strands"]["count"].get<int>(), 0);
    EXPECT_EQ(continued["styleFiles"]["Photos/Last"].size(), 3u) << continued.dump(1);
    auto prefs = testsupport::ReadText(salon.At("data") / "preferences.json").value_or("");
    EXPECT_NE(prefs.find("zumora_privacyaccepted"), std::string::npos);

    Outcome later =
        salon({"--headless", "--data-dir", data, "--script", salon.Write("later.txt", "wait 2.5\n").string()});
    ASSERT_EQ(later.status, 0) << later.err;
    const std::string log = later.out + later.err;
    // Both halves are needed: the log has to show the salon scene loaded, since a run that stopped
    // earlier would also lack the line about the privacy popup.
    EXPECT_NE(log.find("'Salon' loaded"), std::string::npos) << log;
    EXPECT_EQ(log.find("privacy_shown"), std::string::npos);
}

TEST(Salon, ListObjectsPrintsTheStartScenesObjectsAndExits) {
    Salon salon;
    Outcome run = salon({"--headless", "--list-objects", "--data-dir", salon.At("data").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> where;  // path -> the rest of its line
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first tab only: "@Popups", a tab, then "rect 0,0 1280x720", a tab and "-"
        // keeps the second tab in the value. The checks apply to every line, so in this mode
        // standard output may carry nothing but the list.
        auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        ASSERT_TRUE(line.starts_with("@")) << line;
        where[line.substr(0, tab)] = line.substr(tab + 1);
    }
    // The loader opens on its logo; the consent popup and the gate's keypad are not up yet.
    EXPECT_EQ(where["@Popups"], "rect 0,0 1280x720\t-") << run.out;
    // count comes before the lookup because operator[] would create an empty entry and hide that
    // the path was not listed. The checks for absent objects use it for the same reason.
    ASSERT_TRUE(where.count("@LoaderCanvas/Splash/Logo")) << run.out;
    EXPECT_TRUE(where["@LoaderCanvas/Splash/Logo"].starts_with("rect ")) << run.out;
    EXPECT_FALSE(where.count("@Popups/Privacy/Card/Play")) << run.out;
    EXPECT_FALSE(where.count("@GrownUpGate/Panel/Keypad/Key0")) << run.out;

    // The same option without --headless is a command-line error, and the message has to name the
    // option that is missing.
    Outcome wrong = salon({"--list-objects", "--data-dir", salon.At("data").string()});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("--headless"), std::string::npos) << wrong.err;
}

TEST(Salon, AStateCommandWritesTheSnapshotOfTheSceneShown) {
    struct Case {
        const char* scene;
        bool popup;
    };
    // The same three-second script runs in both scenes on new data folders, so the popup's state
    // depends on the scene alone: the loader shows it, while starting directly in the salon does
    // not.
    const Case cases[] = {{"Loader", true}, {"Salon", false}};
    for (const auto& c : cases) {
        Salon salon;
        const fs::path shots = salon.At("shots");
        Outcome run =
            salon({"--headless", "--scene", c.scene, "--data-dir", salon.At("data").string(), "--screenshots",
                   shots.string(), "--script", salon.Write("state.txt", "wait 3\nstate now/state.json\n").string()});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        // Nothing here creates the folder "now", so the state command has to make it below the
        // screenshot folder before it can write the file.
        auto text = testsupport::ReadText(shots / "now" / "state.json");
        ASSERT_TRUE(text) << c.scene;
        auto state = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(state.is_object()) << *text;
        EXPECT_EQ(state["scene"], c.scene);
        EXPECT_EQ(state["privacyPopupOpen"], c.popup) << c.scene;
        EXPECT_EQ(state["grownUpGateOpen"], false) << c.scene;
        EXPECT_EQ(state["photos"], 0) << c.scene;
    }
}
