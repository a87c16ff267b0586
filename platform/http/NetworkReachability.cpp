#include "platform/http/NetworkReachability.h"

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"

namespace platform::http {

namespace {

// Route tables of a desktop are a few lines; a router's can be long.
constexpr std::uintmax_t kMaxRouteTableBytes = 4 * engine::Files::kMiB;

// /proc/net/route: a header line, then "Iface Destination Gateway ..." with the
// destination in hex; 00000000 is the default route.
bool HasIpv4Default(const std::filesystem::path& file) {
    auto text = engine::Files::ReadText(file, kMaxRouteTableBytes);
    if (!text) return false;
    std::istringstream lines(*text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        if (fields >> iface >> destination && destination == "00000000" && iface != "lo") return true;
    }
    return false;
}

// /proc/net/ipv6_route: "DEST DEST_LEN SRC SRC_LEN NEXT_HOP METRIC REF USE FLAGS IFACE";
// the default route has an all-zero destination of length 00.
bool HasIpv6Default(const std::filesystem::path& file) {
    auto text = engine::Files::ReadText(file, kMaxRouteTableBytes);
    if (!text) return false;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
        if (fields.size() >= 10 && fields[0] == std::string(32, '0') && fields[1] == "00" && fields[9] != "lo")
            return true;
    }
    return false;
}

}  // namespace

bool HasDefaultRoute(const std::filesystem::path& ipv4Routes, const std::filesystem::path& ipv6Routes) {
    return HasIpv4Default(ipv4Routes) || HasIpv6Default(ipv6Routes);
}

bool NetworkReachable() { return HasDefaultRoute("/proc/net/route", "/proc/net/ipv6_route"); }

}  // namespace platform::http
