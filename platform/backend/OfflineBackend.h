// OfflineBackend: the backend of a game that talks to no server, and the base of
// the HTTP one. The anonymous user is the installation id; there is no document
// store (reads fail cleanly); events go to the log only. Completions run in Poll.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/backend/Backend.h"
#include "platform/backend/BackendSettings.h"
#include "platform/backend/InstallationId.h"

namespace platform::backend {

class OfflineBackend : public Backend {
public:
    explicit OfflineBackend(BackendSettings settings);

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    std::optional<User> CurrentUser() const override;
    void SignInAnonymously(std::function<void(SignInResult)> done) override;
    bool HasDatabaseRoot() const override { return false; }
    void ReadDocument(std::string path, std::function<void(DocumentResult)> done) override;
    void SetUserId(std::string id) override { userId_ = std::move(id); }
    void SetUserProperty(std::string name, std::string value) override;
    void LogEvent(std::string name, std::vector<Parameter> parameters) override;
    void EnableCrashReports() override;
    void OnDynamicLink(std::function<void(std::string)> handler) override;
    bool DeliverLink(std::string_view link) override;
    void Poll() override;

protected:
    // Runs `completion` in the next Poll, as the SDK's completions would.
    void Later(std::function<void()> completion) { ready_.push_back(std::move(completion)); }

    const BackendSettings& Settings() const { return settings_; }
    const std::string& UserId() const { return userId_; }
    const std::vector<std::pair<std::string, std::string>>& UserProperties() const { return userProperties_; }
    const std::optional<std::string>& InstallId() const { return installation_.Id(); }

private:
    void DeliverWaitingLinks();

    BackendSettings settings_;
    InstallationId installation_;
    std::string userId_;
    std::vector<std::pair<std::string, std::string>> userProperties_;
    std::deque<std::function<void()>> ready_;
    std::function<void(std::string)> linkHandler_;
    std::deque<std::string> waitingLinks_;
};

}  // namespace platform::backend
