/*
 * Answers backend calls from local state and hands the results over later. Methods do their work
 * at once and queue the callback with Later; Poll then runs what has been queued, so a callback
 * does not run inside the call that asked for it. Incoming links take one more step, waiting in
 * their own queue until a handler is set. Derived classes reuse this queue and state through the
 * protected members.
 */
#include "platform/backend/OfflineBackend.h"

#include "engine/Log.h"
#include "platform/backend/CrashReporter.h"
#include "platform/backend/DynamicLink.h"

namespace platform::backend {

namespace {
// Links that arrive before the game listens (the command line's) are kept until
// it does; a flood beyond this is not.
constexpr std::size_t kMaxWaitingLinks = 8;

// Each parameter adds a space, its name and its value, so level=3 and mode="easy" give " level=3
// mode=easy". The leading space separates it from the event name in LogEvent.
std::string DescribeParameters(const std::vector<Parameter>& parameters) {
    std::string text;
    for (const Parameter& p : parameters) {
        text += " " + p.name + "=";
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    text += PrintableForLog(v);
                else
                    text += fmt::format("{}", v);
            },
            p.value);
    }
    return text;
}
}  // namespace

OfflineBackend::OfflineBackend(BackendSettings settings)
    : settings_(std::move(settings)), installation_(settings_.dataFolder) {}

void OfflineBackend::CheckDependencies(std::function<void(DependencyStatus)> done) {
    Later([done = std::move(done)] { done(DependencyStatus::Available); });
}

std::optional<User> OfflineBackend::CurrentUser() const {
    if (!installation_.Id()) return std::nullopt;
    return User{*installation_.Id()};
}

// An existing id is reused, so signing in again gives the same user. The id is made here and not
// in Poll, so CurrentUser already returns it before `done` runs.
void OfflineBackend::SignInAnonymously(std::function<void(SignInResult)> done) {
    SignInResult result;
    std::string why;
    if (installation_.Id() || installation_.Create(&why)) {
        result.state = TaskState::Succeeded;
        result.user.id = *installation_.Id();
    } else {
        result.state = TaskState::Failed;
        result.error = why;
    }
    Later([done = std::move(done), result = std::move(result)] { done(result); });
}

void OfflineBackend::ReadDocument(std::string path, std::function<void(DocumentResult)> done) {
    DocumentResult result;
    result.state = TaskState::Failed;
    result.error = "no document store is configured (offline): " + PrintableForLog(path);
    Later([done = std::move(done), result = std::move(result)] { done(result); });
}

// Keeps one pair per name in the order first set: setting level to 1 and then to 2 leaves a single
// pair holding 2.
void OfflineBackend::SetUserProperty(std::string name, std::string value) {
    for (auto& [key, current] : userProperties_)
        if (key == name) {
            current = std::move(value);
            return;
        }
    userProperties_.emplace_back(std::move(name), std::move(value));
}

void OfflineBackend::LogEvent(std::string name, std::vector<Parameter> parameters) {
    engine::Log::Info("Backend: analytics event (not sent, offline) {}{}", PrintableForLog(name),
                      DescribeParameters(parameters));
}

void OfflineBackend::EnableCrashReports() {
    // The earlier report is taken before Install, so it cannot come from the handler installed
    // here.
    auto report = CrashReporter::TakeReport(settings_.dataFolder);
    CrashReporter::Install(settings_.dataFolder, settings_.version);
    if (!report) return;
    engine::Log::Warning("Backend: the last run ended with signal {}; sending its report", report->signal);
    // LogEvent is virtual: a derived backend can send this event, while this class only logs it. A
    // backtrace shorter than 4000 characters is kept whole.
    LogEvent("crash_report", {{"signal", report->signal},
                              {"version", report->version},
                              // Enough frames to place the crash; events stay small.
                              {"backtrace", report->backtrace.substr(0, 4000)}});
}

// A new handler replaces the old one. An empty handler leaves the links waiting.
void OfflineBackend::OnDynamicLink(std::function<void(std::string)> handler) {
    linkHandler_ = std::move(handler);
    DeliverWaitingLinks();
}

bool OfflineBackend::DeliverLink(std::string_view link) {
    std::string why;
    if (!IsGameLink(link, &why)) {
        engine::Log::Warning("Backend: refused the incoming link \"{}\": {}", PrintableForLog(link), why);
        return false;
    }
    // With eight links waiting and no handler, the ninth is refused. A return of true means the
    // link was accepted, not that the handler has seen it.
    if (waitingLinks_.size() >= kMaxWaitingLinks) {
        engine::Log::Warning("Backend: too many links wait; dropped \"{}\"", PrintableForLog(link));
        return false;
    }
    waitingLinks_.emplace_back(link);
    if (linkHandler_) DeliverWaitingLinks();
    return true;
}

void OfflineBackend::DeliverWaitingLinks() {
    while (linkHandler_ && !waitingLinks_.empty()) {
        std::string link = std::move(waitingLinks_.front());
        waitingLinks_.pop_front();
        // linkHandler_ is looked up when the completion runs, so a handler replaced in between
        // gets the link. The check is needed because calling an empty std::function throws.
        Later([this, link = std::move(link)] {
            if (linkHandler_) linkHandler_(link);
        });
    }
}

void OfflineBackend::Poll() {
    // Completions may queue more completions: those wait for the next Poll.
    std::deque<std::function<void()>> now;
    // Swapping leaves ready_ free to grow while the loop runs; a push_back into the deque being
    // walked would invalidate its iterators.
    now.swap(ready_);
    for (auto& completion : now) completion();
}

}  // namespace platform::backend
