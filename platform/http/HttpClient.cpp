/*
 * Passes requests from the caller to one worker thread and the answers back, through two queues
 * under one mutex. Get fills queued_, Work takes one request at a time, and Poll empties
 * finished_.
 */
#include "platform/http/HttpClient.h"

namespace platform::http {

HttpClient::HttpClient(Options options) : options_(std::move(options)), worker_([this] { Work(); }) {}

HttpClient::~HttpClient() {
    {
        // stopping_ is atomic but is still set under the lock: otherwise it could change between
        // the worker's test and its wait, and the wake-up would be lost. The same flag cancels the
        // running transfer.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void HttpClient::Get(std::string url, Completion done) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back({std::move(url), std::move(done)});
    }
    wake_.notify_one();
}

int HttpClient::Poll() {
    std::deque<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
    }
    for (Finished& f : ready)
        if (f.done) f.done(std::move(f.response));
    return static_cast<int>(ready.size());
}

std::size_t HttpClient::Outstanding() const {
    std::lock_guard lock(mutex_);
    return queued_.size() + inFlight_ + finished_.size();
}

void HttpClient::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        Request request = std::move(queued_.front());
        queued_.pop_front();
        ++inFlight_;
        lock.unlock();
        Response response = http::Get(request.url, options_, &stopping_);
        // The count drops and the answer is queued under one lock, so Outstanding never misses a
        // request in between.
        lock.lock();
        --inFlight_;
        finished_.push_back({std::move(response), std::move(request.done)});
    }
}

}  // namespace platform::http
