// DynamicLink: the check every incoming link passes before the game sees it, and
// the form in which outside text is written to the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::backend {

inline constexpr std::string_view kLinkScheme = "pellory-hair-salon://";
inline constexpr std::size_t kMaxLinkLength = 2048;

// Whether `link` is one of this game's links: the scheme exactly as above, at
// most kMaxLinkLength bytes, no control characters. Else false and the reason.
bool IsGameLink(std::string_view link, std::string* whyNot = nullptr);

// `text` fit for one log line: control characters and non-ASCII bytes as \xNN,
// cut after `maxLength` bytes with "...".
std::string PrintableForLog(std::string_view text, std::size_t maxLength = 200);

}  // namespace platform::backend
