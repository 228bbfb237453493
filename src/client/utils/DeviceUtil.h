#pragma once
#include <string>

namespace quorvel::utils {

// The device's network identity, read through getifaddrs.
class DeviceUtil {
 public:
  // The hardware address ("aa:bb:cc:dd:ee:ff") of the first active interface
  // in the order the system lists them; "" when none is active or listed.
  static std::string macAddress();
  // The first address of the first listed interface, active or not; "" when
  // there is no interface or the first has no address.
  static std::string ipAddress();
};

}  // namespace quorvel::utils
