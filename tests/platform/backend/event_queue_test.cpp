/*
 * Runs the event queue against a local recording server and compares the events that arrive with
 * those pushed. Pushed events are first stored in a journal folder and then uploaded in batches
 * from there, so most cases push, wait on the queue's counters and only then look at the server's
 * rows. Restart cases destroy one queue and open a second on the same folder. The server's flags
 * are switched during a test to refuse or hold uploads. Since storing and sending run alongside
 * the test, a result may be read only after the matching WaitFor.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/Files.h"
#include "platform/backend/EventQueue.h"
#include "support/RecordingServer.h"
#include "support/TempFolder.h"

namespace {

using platform::backend::EventQueue;
using platform::backend::EventRow;
using platform::backend::Parameter;
using testsupport::RecordingServer;
using testsupport::WaitFor;

// Puts n into nearly every column, so a row can be checked from its name alone: Row(3) has time
// 1700000000003, name "event_3", half 1.5, text "t3" and ab_group "1".
EventRow Row(int n) {
    EventRow row;
    row.installId = "install-1";
    row.userId = "user-1";
    row.timeMs = 1700000000000 + n;
    row.name = "event_" + std::to_string(n);
    // The C++ type of each value picks its column: int32 goes to the int lists, double to the
    // float lists, string to the string lists.
    row.parameters = {{"n", std::int32_t(n)}, {"half", n / 2.0}, {"text", std::string("t") + std::to_string(n)}};
    row.userProperties = {{"ab_group", std::to_string(n % 2)}};
    return row;
}

class EventQueueTest : public ::testing::Test {
protected:
    // Each call names the same folder, which is how a second queue in a test finds the first one's
    // journal. The retry delays are a few milliseconds so that several failed uploads fit into one
    // wait.
    EventQueue::Settings Settings(std::size_t perBatch = 10, std::size_t maxEvents = 1000) {
        EventQueue::Settings s;
        s.folder = data.Path() / "events";
        s.url = server.Url();
        s.eventsPerBatch = perBatch;
        s.maxEvents = maxEvents;
        s.firstRetry = std::chrono::milliseconds(20);
        s.lastRetry = std::chrono::milliseconds(80);
        s.http.totalTimeout = std::chrono::milliseconds(2000);
        return s;
    }
    // A multiset, so that an event sent twice makes the comparison fail instead of vanishing.
    std::multiset<std::string> Names() {
        std::multiset<std::string> names;
        for (const auto& row : server.Rows()) names.insert(row["name"].get<std::string>());
        return names;
    }
    // `to` is left out: NamesOf(5, 15) is event_5 to event_14.
    static std::multiset<std::string> NamesOf(int from, int to) {
        std::multiset<std::string> names;
        for (int i = from; i < to; ++i) names.insert("event_" + std::to_string(i));
        return names;
    }
    testsupport::TempFolder data;
    RecordingServer server;
};

TEST_F(EventQueueTest, SendsEveryEventOnceInBatchesWithTypedColumns) {
    EventQueue queue(Settings(10));
    for (int i = 0; i < 25; ++i) queue.Push(Row(i));
    ASSERT_TRUE(WaitFor([&] { return queue.GetStats().sent == 25; }));
    EXPECT_EQ(Names(), NamesOf(0, 25));
    EXPECT_LE(server.acceptedBatches, 25);
    // 25 events at 10 a batch need at least three batches (10, 10, 5). There may be more, up to
    // one per event, as uploading can begin while the loop still pushes.
    EXPECT_GE(server.acceptedBatches, 3);

    std::set<std::string> eventIds;
    for (const auto& row : server.Rows()) {
        eventIds.insert(row["event_id"].get<std::string>());
        EXPECT_FALSE(row["batch_id"].get<std::string>().empty());
        EXPECT_EQ(row["install_id"], "install-1");
        EXPECT_EQ(row["user_id"], "user-1");
        // Skips the six characters of "event_", so "event_17" gives 17.
        int n = std::stoi(row["name"].get<std::string>().substr(6));
        EXPECT_EQ(row["time_ms"], 1700000000000 + n);
        EXPECT_EQ(row["int_keys"], nlohmann::json::array({"n"}));
        EXPECT_EQ(row["int_values"], nlohmann::json::array({n}));
        // For an even n the half is a whole number; it must still be written as 1.0, not 1, to
        // stay a float in the JSON.
        ASSERT_TRUE(row["float_values"][0].is_number_float());
        EXPECT_DOUBLE_EQ(row["float_values"][0].get<double>(), n / 2.0);
        EXPECT_EQ(row["string_keys"], nlohmann::json::array({"text"}));
        EXPECT_EQ(row["string_values"], nlohmann::json::array({"t" + std::to_string(n)}));
        EXPECT_EQ(row["property_keys"], nlohmann::json::array({"ab_group"}));
        EXPECT_EQ(row["property_values"], nlohmann::json::array({std::to_string(n % 2)}));
    }
    EXPECT_EQ(eventIds.size(), 25u);
}

TEST_F(EventQueueTest, AFailedBatchIsRetriedWithTheSameIdUntilTaken) {
    server.failing = true;
    EventQueue queue(Settings(50));
    queue.Push(Row(0));
    // The first failure shows that a batch holding event_0 alone has been formed, before the other
    // events are pushed.
    ASSERT_TRUE(WaitFor([&] { return queue.GetStats().failedUploads >= 1; }));
    // Events stored after the first try do not join the batch that is retried.
    for (int i = 1; i < 5; ++i) queue.Push(Row(i));
    ASSERT_TRUE(WaitFor([&] { return queue.GetStats().failedUploads >= 3; }));
    EXPECT_EQ(server.RowCount(), 0u);
    server.failing = false;
    ASSERT_TRUE(WaitFor([&] { return queue.GetStats().sent == 5; }));
    EXPECT_EQ(Names(), NamesOf(0, 5));
    // The server's lists are read directly below while the queue is still alive, so its mutex is
    // held.
    std::lock_guard lock(server.mutex);
    // Every failed attempt and the one taken carry the first batch's id.
    std::size_t failures = queue.GetStats().failedUploads;
    // With three failures, attempts 0 to 2 failed and attempt 3 was taken, so the loop needs at
    // least four entries.
    ASSERT_GT(server.attemptBatchIds.size(), failures);
    const std::string first = server.attemptBatchIds.front();
    for (std::size_t i = 0; i <= failures; ++i) EXPECT_EQ(server.attemptBatchIds[i], first) << i;
    EXPECT_EQ(server.rows[0]["batch_id"], first);
    EXPECT_EQ(server.rows[0]["name"], "event_0");
}

TEST_F(EventQueueTest, EventsStoredWhileTheServerIsDownAreSentAfterARestartAndSentOnesAreNot) {
    {
        // The block ends the first queue before the second opens the same folder.
        EventQueue queue(Settings());
        for (int i = 0; i < 3; ++i) queue.Push(Row(i));
        ASSERT_TRUE(WaitFor([&] { return queue.GetStats().sent == 3; }));
        server.failing = true;
        for (int i = 3; i < 8; ++i) queue.Push(Row(i));
        // `stored` also counts events already sent: 3 sent and 5 waiting make 8. The new queue
        // counts its own sends from zero, hence 5 below.
        ASSERT_TRUE(WaitFor([&] { return queue.GetStats().stored == 8; }));
    }
    server.failing = false;
    EventQueue again(Settings());
    ASSERT_TRUE(WaitFor([&] { return again.GetStats().sent == 5; }));
    EXPECT_EQ(Names(), NamesOf(0, 8));
}

TEST_F(EventQueueTest, EventsAreStoredWhileAnUploadHangs) {
    server.holding = true;
    EventQueue queue(Settings(100));
    queue.Push(Row(0));
    // Waits until the upload is really hanging; otherwise the later events could be stored before
    // it began.
    ASSERT_TRUE(WaitFor([&] { return server.arrived == 1; }));
    for (int i = 1; i < 6; ++i) queue.Push(Row(i));
    EXPECT_TRUE(WaitFor([&] { return queue.GetStats().stored == 6; }, 5)) << "stored only after the upload";
    EXPECT_EQ(queue.GetStats().sent, 0u);
    server.holding = false;
    ASSERT_TRUE(WaitFor([&] { return queue.GetStats().sent == 6; }));
    EXPECT_EQ(Names(), NamesOf(0, 6));
}

TEST_F(EventQueueTest, AFullQueueDropsTheOldestFirst) {
    server.failing = true;
    {
        EventQueue queue(Settings(100, 10));
        for (int i = 0; i < 15; ++i) queue.Push(Row(i));
        ASSERT_TRUE(WaitFor([&] { return queue.GetStats().stored == 15; }));
        // 15 stored with room for 10: event_0 to event_4 are dropped and 10 wait. Dropped events
        // still count as stored.
        EXPECT_EQ(queue.GetStats().dropped, 5u);
        EXPECT_EQ(queue.GetStats().waiting, 10u);
    }
    server.failing = false;
    EventQueue again(Settings(100, 10));
    ASSERT_TRUE(WaitFor([&] { return again.GetStats().sent == 10; }));
    EXPECT_EQ(Names(), NamesOf(5, 15));
}

TEST_F(EventQueueTest, OfflineForLongTheJournalStaysSmall) {
    server.failing = true;
    EventQueue queue(Settings(100, 10));
    for (int i = 0; i < 6000; ++i) queue.Push(Row(i));
    ASSERT_TRUE(WaitFor([&] { return queue.GetStats().stored == 6000; }));
    std::uintmax_t bytes = 0;
    // Adds up every file in the folder, so a journal split over several files is measured whole.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "events")) bytes += entry.file_size();
    // 6,000 events take about 2 MB; only the last 10 (and at most 1 MB of sent lines) may stay.
    EXPECT_LT(bytes, 1200u * 1024u);
    EXPECT_EQ(queue.GetStats().waiting, 10u);
}

TEST_F(EventQueueTest, ATornLastLineAndDamagedLinesAreLeftOutAndTheRestSent) {
    server.failing = true;
    {
        EventQueue queue(Settings());
        for (int i = 0; i < 3; ++i) queue.Push(Row(i));
        ASSERT_TRUE(WaitFor([&] { return queue.GetStats().stored == 3; }));
    }
    std::filesystem::path journal;
    // The journal is found by its extension, so the test does not depend on its full name.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "events"))
        if (entry.path().extension() == ".jsonl") journal = entry.path();
    ASSERT_FALSE(journal.empty());
    {
        std::ofstream out(journal, std::ios::app);
        // One whole line that is not JSON, then a line cut off inside a string with no newline, as
        // a write broken off half way leaves it.
        out << "not json at all\n{\"event_id\":\"torn";
    }
    server.failing = false;
    {
        EventQueue again(Settings());
        ASSERT_TRUE(WaitFor([&] { return again.GetStats().sent == 3; }));
        again.Push(Row(3));  // lands on a clean line, not glued to the torn one
        ASSERT_TRUE(WaitFor([&] { return again.GetStats().sent == 4; }));
    }
    EXPECT_EQ(Names(), NamesOf(0, 4));
}

TEST_F(EventQueueTest, ADamagedProgressFileSendsTheJournalAgainWithTheSameEventIds) {
    {
        EventQueue queue(Settings());
        for (int i = 0; i < 4; ++i) queue.Push(Row(i));
        ASSERT_TRUE(WaitFor([&] { return queue.GetStats().sent == 4; }));
        server.failing = true;
        queue.Push(Row(4));
        ASSERT_TRUE(WaitFor([&] { return queue.GetStats().stored == 5; }));
    }
    // Written only after the first queue is gone, so that queue cannot replace the garbage with
    // its own progress.
    ASSERT_TRUE(engine::Files::WriteAtomically(data.Path() / "events" / EventQueue::kAckedFile, "garbage"));
    server.failing = false;
    EventQueue again(Settings());
    // How many events are sent again is left open, so this waits for an empty queue; `sent > 0`
    // keeps a queue that has not begun from passing.
    ASSERT_TRUE(WaitFor([&] { return again.GetStats().waiting == 0 && again.GetStats().sent > 0; }));
    // Whatever was sent again carries its first id, so the table keeps it once.
    std::map<std::string, std::set<std::string>> idsByName;
    for (const auto& row : server.Rows()) idsByName[row["name"]].insert(row["event_id"].get<std::string>());
    ASSERT_EQ(idsByName.size(), 5u);
    for (const auto& [name, ids] : idsByName) EXPECT_EQ(ids.size(), 1u) << name;
}

// Not on the fixture: the child is forked before any server thread exists, as a
// fork from a process with threads may hang in the child.
TEST(EventQueueKill, EventsStoredBeforeAKillAreSentByTheNextStart) {
    // There is no server yet, so the child can only store; the address is set once the child has
    // ended. The child does not report a failed wait, but then fewer than six events would arrive
    // below.
    testsupport::TempFolder data;
    EventQueue::Settings settings;
    settings.folder = data.Path() / "events";
    EXPECT_EXIT(
        {
            EventQueue queue(settings);
            for (int i = 0; i < 6; ++i) queue.Push(Row(i));
            WaitFor([&] { return queue.GetStats().stored == 6; });
            std::_Exit(0);  // no destructor, no flush: as a kill leaves it
        },
        ::testing::ExitedWithCode(0), "");
    RecordingServer server;
    settings.url = server.Url();
    EventQueue again(settings);
    ASSERT_TRUE(WaitFor([&] { return again.GetStats().sent == 6; }));
    std::multiset<std::string> names;
    for (const auto& row : server.Rows()) names.insert(row["name"].get<std::string>());
    std::multiset<std::string> expected;
    for (int i = 0; i < 6; ++i) expected.insert("event_" + std::to_string(i));
    EXPECT_EQ(names, expected);
}

// JSON has no NaN or infinity, so both become 0.0. The name and the text "\xc3(" hold bytes that
// are not valid UTF-8, which the JSON library refuses to write by default.
TEST(EventRow, TextThatIsNotUtf8AndFloatsThatAreNotFiniteStillMakeAValidLine) {
    EventRow row = Row(1);
    row.name = "bad\xff\xfe";
    row.parameters = {{"nan", std::nan("")}, {"inf", HUGE_VAL}, {"s", std::string("\xc3(")}};
    // With exceptions off, a bad line gives a discarded value, which the is_object check catches.
    auto parsed = nlohmann::json::parse(platform::backend::ToJsonLine(row), nullptr, false);
    ASSERT_TRUE(parsed.is_object());
    EXPECT_EQ(parsed["float_values"], nlohmann::json::array({0.0, 0.0}));
    EXPECT_TRUE(parsed["name"].is_string());
}

}  // namespace
