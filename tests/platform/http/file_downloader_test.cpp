/*
 * Runs FileDownloader against a local HTTP server and checks that the target file changes only
 * after a complete, accepted answer. The fixture registers one route per outcome and puts known
 * old bytes at the target before each test. DownloadAndWait starts a download and keeps calling
 * Poll until the completion has stored a result; the tests then compare that result with what is
 * on the disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/http/FileDownloader.h"
#include "support/LocalHttpServer.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace {

using platform::http::FileDownloader;
using testsupport::LocalHttpServer;

// Sets both the downloader's body limit and the size of the /big answer, which is one byte over it
// (65 against 64). An expected error text below spells out the 64, so the two must change
// together.
constexpr std::size_t kLimit = 64;

platform::http::Options Small() {
    platform::http::Options options;
    options.maxBodyBytes = kLimit;
    options.totalTimeout = std::chrono::milliseconds(2000);
    return options;
}

// Polls until the one completion ran, for at most ten seconds.
FileDownloader::Result DownloadAndWait(FileDownloader& downloader, const std::string& url,
                                       const std::filesystem::path& target, FileDownloader::Check check = {}) {
    std::optional<FileDownloader::Result> result;
    downloader.Download(url, target, std::move(check), [&](FileDownloader::Result r) { result = std::move(r); });
    // 2000 rounds of 5 ms give about ten seconds, well beyond the 2 s total time-out in Small, so
    // a transfer that times out can still report its own error.
    for (int i = 0; i < 2000 && !result; ++i) {
        downloader.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A completion that never came turns into a failed result with a text of its own, so the tests
    // needn't handle a missing value.
    return result.value_or(FileDownloader::Result{false, "no completion", ""});
}

struct FileDownload : ::testing::Test {
    LocalHttpServer http;
    testsupport::TempFolder folder;
    std::filesystem::path target;

    void SetUp() override {
        http.server.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("new bytes", "application/octet-stream");
        });
        http.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kLimit + 1, 'x'), "application/octet-stream");
        });
        http.server.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Promises 40 bytes, sends 10 and hangs up.
        http.server.Get("/partial", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(40, "application/octet-stream",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The provider is asked again at offset 10 after the
                                         // first piece; returning false there ends the answer 30
                                         // bytes short of the announced length.
                                         if (offset > 0) return false;
                                         sink.write("0123456789", 10);
                                         return true;
                                     });
        });
        http.Start();
        target = folder.Path() / "sub" / "file.bin";
        // A fatal failure in SetUp keeps the test body from running, so no test starts without the
        // old file in place.
        ASSERT_TRUE(engine::Files::WriteAtomically(target, std::string_view("old bytes")));
    }
    // The placeholder differs from both the old and the new contents, so a deleted target fails
    // either comparison.
    std::string Kept() { return testsupport::ReadText(target).value_or("<missing>"); }
};

TEST_F(FileDownload, AWholeAnswerThatPassesItsCheckReplacesTheFile) {
    FileDownloader downloader(Small());
    std::size_t checked = 0;
    // The check sees the whole body, 9 bytes for "new bytes", and accepts it by returning an empty
    // string; a returned text is the reason for refusal.
    auto result = DownloadAndWait(downloader, http.BaseUrl() + "/good", target, [&](auto bytes) {
        checked = bytes.size();
        return std::string();
    });
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(checked, 9u);
    EXPECT_EQ(result.body, "new bytes");
    EXPECT_EQ(Kept(), "new bytes");
}

// Whatever goes wrong, the file on the disk stays the one that was there.
TEST_F(FileDownload, AFailedDownloadLeavesTheOldFile) {
    struct Case {
        const char* path;
        bool refusedByCheck;
        const char* errorHas;
    };
    const Case cases[] = {
        {"/big", false, "larger than 64 bytes"},
        {"/gone", false, "HTTP status 404"},
        {"/partial", false, ""},
        {"/good", true, "not wanted"},
    };
    for (const Case& c : cases) {
        FileDownloader downloader(Small());
        FileDownloader::Check check;
        // /good succeeds in the test above, so here the check alone can make the download fail.
        if (c.refusedByCheck) check = [](auto) { return std::string("not wanted"); };
        auto result = DownloadAndWait(downloader, http.BaseUrl() + c.path, target, check);
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_NE(result.error.find(c.errorHas), std::string::npos) << c.path << ": " << result.error;
        // The /partial row asks for no particular wording, so this line is what demands a reason
        // there.
        EXPECT_FALSE(result.error.empty()) << c.path;
        // The rows share one target, so a file overwritten by one row would also show up in the
        // rows after it.
        EXPECT_EQ(Kept(), "old bytes") << c.path;
    }
}

TEST_F(FileDownload, AnAddressThatIsNotHttpIsRefusedWithoutTouchingTheFile) {
    FileDownloader downloader(Small());
    auto result = DownloadAndWait(downloader, "file:///etc/hostname", target);
    EXPECT_FALSE(result.ok);
    // The helper's fallback text doesn't contain these words, so this also proves that a refused
    // address is reported through the completion.
    EXPECT_NE(result.error.find("only http and https"), std::string::npos) << result.error;
    EXPECT_EQ(Kept(), "old bytes");
}

}  // namespace
