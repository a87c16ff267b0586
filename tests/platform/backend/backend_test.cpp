/*
 * Checks what callers of the backend see, without a network and over HTTP. A request's result is
 * handed over in a later Poll, so the tests start a request, poll, and then look at what the
 * callback stored. The offline tests keep their state in a temporary data folder, and a second
 * backend on the same folder plays the next start of the game. The HTTP tests talk to a local
 * server that answers document reads and records event rows; events leave through the backend's
 * own queue and need no Poll.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "DiedOf.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "platform/backend/CrashReporter.h"
#include "platform/backend/CreateBackend.h"
#include "platform/backend/HttpBackend.h"
#include "platform/backend/InstallationId.h"
#include "platform/backend/OfflineBackend.h"
#include "platform/backend/Uuid.h"
#include "support/RecordingServer.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::backend;
using testsupport::WaitFor;

// Polls the backend until `done` holds, for a few seconds at most.
bool PollUntil(Backend& backend, const std::function<bool()>& done) {
    return WaitFor([&] {
        // Completions run inside this call. Waiting without polling would run into the time limit
        // even with every answer already in.
        backend.Poll();
        return done();
    });
}

// No address is set here, which is what makes CreateBackend choose the offline backend. The HTTP
// tests start from the same settings and add theirs.
BackendSettings OfflineSettings(const testsupport::TempFolder& data) {
    BackendSettings s;
    s.dataFolder = data.Path();
    s.version = "2.5.0";
    return s;
}

TEST(OfflineBackend, TheAnonymousUserIsCreatedOnceAndFoundByTheNextStart) {
    testsupport::TempFolder data;
    std::string created;
    {
        OfflineBackend backend(OfflineSettings(data));
        EXPECT_FALSE(backend.CurrentUser());
        std::optional<SignInResult> result;
        backend.SignInAnonymously([&](SignInResult r) { result = r; });
        EXPECT_FALSE(result) << "completions wait for Poll";
        backend.Poll();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->state, TaskState::Succeeded);
        EXPECT_TRUE(IsUuid(result->user.id));
        created = result->user.id;
    }
    // The first backend is gone by now, so the user can only come from the data folder. It is
    // there from the start, without another sign-in.
    OfflineBackend again(OfflineSettings(data));
    ASSERT_TRUE(again.CurrentUser());
    EXPECT_EQ(again.CurrentUser()->id, created);
}

// A read without a database still has to answer, with a failure and a reason, or the caller would
// wait forever. One Poll delivers both completions.
TEST(OfflineBackend, DocumentReadsFailCleanlyAndDependenciesAreAvailable) {
    testsupport::TempFolder data;
    OfflineBackend backend(OfflineSettings(data));
    EXPECT_FALSE(backend.HasDatabaseRoot());
    std::optional<DocumentResult> doc;
    std::optional<DependencyStatus> status;
    backend.ReadDocument("config/data_version", [&](DocumentResult r) { doc = r; });
    backend.CheckDependencies([&](DependencyStatus s) { status = s; });
    backend.Poll();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->state, TaskState::Failed);
    EXPECT_FALSE(doc->error.empty());
    EXPECT_EQ(status, DependencyStatus::Available);
}

TEST(OfflineBackend, LinksReachTheHandlerOnlyWhenTheyAreThisGamesAndAlsoWhenTheyCameFirst) {
    testsupport::TempFolder data;
    engine::LogCapture log;
    OfflineBackend backend(OfflineSettings(data));
    // No handler is set yet, so the link is taken and kept until there is one.
    EXPECT_TRUE(backend.DeliverLink("pellory-hair-salon://early"));
    EXPECT_FALSE(backend.DeliverLink("https://example.org/phish"));
    // The scheme is right but the line break is not allowed: such a link is refused, and the
    // warning shows the break as \x0a so that the log entry stays on one line.
    EXPECT_FALSE(backend.DeliverLink("pellory-hair-salon://x\nInjected line"));
    std::vector<std::string> got;
    backend.OnDynamicLink([&](std::string link) { got.push_back(link); });
    EXPECT_TRUE(backend.DeliverLink("pellory-hair-salon://late/3"));
    backend.Poll();
    // The early link comes first, in the order of delivery, and neither refused link appears.
    EXPECT_EQ(got, (std::vector<std::string>{"pellory-hair-salon://early", "pellory-hair-salon://late/3"}));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "x\\x0aInjected line"));
}

TEST(OfflineBackend, ACrashReportOfThePreviousRunIsSentOnceAsAnEvent) {
    testsupport::TempFolder data;
    // The crash happens in a child process, which dies of the signal. Only the report in the data
    // folder is left for the backends below, and the crash handler is never installed in the test
    // process.
    EXPECT_EXIT(
        {
            CrashReporter::Install(data.Path(), "2.5.0");
            std::raise(SIGSEGV);
        },
        testsupport::DiedOf(SIGSEGV), "");
    engine::LogCapture log;
    {
        // Enabling crash reports picks up the file, logs it as an event and removes it.
        OfflineBackend backend(OfflineSettings(data));
        backend.EnableCrashReports();
    }
    EXPECT_TRUE(log.Contains("crash_report signal=11 version=2.5.0 backtrace="));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / CrashReporter::kFileName));
    // The log still holds the first report; without clearing it the last check would find that
    // one.
    log.Clear();
    OfflineBackend next(OfflineSettings(data));
    next.EnableCrashReports();
    EXPECT_FALSE(log.Contains("crash_report"));
}

class HttpBackendTest : public ::testing::Test {
protected:
    // A document path is answered under /db/ with ".json" added, so "config/data_version" is read
    // from /db/config/data_version.json. "missing" gets no route on purpose, which makes the
    // server answer 404.
    void SetUp() override {
        auto& http = events.http.server;
        http.Get("/db/config.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"data_version\": 7, \"ad_disable\": 0}", "application/json");
        });
        http.Get("/db/config/data_version.json",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("7", "application/json"); });
        http.Get("/db/broken.json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("internal", "text/plain");
        });
        http.Get("/db/garbage.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\x01\x02<html>", "text/html");
        });
        // Holds its answer back for 300 ms, so that a slow document has to arrive through a later
        // Poll than the others.
        http.Get("/db/stall.json", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("{}", "application/json");
        });
    }
    BackendSettings Settings() {
        BackendSettings s = OfflineSettings(data);
        s.backendUrl = events.http.BaseUrl() + "/db/";
        s.eventsUrl = events.Url();
        return s;
    }
    testsupport::TempFolder data;
    testsupport::RecordingServer events;
};

TEST_F(HttpBackendTest, DocumentsAreReadByPathAndFailuresCarryTheirReason) {
    auto backend = CreateBackend(Settings());
    ASSERT_TRUE(backend->HasDatabaseRoot());
    struct Case {
        const char* path;
        TaskState state;
        const char* json;
    };
    const Case cases[] = {
        {"config", TaskState::Succeeded, "{\"data_version\": 7, \"ad_disable\": 0}"},
        {"config/data_version", TaskState::Succeeded, "7"},
        {"broken", TaskState::Failed, ""},
        {"missing", TaskState::Failed, ""},
        {"garbage", TaskState::Succeeded, "\x01\x02<html>"},  // the reader judges the content
        {"stall", TaskState::Succeeded, "{}"},
    };
    // Sized once and never grown, because the callbacks write into it by index. Each takes its own
    // copy of `i`, so answers may come in any order.
    std::vector<std::optional<DocumentResult>> results(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        backend->ReadDocument(cases[i].path, [&, i](DocumentResult r) { results[i] = r; });
    // Must be an ASSERT: the loop below reads each result and would otherwise touch empty ones
    // after a timeout.
    ASSERT_TRUE(PollUntil(*backend, [&] {
        return std::all_of(results.begin(), results.end(), [](const auto& r) { return r.has_value(); });
    }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(results[i]->state, cases[i].state) << cases[i].path << ": " << results[i]->error;
        if (cases[i].state == TaskState::Succeeded) {
            EXPECT_EQ(results[i]->json, cases[i].json) << cases[i].path;
        } else {
            EXPECT_FALSE(results[i]->error.empty()) << cases[i].path;
        }
    }
}

TEST_F(HttpBackendTest, EventsCarryTheUserIdPropertiesAndInstallationId) {
    auto backend = std::make_unique<HttpBackend>(Settings());
    std::optional<SignInResult> signIn;
    backend->SignInAnonymously([&](SignInResult r) { signIn = r; });
    backend->Poll();
    ASSERT_TRUE(signIn && signIn->state == TaskState::Succeeded);
    backend->SetUserId(signIn->user.id);
    backend->SetUserProperty("ab_group", "1");
    // Setting a property again replaces its value, so the row below has the key once, with "0".
    backend->SetUserProperty("ab_group", "0");
    backend->LogEvent("showad_rewarded", {{"place", std::string("levelup")}});
    // Nothing polls here; the queue sends the event by itself.
    ASSERT_TRUE(WaitFor([&] { return events.RowCount() == 1; }));
    auto row = events.Rows()[0];
    EXPECT_EQ(row["name"], "showad_rewarded");
    EXPECT_EQ(row["user_id"], signIn->user.id);
    // The anonymous user's id and the installation id are the same value.
    EXPECT_EQ(row["install_id"], signIn->user.id);
    EXPECT_EQ(row["property_keys"], nlohmann::json::array({"ab_group"}));
    EXPECT_EQ(row["property_values"], nlohmann::json::array({"0"}));
    EXPECT_EQ(row["string_values"], nlohmann::json::array({"levelup"}));
}

// Both addresses are well formed but have schemes other than HTTP. Each is dropped with a log line
// of its own, hence 2; without an events address there is no queue at all.
TEST_F(HttpBackendTest, AddressesThatAreNotHttpAreNotUsed) {
    BackendSettings s = Settings();
    s.backendUrl = "file:///etc";
    s.eventsUrl = "ftp://127.0.0.1/events";
    engine::LogCapture log;
    HttpBackend backend(s);
    EXPECT_FALSE(backend.HasDatabaseRoot());
    EXPECT_EQ(backend.Queue(), nullptr);
    EXPECT_EQ(log.Count("is not used"), 2);
}

TEST(CreateBackend, OfflineUnlessAnAddressIsGiven) {
    testsupport::TempFolder data;
    BackendSettings s = OfflineSettings(data);
    // The backend is a temporary that lives to the end of the statement, so the cast pointer may
    // be compared here but not kept.
    EXPECT_NE(dynamic_cast<OfflineBackend*>(CreateBackend(s).get()), nullptr);
    EXPECT_EQ(dynamic_cast<HttpBackend*>(CreateBackend(s).get()), nullptr);
    // Only the type is checked, so nothing has to answer at this address.
    s.backendUrl = "http://127.0.0.1:1";
    EXPECT_NE(dynamic_cast<HttpBackend*>(CreateBackend(s).get()), nullptr);
}

}  // namespace
