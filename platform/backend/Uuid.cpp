/*
 * Makes random UUIDs from the kernel's random bytes and checks whether a text has the form of one.
 */
#include "platform/backend/Uuid.h"

#include <sys/random.h>

#include <array>
#include <cctype>
#include <cstdint>

namespace platform::backend {

std::optional<std::string> RandomUuid() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        // getrandom may give fewer bytes than asked, so the loop continues at `got`; an error or
        // zero ends it without an id.
        ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    // The masks keep the random low bits: 0xab becomes 0x4b here, and 0xff becomes 0xbf below.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // These byte indexes put dashes at text positions 8, 13, 18 and 23, where IsUuid expects
        // them.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

// Accepts hex digits in either case and does not check the version or variant.
bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace platform::backend
