// FakeBackend: a backend whose every answer a test sets, and which records what
// the game sends it. Completions wait for Poll, as a real backend's do.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

namespace testsupport {

// Requests are counted or recorded at once, but their answers wait in a queue until Poll. Setters
// and events take effect immediately.
class FakeBackend : public platform::backend::Backend {
public:
    using Parameters = std::vector<platform::backend::Parameter>;
    struct Event {
        std::string name;
        Parameters parameters;
    };

    platform::backend::DependencyStatus dependencies = platform::backend::DependencyStatus::Available;
    std::optional<platform::backend::User> currentUser;
    platform::backend::SignInResult signIn{platform::backend::TaskState::Succeeded, {"new-user"}, ""};
    bool hasRoot = true;
    // Unlisted paths fail.
    std::map<std::string, platform::backend::DocumentResult> documents;

    std::vector<Event> events;
    std::vector<std::string> reads;
    std::map<std::string, std::string> properties;
    std::string userId;
    int dependencyChecks = 0, signIns = 0, crashReportsEnabled = 0;
    std::function<void(std::string)> linkHandler;

    void CheckDependencies(std::function<void(platform::backend::DependencyStatus)> done) override {
        // The answer is read when Poll delivers it, not when the request is made, so a test may
        // still change `dependencies` in between. Sign-in works the same way.
        ++dependencyChecks;
        Later([this, done] { done(dependencies); });
    }
    std::optional<platform::backend::User> CurrentUser() const override { return currentUser; }
    void SignInAnonymously(std::function<void(platform::backend::SignInResult)> done) override {
        ++signIns;
        Later([this, done] { done(signIn); });
    }
    bool HasDatabaseRoot() const override { return hasRoot; }
    void ReadDocument(std::string path, std::function<void(platform::backend::DocumentResult)> done) override {
        reads.push_back(path);
        // The path is copied into the completion and looked up at Poll time, so a document added
        // after the request is still found.
        Later([this, path, done] {
            auto it = documents.find(path);
            done(it != documents.end()
                     ? it->second
                     : platform::backend::DocumentResult{platform::backend::TaskState::Failed, "", "no such document"});
        });
    }
    void SetUserId(std::string id) override { userId = id; }
    void SetUserProperty(std::string name, std::string value) override { properties[name] = value; }
    void LogEvent(std::string name, Parameters parameters) override { events.push_back({name, parameters}); }
    void EnableCrashReports() override { ++crashReportsEnabled; }
    void OnDynamicLink(std::function<void(std::string)> handler) override { linkHandler = handler; }
    // Without a handler the link is refused and dropped, not kept for one registered later. An
    // accepted link goes to whichever handler is set at the next Poll.
    bool DeliverLink(std::string_view link) override {
        if (!linkHandler) return false;
        std::string copy(link);
        Later([this, copy] { linkHandler(copy); });
        return true;
    }
    void Poll() override {
        std::deque<std::function<void()>> now;
        // The queue is swapped out before the completions run, because a completion may make a new
        // request and so add to `ready_` while the loop is going. Such a request is answered on
        // the next Poll: a read started from a sign-in answer needs two.
        now.swap(ready_);
        for (auto& f : now) f();
    }

    // Names keep the order in which they were logged, repeats included, so a test can compare the
    // whole sequence.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }

private:
    // Completions still queued when the fake is destroyed are dropped without being called.
    void Later(std::function<void()> f) { ready_.push_back(std::move(f)); }
    std::deque<std::function<void()>> ready_;
};

}  // namespace testsupport
