/*
 * Crashes child processes on purpose and checks, from the surviving parent, what the reporter left
 * in a temporary folder. The folder is what links the two: the child installs the handler and
 * raises a signal, then the parent takes the report, which also deletes it. Other cases check that
 * an earlier handler still runs and that a damaged report is dropped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "DiedOf.h"
#include "engine/Files.h"
#include "platform/backend/CrashReporter.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace {

using platform::backend::CrashReport;
using platform::backend::CrashReporter;

class CrashReporterTest : public ::testing::TestWithParam<int> {};

TEST_P(CrashReporterTest, AFatalSignalLeavesAReportTheNextStartTakesOnce) {
    testsupport::TempFolder data;
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            CrashReporter::Install(data.Path(), "3.1.4");
            std::raise(signal);
        },
        testsupport::DiedOf(signal), "");
    ASSERT_TRUE(std::filesystem::exists(data.Path() / CrashReporter::kFileName));

    auto report = CrashReporter::TakeReport(data.Path());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->signal, signal);
    EXPECT_EQ(report->version, "3.1.4");
    EXPECT_FALSE(report->backtrace.empty());
    EXPECT_FALSE(std::filesystem::exists(data.Path() / CrashReporter::kFileName));
    EXPECT_FALSE(CrashReporter::TakeReport(data.Path()));
}

INSTANTIATE_TEST_SUITE_P(FatalSignals, CrashReporterTest, ::testing::Values(SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL));

// _exit may be called from a signal handler; exit, which runs atexit work, may not.
void ExitWith42(int) { _exit(42); }

// The second Install must not take the reporter's own handler for the earlier one, or the signal
// would not reach ExitWith42.
TEST(CrashReporter, TheHandlerThatWasThereBeforeStillGetsTheSignal) {
    testsupport::TempFolder data;
    EXPECT_EXIT(
        {
            signal(SIGSEGV, ExitWith42);
            CrashReporter::Install(data.Path(), "1.0.0");
            CrashReporter::Install(data.Path(), "1.0.0");  // twice, as a second start-up would
            std::raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(42), "");
    auto report = CrashReporter::TakeReport(data.Path());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->signal, SIGSEGV);
}

TEST(CrashReporter, DamagedReportIsRemovedAndNotSent) {
    // In turn: an empty file, no field at all, a signal that is not a number, and a signal without
    // version or backtrace.
    const char* contents[] = {"", "garbage", "signal x\nversion 1\nbacktrace\n", "signal 11\n"};
    for (const char* text : contents) {
        testsupport::TempFolder data;
        ASSERT_TRUE(engine::Files::WriteAtomically(data.Path() / CrashReporter::kFileName, std::string_view(text)));
        EXPECT_FALSE(CrashReporter::TakeReport(data.Path())) << text;
        EXPECT_FALSE(std::filesystem::exists(data.Path() / CrashReporter::kFileName)) << text;
    }
}

}  // namespace
