/*
 * Handles text from outside with two independent functions: one accepts or refuses a link, the
 * other escapes text for the log.
 */
#include "platform/backend/DynamicLink.h"

#include <spdlog/fmt/fmt.h>

namespace platform::backend {

bool IsGameLink(std::string_view link, std::string* whyNot) {
    auto refuse = [&](const char* reason) {
        if (whyNot) *whyNot = reason;
        return false;
    };
    if (link.size() > kMaxLinkLength) return refuse("the link is too long");
    if (!link.starts_with(kLinkScheme)) return refuse("the link is not a pellory-hair-salon:// link");
    // The cast matters where char is signed: a UTF-8 byte such as 0xc3 would be negative and count
    // as a control character.
    for (char ch : link)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return refuse("the link holds a control character");
    return true;
}

std::string PrintableForLog(std::string_view text, std::size_t maxLength) {
    std::string out;
    std::size_t shown = std::min(text.size(), maxLength);
    out.reserve(shown + 8);
    for (std::size_t i = 0; i < shown; ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, as \x5c, so a literal \x0a in the text can't pass for an
        // escaped newline.
        if (byte < 0x20 || byte >= 0x7f || byte == '\\')
            out += fmt::format("\\x{:02x}", byte);
        else
            out += static_cast<char>(byte);
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

}  // namespace platform::backend
