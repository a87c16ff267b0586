// Uuid: random version 4 UUIDs from the operating system's random source.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::backend {

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case; nullopt when the system
// gives no random bytes.
std::optional<std::string> RandomUuid();
// Whether `text` is a UUID in that form (any version, lower or upper case).
bool IsUuid(std::string_view text);

}  // namespace platform::backend
