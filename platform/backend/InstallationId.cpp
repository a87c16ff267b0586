/*
 * Reads the stored id once, at construction, and makes a new one only when Create is called. A
 * missing, unreadable or malformed file leaves id_ empty, which callers see through Id().
 */
#include "platform/backend/InstallationId.h"

#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/backend/Uuid.h"

namespace platform::backend {

namespace {
constexpr std::uintmax_t kMaxIdFileBytes = 256;

// Create ends the file with a newline, while IsUuid wants exactly 36 characters, so the 37 bytes
// must be trimmed before the check.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}
}  // namespace

InstallationId::InstallationId(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / kFileName) {
    std::error_code ec;
    // With the error code exists() does not throw; an error counts as no file.
    if (!std::filesystem::exists(file_, ec)) return;
    std::string why;
    auto text = engine::Files::ReadText(file_, kMaxIdFileBytes, &why);
    if (!text) {
        engine::Log::Warning("Backend: the installation id could not be read ({}); a new one will be made", why);
        return;
    }
    std::string id = Trimmed(std::move(*text));
    if (!IsUuid(id)) {
        engine::Log::Warning("Backend: {} holds no installation id; a new one will be made", file_.string());
        return;
    }
    id_ = std::move(id);
}

bool InstallationId::Create(std::string* whyNot) {
    auto id = RandomUuid();
    if (!id) {
        if (whyNot) *whyNot = "the system gave no random bytes";
        return false;
    }
    // The file is written before id_ is set, so a failed write leaves the old state and no id that
    // a restart would lose.
    if (!engine::Files::WriteAtomically(file_, *id + "\n")) {
        if (whyNot) *whyNot = "could not write " + file_.string();
        return false;
    }
    id_ = std::move(id);
    return true;
}

}  // namespace platform::backend
