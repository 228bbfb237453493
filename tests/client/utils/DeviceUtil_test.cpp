/*
 * Accepts an empty string from either address query, so a machine that has no address to give
 * still passes, and otherwise checks only the text's shape.
 */
#include <gtest/gtest.h>

#include <regex>

#include "client/utils/DeviceUtil.h"

using quorvel::utils::DeviceUtil;

TEST(DeviceUtil, AddressesAreWellFormedOrEmpty) {
  std::string mac = DeviceUtil::macAddress();
  EXPECT_TRUE(mac.empty() || std::regex_match(mac, std::regex("([0-9a-f]{2}:)+[0-9a-f]{2}")))
      << mac;
  EXPECT_NE(mac, "00:00:00:00:00:00");  // loopback is never the answer
  std::string ip = DeviceUtil::ipAddress();
  EXPECT_TRUE(ip.empty() || ip.find_first_of(".:") != std::string::npos) << ip;
}
