// InstallationId: the anonymous user of this installation, a UUID kept in the
// data folder. Absent until the first sign-in creates it; a damaged file counts
// as absent (logged) and is replaced by the next creation.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::backend {

class InstallationId {
public:
    static constexpr const char* kFileName = "installation_id";

    explicit InstallationId(std::filesystem::path dataFolder);

    const std::optional<std::string>& Id() const { return id_; }
    // Makes a new id and writes it atomically; false with the reason on failure.
    bool Create(std::string* whyNot);

private:
    std::filesystem::path file_;
    std::optional<std::string> id_;
};

}  // namespace platform::backend
