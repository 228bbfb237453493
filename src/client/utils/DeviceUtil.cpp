/*
 * Reads the system's interface list and gives back a hardware or an IP address as text. The list
 * has an entry per address, so an interface can come up several times; interfaceOrder reduces it
 * to names in first-seen order, and both look-ups go by that order. Interfaces owns the list for
 * the length of a call, and when reading it fails both look-ups give an empty string.
 */
#include "client/utils/DeviceUtil.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace quorvel::utils {
namespace {

// Not to be copied: both copies would free the same list.
struct Interfaces {
  ifaddrs* list = nullptr;
  Interfaces() {
    if (getifaddrs(&list) != 0) list = nullptr;
  }
  ~Interfaces() {
    if (list) freeifaddrs(list);
  }
};

// Interface names in the order the system first lists them.
std::vector<std::string> interfaceOrder(ifaddrs* list) {
  std::vector<std::string> names;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    std::string n = a->ifa_name ? a->ifa_name : "";
    bool seen = false;
    for (auto& s : names) seen = seen || s == n;
    if (!seen) names.push_back(n);
  }
  return names;
}

std::string hardwareAddress(const sockaddr* sa) {
  // The cast holds only for an AF_PACKET address, which macAddress checks first.
  auto* ll = reinterpret_cast<const sockaddr_ll*>(sa);
  // Never past the address field, whatever length the link claims.
  const int length = std::min<int>(ll->sll_halen, sizeof ll->sll_addr);
  if (length == 0) return "";
  std::string out;
  char part[4];
  for (int i = 0; i < length; ++i) {
    std::snprintf(part, sizeof part, i ? ":%02x" : "%02x", ll->sll_addr[i]);
    out += part;
  }
  return out;
}

}  // namespace

std::string DeviceUtil::macAddress() {
  Interfaces ifs;
  for (const auto& name : interfaceOrder(ifs.list)) {
    for (ifaddrs* a = ifs.list; a; a = a->ifa_next) {
      if (name != a->ifa_name || !a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
      // Loopback has no hardware address worth naming.
      bool active =
          (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
      // An inactive interface is given up whole, and the next name is tried.
      if (!active) break;
      std::string hw = hardwareAddress(a->ifa_addr);
      if (!hw.empty()) return hw;
    }
  }
  return "";
}

std::string DeviceUtil::ipAddress() {
  Interfaces ifs;
  auto names = interfaceOrder(ifs.list);
  if (names.empty()) return "";
  for (ifaddrs* a = ifs.list; a; a = a->ifa_next) {
    if (names.front() != a->ifa_name || !a->ifa_addr) continue;
    // Sized for IPv6, the longer form, and zeroed so that a failed conversion returns an empty
    // string.
    char buf[INET6_ADDRSTRLEN] = {};
    if (a->ifa_addr->sa_family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, buf,
                sizeof buf);
      return buf;
    }
    if (a->ifa_addr->sa_family == AF_INET6) {
      inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr, buf,
                sizeof buf);
      return buf;
    }
  }
  return "";
}

}  // namespace quorvel::utils
