// NetworkReachability: whether this machine could reach the internet at all,
// told cheaply from the kernel's routing tables (a default route for IPv4 or
// IPv6). It says nothing about whether a given server answers; it only keeps
// the game from offering things that need the network when there is none.
#pragma once

#include <filesystem>

namespace platform::http {

// True when /proc/net/route or /proc/net/ipv6_route holds a default route.
bool NetworkReachable();
// The same test over route tables at other paths (tests).
bool HasDefaultRoute(const std::filesystem::path& ipv4Routes, const std::filesystem::path& ipv6Routes);

}  // namespace platform::http
