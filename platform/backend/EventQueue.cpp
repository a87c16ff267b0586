#include "platform/backend/EventQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/backend/Uuid.h"

namespace platform::backend {

namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kMaxJournalBytes = 256 * engine::Files::kMiB;
constexpr std::uintmax_t kMaxAckedBytes = 256;
// The journal is rewritten without its sent lines once they take this much.
constexpr std::uint64_t kCompactAfterBytes = 1024 * 1024;
// The longest an event waits before it is written and synced to the journal.
constexpr std::chrono::milliseconds kStoreInterval{20};
// How often the sent mark is written while batches keep going out.
constexpr std::chrono::milliseconds kMarkInterval{250};

bool ParseGeneration(std::string_view name, std::uint64_t& generation) {
    if (!name.starts_with("journal-") || !name.ends_with(".jsonl")) return false;
    std::string_view digits = name.substr(8, name.size() - 8 - 6);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), generation);
    return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}
}  // namespace

EventQueue::EventQueue(Settings settings) : settings_(std::move(settings)) {
    if (settings_.eventsPerBatch == 0) settings_.eventsPerBatch = 1;
    storer_ = std::thread([this] { StoreLoop(); });
    sender_ = std::thread([this] { SendLoop(); });
}

EventQueue::~EventQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    {
        // Under the journal's lock, so that the sender is either before its check
        // of stopping_ or already waiting, and hears this.
        std::lock_guard lock(journalMutex_);
        sendWake_.notify_all();
    }
    storer_.join();
    sender_.join();
    CloseJournal();
}

void EventQueue::Push(EventRow row) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = incoming_.empty();
        incoming_.push_back(std::move(row));
    }
    pushed_.fetch_add(1, std::memory_order_relaxed);
    // The storing thread wakes for the first of a burst; it takes the rest with it.
    if (first) wake_.notify_one();
}

EventQueue::Stats EventQueue::GetStats() const {
    Stats s;
    s.waiting = waitingCount_;
    s.sent = sent_;
    s.dropped = dropped_;
    s.failedUploads = failedUploads_;
    s.pushed = pushed_;
    s.stored = stored_;
    return s;
}

fs::path EventQueue::JournalPath(std::uint64_t generation) const {
    return settings_.folder / ("journal-" + std::to_string(generation) + ".jsonl");
}

void EventQueue::StoreLoop() {
    using Clock = std::chrono::steady_clock;
    {
        std::lock_guard journal(journalMutex_);
        Recover();
        recovered_ = true;
    }
    sendWake_.notify_one();
    std::vector<EventRow> rows;
    Clock::time_point lastStore{};
    std::unique_lock lock(mutex_);
    while (true) {
        // Pushes that come in a burst share one write and one sync.
        while (!stopping_ && (incoming_.empty() || Clock::now() < lastStore + kStoreInterval)) {
            if (incoming_.empty())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, lastStore + kStoreInterval);
        }
        bool stop = stopping_;
        rows.swap(incoming_);
        lock.unlock();
        // Stopping too: nothing pushed is lost.
        if (!rows.empty()) {
            {
                std::lock_guard journal(journalMutex_);
                Store(rows);
            }
            sendWake_.notify_one();
            lastStore = Clock::now();
        }
        rows.clear();
        if (stop) return;
        lock.lock();
    }
}

void EventQueue::SendLoop() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock journal(journalMutex_);
    while (true) {
        auto due = [&] {
            return recovered_ && !settings_.url.empty() && !waiting_.empty() && Clock::now() >= retryAt_;
        };
        while (!stopping_ && !due()) {
            if (recovered_ && !waiting_.empty() && !settings_.url.empty())
                sendWake_.wait_until(journal, retryAt_);
            else
                sendWake_.wait(journal);
        }
        if (stopping_) {
            if (markDirty_) WriteAcked();
            return;
        }
        SendOneBatch(journal);
    }
}

void EventQueue::Recover() {
    std::error_code ec;
    fs::create_directories(settings_.folder, ec);
    bool haveAcked = false;
    fs::path ackedPath = settings_.folder / kAckedFile;
    if (fs::exists(ackedPath, ec)) {
        std::string why;
        auto text = engine::Files::ReadText(ackedPath, kMaxAckedBytes, &why);
        unsigned long long generation = 0, offset = 0;
        if (text && std::sscanf(text->c_str(), "%llu %llu", &generation, &offset) == 2) {
            generation_ = generation;
            ackedBytes_ = offset;
            haveAcked = true;
        } else {
            engine::Log::Warning(
                "Backend: the event queue's progress file is damaged ({}); unsent events are sent again",
                text ? "unreadable numbers" : why);
        }
    }
    std::vector<std::uint64_t> journals;
    for (const auto& entry : fs::directory_iterator(settings_.folder, ec)) {
        std::uint64_t generation = 0;
        if (ParseGeneration(entry.path().filename().string(), generation)) journals.push_back(generation);
    }
    if (!haveAcked && !journals.empty()) {
        // Without the progress file, the newest journal is the live one, read whole.
        generation_ = *std::max_element(journals.begin(), journals.end());
        ackedBytes_ = 0;
    }
    // Journals of other generations are leftovers of a rewrite a kill interrupted.
    for (std::uint64_t generation : journals)
        if (generation != generation_) fs::remove(JournalPath(generation), ec);

    fs::path journal = JournalPath(generation_);
    if (!fs::exists(journal, ec)) return;
    std::string why;
    auto text = engine::Files::ReadText(journal, kMaxJournalBytes, &why);
    if (!text) {
        engine::Log::Error("Backend: the event journal could not be read ({}); its events are lost", why);
        journalBroken_ = !Compact();
        return;
    }
    if (ackedBytes_ > text->size()) {
        engine::Log::Warning("Backend: the event queue's progress is past its journal; unsent events are sent again");
        ackedBytes_ = 0;
    }
    std::size_t damaged = 0;
    std::size_t at = ackedBytes_;
    while (at < text->size()) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) {
            ++damaged;  // the last line of a write a kill interrupted
            break;
        }
        std::string line = text->substr(at, end - at);
        at = end + 1;
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("event_id") || !parsed["event_id"].is_string()) {
            ++damaged;
            continue;
        }
        waiting_.push_back({std::move(line), parsed["event_id"].get<std::string>(), nextSeq_++});
    }
    if (damaged > 0) engine::Log::Warning("Backend: {} damaged line(s) of the event journal were left out", damaged);
    DropOldest();
    // A fresh journal of only the waiting lines: a torn last line never gets
    // glued to the next event, and the file starts small.
    journalBroken_ = !Compact();
    waitingCount_ = waiting_.size();
    if (!waiting_.empty()) engine::Log::Info("Backend: {} stored event(s) wait to be sent", waiting_.size());
}

void EventQueue::Store(std::vector<EventRow>& rows) {
    std::string text;
    for (EventRow& row : rows) {
        if (row.eventId.empty()) row.eventId = RandomUuid().value_or("");
        std::string line = ToJsonLine(row);
        text += line;
        text += '\n';
        waiting_.push_back({std::move(line), std::move(row.eventId), nextSeq_++});
    }
    if (journalBroken_ || !AppendToJournal(text)) {
        // The journal no longer matches what waits; a rewrite from memory mends it.
        journalBroken_ = !Compact();
    }
    DropOldest();
    waitingCount_ = waiting_.size();
    // Last, so that a reader who sees the count also sees the queue it left.
    stored_.fetch_add(rows.size());
}

void EventQueue::DropOldest() {
    std::size_t dropped = 0;
    while (waiting_.size() > settings_.maxEvents) {
        ackedBytes_ += waiting_.front().text.size() + 1;
        waiting_.pop_front();
        ++dropped;
    }
    if (dropped == 0) return;
    dropped_ += dropped;
    engine::Log::Warning("Backend: the event queue is full; the {} oldest event(s) were dropped", dropped);
    // Offline for long, the dropped lines would otherwise pile up in the journal.
    if (ackedBytes_ >= kCompactAfterBytes && Compact()) return;
    WriteAcked();
}

void EventQueue::SendOneBatch(std::unique_lock<std::mutex>& journal) {
    // A batch that failed is sent again as it was (less what a full queue
    // dropped), not grown by the events stored since: so it keeps its id.
    std::size_t count = 0;
    if (retryEnd_ > 0 && waiting_.front().seq < retryEnd_) {
        while (count < waiting_.size() && waiting_[count].seq < retryEnd_) ++count;
    } else {
        count = std::min(settings_.eventsPerBatch, waiting_.size());
    }
    std::uint64_t firstSeq = waiting_.front().seq;
    retryEnd_ = waiting_[count - 1].seq + 1;
    std::string batchId = waiting_.front().eventId + "+" + std::to_string(count);
    std::string body;
    for (std::size_t i = 0; i < count; ++i) {
        body += WithBatchId(waiting_[i].text, batchId);
        body += '\n';
    }
    // New events are stored while the batch is on its way.
    journal.unlock();
    http::Response response =
        http::Post(settings_.url, body, {"Content-Type: application/x-ndjson", "X-Batch-Id: " + batchId},
                   settings_.http, &stopping_);
    journal.lock();
    if (!response.ok) {
        ++failedUploads_;
        retryDelay_ = retryDelay_.count() == 0 ? settings_.firstRetry : std::min(retryDelay_ * 2, settings_.lastRetry);
        retryAt_ = std::chrono::steady_clock::now() + retryDelay_;
        if (!stopping_)
            engine::Log::Warning("Backend: sending {} event(s) failed ({}); next try in {} ms", count, response.error,
                                 retryDelay_.count());
        return;
    }
    retryDelay_ = std::chrono::milliseconds(0);
    retryAt_ = {};
    retryEnd_ = 0;
    // A full queue may have dropped some of the batch meanwhile; those are gone already.
    std::size_t taken = 0;
    while (!waiting_.empty() && waiting_.front().seq < firstSeq + count) {
        ackedBytes_ += waiting_.front().text.size() + 1;
        waiting_.pop_front();
        ++taken;
    }
    sent_ += taken;
    waitingCount_ = waiting_.size();
    // A drained queue or a long sent prefix: start a fresh journal; else move the
    // mark, at most a few times a second while batches keep going out (a kill
    // before the mark only makes the next start send those batches again).
    if ((waiting_.empty() || ackedBytes_ >= kCompactAfterBytes) && Compact()) {
        markDirty_ = false;
        return;
    }
    markDirty_ = true;
    auto now = std::chrono::steady_clock::now();
    if (now - lastMark_ >= kMarkInterval && WriteAcked()) {
        markDirty_ = false;
        lastMark_ = now;
    }
}

bool EventQueue::AppendToJournal(const std::string& text) {
    if (journalFd_ < 0) {
        journalFd_ = open(JournalPath(generation_).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (journalFd_ < 0) {
            engine::Log::Error("Backend: the event journal could not be opened: {}", std::strerror(errno));
            return false;
        }
        engine::Files::SyncFolder(settings_.folder);
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(journalFd_, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            engine::Log::Error("Backend: the event journal could not be written: {}", std::strerror(errno));
            CloseJournal();
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (fsync(journalFd_) != 0) {
        engine::Log::Error("Backend: the event journal could not be synced: {}", std::strerror(errno));
        CloseJournal();
        return false;
    }
    return true;
}

void EventQueue::CloseJournal() {
    if (journalFd_ >= 0) close(journalFd_);
    journalFd_ = -1;
}

bool EventQueue::WriteAcked() {
    return engine::Files::WriteAtomically(settings_.folder / kAckedFile,
                                          std::to_string(generation_) + " " + std::to_string(ackedBytes_) + "\n");
}

bool EventQueue::Compact() {
    std::string text;
    for (const Line& line : waiting_) {
        text += line.text;
        text += '\n';
    }
    std::uint64_t oldGeneration = generation_;
    std::uint64_t oldAcked = ackedBytes_;
    fs::path next = JournalPath(oldGeneration + 1);
    if (!engine::Files::WriteAtomically(next, text)) return false;
    CloseJournal();
    generation_ = oldGeneration + 1;
    ackedBytes_ = 0;
    std::error_code ec;
    if (!WriteAcked()) {
        // The old journal and progress still describe the queue: keep them.
        generation_ = oldGeneration;
        ackedBytes_ = oldAcked;
        fs::remove(next, ec);
        return false;
    }
    fs::remove(JournalPath(oldGeneration), ec);
    return true;
}

}  // namespace platform::backend
