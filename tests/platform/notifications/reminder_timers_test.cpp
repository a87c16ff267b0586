/*
 * Checks the argument lists that ReminderTimers builds for systemd-run and systemctl; no unit is
 * started. StartCommand puts the timer's options first and after "--" the command to run later:
 * notify-send directly, or /bin/sh with a fixed script when a usable game path is given, so that a
 * click can start the game. Message texts pass through CleanArgument and stay arguments of their
 * own. One test runs that script in a real shell, with small scripts in place of notify-send and
 * the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/LogCapture.h"
#include "platform/notifications/ReminderTimers.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::notifications;
using namespace std::chrono_literals;

const Clock::time_point kNow = Clock::time_point(std::chrono::sys_days(std::chrono::year{2030} / 1 / 2));

// An empty gamePath selects the plain notify-send form. The launcher reports success without
// starting anything, and started may be null when the calls are of no interest.
ReminderTimers Timers(std::string gamePath, std::vector<std::vector<std::string>>* started = nullptr) {
    return ReminderTimers({[started](const std::vector<std::string>& argv) {
                               if (started) started->push_back(argv);
                               return true;
                           },
                           true, std::move(gamePath)});
}

const std::vector<std::string> kHostileTitles = {
    "It's \"hair\" time", "two\nlines\r\tand a tab", "$(touch pwned) `touch pwned` ${HOME}", "-rf", "--help",
    "; rm -rf ~ &&",
};

TEST(ReminderTimers, StartCommandPassesTextsAsPlainArguments) {
    ReminderTimers timers = Timers("");
    for (const std::string& title : kHostileTitles) {
        SCOPED_TRACE(title);
        // The text begins with dashes as well, so title and text both depend on the second "--",
        // which ends the options of notify-send; the first one ends those of systemd-run.
        Notification n{title, "--text " + title, "icon_small", "icon_large", kNow + 10min};
        // 12 and 3 make up the unit name. The 3 after n gives urgency normal, where the click test
        // below passes 2 and gets low. 10 minutes are 600 s, and 30 s of grace make it 630.
        std::vector<std::string> argv = timers.StartCommand(12, 3, n, 3, kNow);
        std::string clean = ReminderTimers::CleanArgument(title, ReminderTimers::kMaxTitleBytes);
        const std::vector<std::string> expected = {
            "systemd-run",
            "--user",
            "--unit=pellory-hair-salon-reminder-12-3",
            "--description=Pellory Hair Salon reminder",
            "--on-active=630s",
            "--timer-property=AccuracySec=1s",
            "--collect",
            "--quiet",
            "--",
            "notify-send",
            "--app-name=Pellory Hair Salon",
            "--urgency=normal",
            "--hint=string:desktop-entry:pellory-hair-salon",
            "--icon=icon_small",
            "--",
            clean,
            "--text " + clean,
        };
        EXPECT_EQ(argv, expected);
        for (const std::string& a : argv)
            EXPECT_TRUE(std::none_of(a.begin(), a.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }));
    }
}

TEST(ReminderTimers, CleansTextsWithoutSplittingACharacter) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };
    // Control characters turn into spaces one for one. The accented letter takes two bytes, so the
    // whole word has 6: a limit of 4 ends after the second h, 5 would cut the last letter in half
    // and therefore gives the same result, 6 fits. A four byte character with a limit of 3 leaves
    // nothing. The literal with \x7f is split because the c after it would be read as part of the
    // hexadecimal escape.
    const Case cases[] = {
        {"plain", 10, "plain"},
        {"a\nb\x7f"
         "c\x01",
         10, "a b c "},
        {"h\xC3\xA9h\xC3\xA9", 4, "h\xC3\xA9h"},
        {"h\xC3\xA9h\xC3\xA9", 5, "h\xC3\xA9h"},
        {"h\xC3\xA9h\xC3\xA9", 6, "h\xC3\xA9h\xC3\xA9"},
        {"\xF0\x9F\x92\x87", 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReminderTimers::CleanArgument(c.text, c.maxBytes), c.expected) << c.text << " " << c.maxBytes;
    EXPECT_EQ(ReminderTimers::CleanArgument(std::string(5000, 'x'), ReminderTimers::kMaxTextBytes).size(),
              ReminderTimers::kMaxTextBytes);
}

TEST(ReminderTimers, FireTimesBecomeWholeSecondsAfterTheGrace) {
    struct Case {
        Clock::duration ahead;
        const char* onActive;
    };
    // The delay is rounded up to whole seconds and 30 are added: 1500 ms become 2 + 30 = 32. A
    // fire time in the past counts as 0, so 5 minutes ago gives 30 and not a negative delay.
    const Case cases[] = {
        {10min, "--on-active=630s"}, {1500ms, "--on-active=32s"}, {0s, "--on-active=30s"},
        {-5min, "--on-active=30s"},  {24h, "--on-active=86430s"},
    };
    ReminderTimers timers = Timers("");
    for (const Case& c : cases) {
        Notification n{"t", "x", "", "", kNow + c.ahead};
        EXPECT_EQ(timers.StartCommand(1, 1, n, 3, kNow).at(4), c.onActive);
    }
}

TEST(ReminderTimers, StopsTheTimerAndTheClickWatcherByNumberOnly) {
    EXPECT_EQ(ReminderTimers::StopCommand(7, 42),
              (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop", "--",
                                        "pellory-hair-salon-reminder-7-42.timer",
                                        "pellory-hair-salon-reminder-7-42.service"}));
}

TEST(ReminderTimers, AClickStartsTheGameThroughAFixedScript) {
    ReminderTimers timers = Timers("/opt/pellory/salon");
    std::vector<std::string> script;
    for (const std::string& title : kHostileTitles) {
        Notification n{title, "body", "../../etc/icon", "", kNow + 1min};
        std::vector<std::string> argv = timers.StartCommand(1, 1, n, 2, kNow);
        auto sh = std::find(argv.begin(), argv.end(), "/bin/sh");
        ASSERT_NE(sh, argv.end());
        // From here on the list is /bin/sh, -c, the script, $0 and then $1 to $6: app name,
        // urgency, icon, title, text and game path.
        std::vector<std::string> tail(sh, argv.end());
        ASSERT_EQ(tail.size(), 10u);
        EXPECT_EQ(tail[1], "-c");
        if (script.empty()) script = {tail[2]};
        EXPECT_EQ(tail[2], script[0]) << "the script never changes with the texts";
        EXPECT_EQ(tail[4], "Pellory Hair Salon");
        EXPECT_EQ(tail[5], "low");
        EXPECT_EQ(tail[6].find_first_of("/."), std::string::npos) << tail[6];
        EXPECT_EQ(tail[7], ReminderTimers::CleanArgument(title, ReminderTimers::kMaxTitleBytes));
        EXPECT_EQ(tail[9], "/opt/pellory/salon");
    }
}

// Runs the click script as the timer would, with stand-ins for notify-send and
// the game on PATH, and checks that no title runs as code.
TEST(ReminderTimers, TheClickScriptTreatsTextsAsData) {
    testsupport::TempFolder folder;
    auto bin = folder.Path() / "bin";
    std::filesystem::create_directories(bin);
    auto writeScript = [](const std::filesystem::path& path, const std::string& body) {
        std::ofstream(path) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    };
    auto log = folder.Path() / "log.txt";
    for (const char* choice : {"default", "dismissed"}) {
        SCOPED_TRACE(choice);
        std::filesystem::remove(log);
        writeScript(bin / "notify-send", "for a; do printf '%s|' \"$a\" >> '" + log.string() + "'; done; echo >> '" +
                                             log.string() + "'; echo " + choice + "\n");
        writeScript(folder.Path() / "game", "echo \"game $*\" >> '" + log.string() + "'\n");
        ReminderTimers timers = Timers((folder.Path() / "game").string());
        Notification n{"$(touch pwned) `touch pwned`", "-x\n;touch pwned", "icon_small", "", kNow + 1min};
        std::vector<std::string> argv = timers.StartCommand(1, 1, n, 3, kNow);
        auto sh = std::find(argv.begin(), argv.end(), "/bin/sh");
        // Working in the temporary folder means a title that did run would leave its pwned file
        // where the check looks; bin comes first on PATH so that the script written above is found
        // before a real notify-send.
        std::string command = "cd '" + folder.Path().string() + "' && PATH='" + bin.string() + ":/usr/bin:/bin'";
        for (auto it = sh; it != argv.end(); ++it) {
            std::string quoted;
            // std::system takes one string, so the arguments are quoted for that outer shell: a
            // quote inside becomes '\'', and the click script gets them unchanged.
            for (char c : *it) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
            command += " '" + quoted + "'";
        }
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
        std::string seen = testsupport::ReadText(log).value_or("");
        EXPECT_NE(seen.find("|--|$(touch pwned) `touch pwned`|-x ;touch pwned|"), std::string::npos) << seen;
        EXPECT_EQ(seen.find("game --from-notification") != std::string::npos, std::string(choice) == "default") << seen;
    }
}

TEST(ReminderTimers, AGamePathThatIsNotPlainIsNotStarted) {
    for (const char* path : {"salon", "./salon", "/opt/sal\non"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        ReminderTimers timers = Timers(path);
        std::vector<std::string> argv = timers.StartCommand(1, 1, {"t", "x", "", "", kNow}, 3, kNow);
        // A relative path or one with a line break is not used; the reminder still goes out
        // through notify-send, just without a click that starts the game.
        EXPECT_EQ(argv.at(9), "notify-send");
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "will not start the game"));
    }
}

}  // namespace
