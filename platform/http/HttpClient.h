// HttpClient: GET requests run one after another on a worker thread of the
// client's own; their completions wait in a queue until the main thread calls
// Poll (once a frame), so a callback always runs on the thread that polls.
// Destroying the client cancels the request in flight and drops the rest
// without calling their callbacks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http/Http.h"

namespace platform::http {

class HttpClient {
public:
    using Completion = std::function<void(Response)>;

    explicit HttpClient(Options options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Never blocks. A refused address completes (on the next Poll) with the reason.
    void Get(std::string url, Completion done);
    // Runs the callbacks of the finished requests; returns how many ran.
    int Poll();
    // Requests queued or in flight, and finished ones not yet polled.
    std::size_t Outstanding() const;

private:
    struct Request {
        std::string url;
        Completion done;
    };
    struct Finished {
        Response response;
        Completion done;
    };
    void Work();

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queued_;
    std::deque<Finished> finished_;
    std::size_t inFlight_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace platform::http
