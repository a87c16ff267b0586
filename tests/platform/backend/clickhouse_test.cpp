// The event queue against a real ClickHouse server on a loopback port: events
// made while the server is down arrive after it is back, and a batch sent twice
// is counted once. Skipped only when the server program is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Files.h"
#include "platform/backend/HttpBackend.h"
#include "platform/http/Http.h"
#include "support/ReadFile.h"
#include "support/RecordingServer.h"
#include "support/TempFolder.h"

// POSIX leaves it to the program to declare this; the server is started with the test's own
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace platform::backend;

constexpr const char* kServerProgram = "/usr/sbin/clickhouse-server";

// Binding to port 0 makes the system pick a free port, which getsockname then reads back. The
// socket is closed again so that the server can bind the port itself. Returns 0 if either call
// fails.
int FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// A clickhouse-server of the test's own: its files in a scratch folder, its
// ports on 127.0.0.1 only. Stopped when the object goes, whatever happened.
class ClickHouse {
public:
    // Only writes the configuration; Start runs the server. The folder and port are fixed here, so
    // a server stopped and started again has the same data at the same address.
    explicit ClickHouse(const fs::path& folder) : folder_(folder), httpPort_(FreeLoopbackPort()) {
        int tcpPort = FreeLoopbackPort();
        std::string f = folder.string();
        for (const char* sub : {"log", "data", "tmp", "user_files", "format_schemas"})
            fs::create_directories(folder / sub);
        engine::Files::WriteAtomically(folder / "config.xml",
                                       R"(<?xml version="1.0"?>
<yandex>
  <logger><level>warning</level><log>)" + f +
                                           R"(/log/server.log</log><errorlog>)" + f +
                                           R"(/log/error.log</errorlog><console>0</console></logger>
  <http_port>)" + std::to_string(httpPort_) +
                                           R"(</http_port>
  <tcp_port>)" + std::to_string(tcpPort) + R"(</tcp_port>
  <listen_host>127.0.0.1</listen_host>
  <path>)" + f + R"(/data/</path>
  <tmp_path>)" + f + R"(/tmp/</tmp_path>
  <user_files_path>)" + f + R"(/user_files/</user_files_path>
  <format_schema_path>)" + f + R"(/format_schemas/</format_schema_path>
  <users_config>)" + f + R"(/users.xml</users_config>
  <default_profile>default</default_profile>
  <default_database>default</default_database>
  <mark_cache_size>268435456</mark_cache_size>
  <timezone>UTC</timezone>
</yandex>
)");
        engine::Files::WriteAtomically(folder / "users.xml", R"(<?xml version="1.0"?>
<yandex>
  <profiles><default></default></profiles>
  <users><default><password></password><networks><ip>127.0.0.1</ip></networks>
    <profile>default</profile><quota>default</quota></default></users>
  <quotas><default></default></quotas>
</yandex>
)");
    }
    ~ClickHouse() { Stop(); }

    bool Start() {
        std::string config = "--config-file=" + (folder_ / "config.xml").string();
        // posix_spawn wants pointers to writable characters and a null at the end. `config` has to
        // live until the call returns.
        char* argv[] = {const_cast<char*>(kServerProgram), config.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string out = (folder_ / "log" / "stdout.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        int rc = posix_spawn(&pid_, kServerProgram, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number instead of setting errno. After a failure the pid
        // has no defined value, so it is reset to keep Stop from signalling a process that is not
        // ours.
        if (rc != 0) {
            pid_ = -1;
            return false;
        }
        // A started process does not answer at once. Until it listens, Query returns an "error:
        // ..." text, which differs from the expected row, and the wait goes on for up to 20 s.
        return testsupport::WaitFor([&] { return Query("SELECT 1") == "1\n"; }, 20);
    }

    void Stop() {
        // Lets Stop be called twice, as by the test and then the destructor. It also keeps kill
        // from getting 0 or -1, which would signal a whole group of processes or every one we may
        // signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // With WNOHANG waitpid gives 0 while the server is still running and its pid once it has
        // ended and been collected. SIGTERM gives it up to 10 s to shut down in order; after
        // SIGKILL the blocking call collects it.
        bool ended = testsupport::WaitFor([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 10);
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    // The answer's text, or "error: ..." when the query failed.
    std::string Query(const std::string& sql) const {
        platform::http::Options options;
        options.totalTimeout = std::chrono::milliseconds(5000);
        // Short, so that tries against a server that is not up yet fail quickly and can be
        // repeated.
        options.connectTimeout = std::chrono::milliseconds(500);
        platform::http::Response r = platform::http::Post(BaseUrl() + "/", sql, {}, options);
        return r.ok ? r.body : "error: " + r.error + " " + r.body;
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }
    // The INSERT statement travels in the address with its spaces encoded, which leaves the
    // request body free for the rows, one JSON object to a line.
    std::string EventsUrl() const { return BaseUrl() + "/?query=INSERT%20INTO%20events%20FORMAT%20JSONEachRow"; }

private:
    fs::path folder_;
    int httpPort_;
    pid_t pid_ = -1;
};

// Logs `from` up to but not including `to`. The test's ranges 0-10, 10-20 and 20-25 thus meet
// without overlap and give 25 different names.
void LogEvents(HttpBackend& backend, int from, int to) {
    for (int i = from; i < to; ++i)
        backend.LogEvent("salon_event_" + std::to_string(i), {{"n", std::int32_t(i)}, {"place", std::string("back")}});
}

TEST(ClickHouseEvents, QueuedEventsIncludingThoseMadeWhileItWasDownArriveExactlyOnce) {
    if (!fs::exists(kServerProgram)) GTEST_SKIP() << kServerProgram << " is not installed (Debian: clickhouse-server)";
    // Declared before the server so that they are destroyed after it: the server must have stopped
    // before its folder is removed.
    testsupport::TempFolder scratch, data;
    ClickHouse server(scratch.Path() / "clickhouse");
    ASSERT_TRUE(server.Start()) << "clickhouse-server did not answer; see " << scratch.Path() / "clickhouse/log";
    auto table = testsupport::ReadText(fs::path(SALON_ASSETS_DIR) / ".." / "platform" / "backend" / "events_table.sql");
    ASSERT_TRUE(table);
    // A statement without a result answers with an empty body; anything else here is an error
    // text.
    ASSERT_EQ(server.Query(*table), "");

    BackendSettings settings;
    settings.dataFolder = data.Path();
    settings.eventsUrl = server.EventsUrl();
    // Small enough that the first ten events need at least three batches.
    settings.eventsPerBatch = 4;
    {
        HttpBackend backend(settings);
        LogEvents(backend, 0, 10);
        // The first ten must have arrived before the server stops, or the count of waiting events
        // below would not be exactly 10.
        ASSERT_TRUE(testsupport::WaitFor([&] { return backend.Queue()->GetStats().sent == 10; }));
        server.Stop();
        LogEvents(backend, 10, 20);
        // `stored` counts all 20 events while only 10 were sent. The ten others have to be in the
        // data folder before this backend goes.
        ASSERT_TRUE(testsupport::WaitFor([&] { return backend.Queue()->GetStats().stored == 20; }));
        EXPECT_EQ(backend.Queue()->GetStats().waiting, 10u);
    }
    ASSERT_TRUE(server.Start());
    {
        // A new backend on the same data folder finds the ten left behind and adds five. Its
        // counters start at zero, hence 15 and not 25.
        HttpBackend backend(settings);
        LogEvents(backend, 20, 25);
        ASSERT_TRUE(testsupport::WaitFor([&] { return backend.Queue()->GetStats().sent == 15; }, 20));
    }
    // A batch whose answer was lost is sent again: replay the first rows as such a retry would.
    std::string rows = server.Query("SELECT * FROM events FINAL ORDER BY time_ms LIMIT 4 FORMAT JSONEachRow");
    // Compares only the start of the text. An error answer must not be inserted as if it were
    // rows.
    ASSERT_EQ(rows.rfind("error", 0), std::string::npos) << rows;
    ASSERT_EQ(server.Query("INSERT INTO events FORMAT JSONEachRow\n" + rows), "");

    // The replay brings the rows put in to 29. FINAL merges rows with the same sorting key while
    // reading, so the four repeats are not counted.
    EXPECT_EQ(server.Query("SELECT count() FROM events FINAL"), "25\n");
    // A total of 25 could also come from one event lost and another doubled; 25 different ids and
    // names rule that out.
    EXPECT_EQ(server.Query("SELECT uniqExact(event_id), uniqExact(name) FROM events FINAL"), "25\t25\n");
    // Event 13 was made while the server was down, so this shows that its values also survived the
    // wait, the number and the text each in its own column.
    EXPECT_EQ(
        server.Query("SELECT int_keys, int_values, string_values FROM events FINAL WHERE name = 'salon_event_13'"),
        "['n']\t[13]\t['back']\n");
}

}  // namespace
