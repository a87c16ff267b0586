/*
 * Writes small IPv4 and IPv6 routing tables into a temporary folder and asks HasDefaultRoute
 * whether either one offers a way out. A table left empty in a case is not written, so the last
 * case runs against two paths with no file behind them. Since both paths are passed in, the result
 * does not depend on the network of the machine that runs the tests.
 */
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "platform/http/NetworkReachability.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
// The second column is the prefix length in hexadecimal: 40 means 64 bits, so this route covers
// just the local link and must not count as a default.
constexpr const char* kIpv6Local =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n";
// The kernel keeps an "unreachable" default on the loopback device.
constexpr const char* kIpv6Unreachable =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
constexpr const char* kIpv6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000003 00000000 00000003     eth0\n";

TEST(NetworkReachability, ADefaultRouteOnARealInterfaceCounts) {
    struct Case {
        const char* name;
        std::string ipv4;
        std::string ipv6;
        bool reachable;
    };
    const std::string header = kIpv4Header;
    const Case cases[] = {
        {"ipv4 default", header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n", kIpv6Local, true},
        {"only a local net", header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", kIpv6Local, false},
        {"ipv6 default", header, std::string(kIpv6Local) + kIpv6Default, true},
        {"unreachable on lo", header, kIpv6Unreachable, false},
        {"no tables", "", "", false},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps a table from the case before out of this one.
        testsupport::TempFolder folder;
        auto v4 = folder.Path() / "route", v6 = folder.Path() / "ipv6_route";
        if (!c.ipv4.empty()) {
            ASSERT_TRUE(engine::Files::WriteAtomically(v4, std::string_view(c.ipv4)));
        }
        if (!c.ipv6.empty()) {
            ASSERT_TRUE(engine::Files::WriteAtomically(v6, std::string_view(c.ipv6)));
        }
        EXPECT_EQ(platform::http::HasDefaultRoute(v4, v6), c.reachable) << c.name;
    }
}

}  // namespace
