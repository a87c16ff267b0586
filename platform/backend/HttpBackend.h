// HttpBackend: the offline backend plus a server. Documents are read as
// GET {backendUrl}/{path}.json on the HTTP client's worker; events (when an
// events address is set) go to the durable EventQueue, which uploads them.
#pragma once

#include <memory>

#include "platform/backend/EventQueue.h"
#include "platform/backend/OfflineBackend.h"
#include "platform/http/HttpClient.h"

namespace platform::backend {

class HttpBackend : public OfflineBackend {
public:
    static constexpr const char* kQueueFolder = "events";

    explicit HttpBackend(BackendSettings settings);
    ~HttpBackend() override;

    bool HasDatabaseRoot() const override { return !base_.empty(); }
    void ReadDocument(std::string path, std::function<void(DocumentResult)> done) override;
    void LogEvent(std::string name, std::vector<Parameter> parameters) override;
    void Poll() override;

    // The queue, when events are sent (tests and benchmarks watch it).
    const EventQueue* Queue() const { return queue_.get(); }

private:
    std::string base_;
    http::HttpClient client_;
    std::unique_ptr<EventQueue> queue_;
};

}  // namespace platform::backend
