// BackendSettings: how the app configures the backend. Empty addresses keep the
// game offline: the configuration comes from the device, events go to the log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::backend {

struct BackendSettings {
    // Where the installation id, the event queue and crash reports live.
    std::filesystem::path dataFolder;
    // Base of the document store: documents are read as GET {backendUrl}/{path}.json.
    std::string backendUrl;
    // Where batches of events are POSTed as JSON lines (e.g. a ClickHouse
    // "INSERT INTO events FORMAT JSONEachRow" address).
    std::string eventsUrl;
    // The game's version, sent in the User-Agent and in crash reports.
    std::string version = "1.0.0";
    // Events kept on the device while they cannot be sent; the oldest go first.
    std::size_t maxQueuedEvents = 10000;
    std::size_t eventsPerBatch = 500;
};

}  // namespace platform::backend
