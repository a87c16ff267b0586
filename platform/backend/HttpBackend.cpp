/*
 * Adds document reads over HTTP and a durable event queue to the offline backend. The constructor
 * checks both addresses and treats a refused one as not set. That choice then steers each call:
 * without a base address reads fall back to the offline failure, and without a queue events go to
 * the log. Poll drives the completions of both the base class and the HTTP client.
 */
#include "platform/backend/HttpBackend.h"

#include <cctype>
#include <chrono>

#include "engine/Check.h"
#include "engine/Log.h"
#include "platform/backend/DynamicLink.h"

namespace platform::backend {

namespace {
http::Options OptionsFor(const BackendSettings& settings) {
    http::Options options;
    options.userAgent = http::UserAgentFor(settings.version);
    return options;
}

// Document paths are our own ("config", "config/data_version"): names of
// letters, digits, "_" and "-" between single slashes.
bool IsDocumentPath(std::string_view path) {
    // Starting `previous` at '/' and updating it for each character catches doubled slashes:
    // "config//x" fails at the second slash, and "config/../x" at the first dot.
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    char previous = '/';
    for (char ch : path) {
        bool nameChar = std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
        if (!nameChar && !(ch == '/' && previous != '/')) return false;
        previous = ch;
    }
    return true;
}
}  // namespace

// `settings` is moved into the base class first, so everything after it reads Settings(). Trailing
// slashes are stripped because ReadDocument adds its own: "api//" becomes "api".
HttpBackend::HttpBackend(BackendSettings settings)
    : OfflineBackend(std::move(settings)), base_(Settings().backendUrl), client_(OptionsFor(Settings())) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
    std::string why;
    if (!base_.empty() && !http::IsAllowedUrl(base_, &why)) {
        engine::Log::Error("Backend: the backend address \"{}\" is not used: {}", PrintableForLog(base_), why);
        // An empty base_ also makes HasDatabaseRoot return false.
        base_.clear();
    }
    std::string eventsUrl = Settings().eventsUrl;
    if (!eventsUrl.empty() && !http::IsAllowedUrl(eventsUrl, &why)) {
        engine::Log::Error("Backend: the events address \"{}\" is not used: {}", PrintableForLog(eventsUrl), why);
        eventsUrl.clear();
    }
    if (!eventsUrl.empty()) {
        EventQueue::Settings queue;
        queue.folder = Settings().dataFolder / kQueueFolder;
        queue.url = eventsUrl;
        queue.maxEvents = Settings().maxQueuedEvents;
        queue.eventsPerBatch = Settings().eventsPerBatch;
        queue.http = OptionsFor(Settings());
        queue_ = std::make_unique<EventQueue>(std::move(queue));
    }
}

// Members are destroyed in reverse order, so queue_ goes first and stores what was pushed while
// the client and the base class still exist.
HttpBackend::~HttpBackend() = default;

void HttpBackend::ReadDocument(std::string path, std::function<void(DocumentResult)> done) {
    // With no base address the path is not checked at all. In both fallback cases `done` still
    // gets a failed result, in a later Poll.
    if (base_.empty() || !SALON_CHECK(IsDocumentPath(path))) {
        OfflineBackend::ReadDocument(std::move(path), std::move(done));
        return;
    }
    // The path "config" is fetched as base_ + "/config.json". The body is passed on as it came,
    // without being parsed here.
    client_.Get(base_ + "/" + path + ".json", [done = std::move(done)](http::Response response) {
        DocumentResult result;
        if (response.ok) {
            result.state = TaskState::Succeeded;
            result.json = std::move(response.body);
        } else {
            result.state = TaskState::Failed;
            result.error = std::move(response.error);
        }
        done(std::move(result));
    });
}

void HttpBackend::LogEvent(std::string name, std::vector<Parameter> parameters) {
    if (!queue_) {
        OfflineBackend::LogEvent(std::move(name), std::move(parameters));
        return;
    }
    // The user id and properties are copied at the time of the event, so later changes do not
    // alter rows already queued. Before the first sign-in installId is empty. eventId is not set
    // here.
    EventRow row;
    row.installId = InstallId().value_or("");
    row.userId = UserId();
    row.timeMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    row.name = std::move(name);
    row.parameters = std::move(parameters);
    row.userProperties = UserProperties();
    queue_->Push(std::move(row));
}

void HttpBackend::Poll() {
    // Without this call the completions queued through Later, such as sign-in results and links,
    // would not run.
    OfflineBackend::Poll();
    client_.Poll();
}

}  // namespace platform::backend
