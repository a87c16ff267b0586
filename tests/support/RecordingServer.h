// RecordingServer: a local events address for the queue's tests. It keeps every
// row it accepts and every batch id it is sent, and can be made to fail.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"

namespace testsupport {

class RecordingServer {
public:
    RecordingServer() {
        http.server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            ++arrived;
            for (int i = 0; i < 2000 && holding; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::lock_guard lock(mutex);
            attemptBatchIds.push_back(req.get_header_value("X-Batch-Id"));
            if (failing) {
                res.status = 500;
                res.set_content("down for the test", "text/plain");
                return;
            }
            std::size_t at = 0;
            while (at < req.body.size()) {
                std::size_t end = req.body.find('\n', at);
                if (end == std::string::npos) end = req.body.size();
                rows.push_back(nlohmann::json::parse(req.body.substr(at, end - at)));
                at = end + 1;
            }
            ++acceptedBatches;
        });
        http.Start();
    }
    std::string Url() const { return http.BaseUrl() + "/events"; }

    std::size_t RowCount() {
        std::lock_guard lock(mutex);
        return rows.size();
    }
    std::vector<nlohmann::json> Rows() {
        std::lock_guard lock(mutex);
        return rows;
    }

    std::atomic<bool> failing{false};
    // While set, an upload that arrives waits (up to 10 s) before it is answered.
    std::atomic<bool> holding{false};
    std::atomic<int> arrived{0};
    std::mutex mutex;
    std::vector<nlohmann::json> rows;
    std::vector<std::string> attemptBatchIds;
    int acceptedBatches = 0;
    LocalHttpServer http;
};

// Polls `done` every few milliseconds for at most `seconds`.
inline bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace testsupport
