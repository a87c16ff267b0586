/*
 * Checks which addresses may reach the system's opener and how they get there. The address filter
 * is tried on its own, then `Open` runs with a fake launcher that records or refuses its
 * arguments, so no browser starts. The last test uses the real launcher, with a harmless program
 * and a file in a temporary folder as evidence that it ran.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/LogCapture.h"
#include "platform/web/WebOpener.h"
#include "support/TempFolder.h"

namespace {

using platform::web::WebOpener;

TEST(WebOpener, OpensOnlyPlainWebAddresses) {
    struct Case {
        std::string address;
        bool openable;
    };
    // The rejected rows cover other schemes, a missing host, spaces and control characters, and a
    // leading dash that a program could read as an option. The last row exceeds the length limit
    // by the 20 characters of its prefix.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"https://example.org/a?b=c#d", true},
        {"HTTPS://example.org", false},  // the opener would take it, but the game never writes one
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"pellory-hair-salon://open", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\x7f", false},
        {"-https://example.org", false},
        {"https://example.org/" + std::string(WebOpener::kMaxAddressLength, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(WebOpener::IsOpenable(c.address), c.openable) << c.address;
}

TEST(WebOpener, HandsTheAddressToTheOpenerAsOneArgument) {
    std::vector<std::vector<std::string>> started;
    WebOpener opener([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    engine::LogCapture log;
    // Shell syntax without spaces passes the filter, so it must arrive unchanged as a single
    // argument.
    EXPECT_TRUE(opener.Open("https://example.org/x;rm${IFS}-rf"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // This stops the test before `started[0]` if nothing was launched, and shows that the file
    // address never reached the launcher.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.org/x;rm${IFS}-rf"}));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "only http and https"));
}

TEST(WebOpener, AFailedStartIsReported) {
    WebOpener opener([](const std::vector<std::string>&) { return false; });
    engine::LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.org"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "could not start the browser"));
}

// The real launcher starts the program without a shell: a name full of shell
// syntax arrives as it was written.
TEST(WebOpener, StartsProgramsWithoutAShell) {
    testsupport::TempFolder folder;
    std::filesystem::path target = folder.Path() / "a;b $(echo c) `d` | e";
    ASSERT_TRUE(WebOpener::StartDetached({"touch", target.string()}));
    // The launcher does not wait for the program to finish, so the file is polled for, up to about
    // five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(target));
    // A program that cannot be found has to be reported as a failed start, as does an empty
    // argument list.
    EXPECT_FALSE(WebOpener::StartDetached({"no-such-program-anywhere"}));
    EXPECT_FALSE(WebOpener::StartDetached({}));
}

}  // namespace
