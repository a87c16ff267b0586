// Backend: what the game's BackendSystem needs of a cloud backend: a dependency
// check, an anonymous user, reads of JSON documents by path, analytics with a user
// id, user properties and typed parameters, crash report collection and incoming
// links. Calls are made on the main thread and never block; every completion runs
// later, inside Poll, which the frame loop calls once a frame on the same thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::backend {

enum class DependencyStatus { Available, Unavailable };

// How an asynchronous call ended. `Unfinished` is a call that was given up
// (the backend went away); callers treat it as "nothing happened".
enum class TaskState { Succeeded, Failed, Cancelled, Unfinished };

struct User {
    std::string id;
};

struct SignInResult {
    TaskState state = TaskState::Failed;
    User user;
    std::string error;
};

struct DocumentResult {
    TaskState state = TaskState::Failed;
    std::string json;  // the document's raw JSON text when Succeeded
    std::string error;
};

// Event parameters keep their type to the end: int as integer, float as a
// floating-point number, text as text.
using ParameterValue = std::variant<std::int32_t, double, std::string>;
struct Parameter {
    std::string name;
    ParameterValue value;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;

    // The user already signed in on this installation, if any.
    virtual std::optional<User> CurrentUser() const = 0;
    virtual void SignInAnonymously(std::function<void(SignInResult)> done) = 0;

    // Whether there is a document store to read; without one ReadDocument fails.
    virtual bool HasDatabaseRoot() const = 0;
    // `path` is a plain path of names ("config/data_version").
    virtual void ReadDocument(std::string path, std::function<void(DocumentResult)> done) = 0;

    virtual void SetUserId(std::string id) = 0;
    virtual void SetUserProperty(std::string name, std::string value) = 0;
    // Returns at once: sending (or storing for sending) happens elsewhere.
    virtual void LogEvent(std::string name, std::vector<Parameter> parameters) = 0;

    // Installs the fatal-signal reporter and sends the report a crash of the
    // previous run left behind (as the event "crash_report"), then removes it.
    virtual void EnableCrashReports() = 0;

    // The handler gets each accepted link (and those that came before it was set).
    virtual void OnDynamicLink(std::function<void(std::string link)> handler) = 0;
    // Hands in a link from outside (the command line). False, logged, when it is
    // not a link of this game.
    virtual bool DeliverLink(std::string_view link) = 0;

    // Runs the completions that are ready. Main thread only.
    virtual void Poll() = 0;
};

}  // namespace platform::backend
