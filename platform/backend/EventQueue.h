// EventQueue: analytics events kept on the device until the events address has
// taken them. Push (main thread) only hands the event over and never waits for
// the disk or the network. One thread of the queue appends events to a journal
// in `folder` (synced to the disk once per burst of pushes), another uploads
// them in batches of JSON lines and records how far the server has taken them
// in a small file written atomically (when the queue drains, else at most
// four times a second). Pushes are written at most 20 ms after
// they come, a burst together. So the queue survives a restart and a
// kill: what was stored is sent at the next start, and at worst a batch is sent
// twice, which its batch id and the events' ids let the server drop.
// At most `maxEvents` wait; beyond that the oldest are dropped (logged).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/EventRow.h"
#include "platform/http/Http.h"

namespace platform::backend {

class EventQueue {
public:
    struct Settings {
        std::filesystem::path folder;
        // Empty: events are stored but not sent.
        std::string url;
        std::size_t maxEvents = 10000;
        std::size_t eventsPerBatch = 500;
        http::Options http;
        // Waits after a failed upload: doubling from the first to the last.
        std::chrono::milliseconds firstRetry{500};
        std::chrono::milliseconds lastRetry{60000};
    };
    struct Stats {
        std::size_t waiting = 0;  // stored, not yet taken by the server
        std::size_t sent = 0;
        std::size_t dropped = 0;
        std::size_t failedUploads = 0;
        std::size_t pushed = 0;
        std::size_t stored = 0;  // pushed this run and in the journal (or, failing that, memory)
    };

    explicit EventQueue(Settings settings);
    // Stores what was pushed, gives up an upload in flight, stops the thread.
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    void Push(EventRow row);
    Stats GetStats() const;

    static constexpr const char* kAckedFile = "acked";

private:
    struct Line {
        std::string text;
        std::string eventId;
        std::uint64_t seq = 0;  // the order of storing, to find a batch again after drops
    };
    void StoreLoop();
    void SendLoop();
    // The journal's state below is touched only under journalMutex_.
    void Recover();
    void Store(std::vector<EventRow>& rows);
    void DropOldest();
    void SendOneBatch(std::unique_lock<std::mutex>& journal);
    bool Compact();
    bool WriteAcked();
    bool AppendToJournal(const std::string& text);
    void CloseJournal();
    std::filesystem::path JournalPath(std::uint64_t generation) const;

    Settings settings_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<EventRow> incoming_;
    std::atomic<bool> stopping_{false};

    std::mutex journalMutex_;
    std::condition_variable sendWake_;
    bool recovered_ = false;
    std::deque<Line> waiting_;
    std::uint64_t nextSeq_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t ackedBytes_ = 0;
    int journalFd_ = -1;
    bool journalBroken_ = false;
    bool markDirty_ = false;
    std::chrono::steady_clock::time_point lastMark_{};
    // The sender's own.
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds retryDelay_{0};
    std::uint64_t retryEnd_ = 0;  // past the last seq of the batch to send again; 0: none

    std::atomic<std::size_t> waitingCount_{0}, sent_{0}, dropped_{0}, failedUploads_{0}, pushed_{0}, stored_{0};
    std::thread storer_, sender_;
};

}  // namespace platform::backend
