// 64-bit wire integers from and to plain numbers (see MessageContract.h).
#include <cmath>

#include "client/xp/MessageContract.h"

namespace quorvel::xp {

int64_t int64FromNumber(double number) {
  if (!std::isfinite(number)) return 0;
  constexpr double kTwo32 = 4294967296.0;
  // Integral first: both words of an integral double come out exact.
  double whole = std::floor(number);
  double high = std::floor(whole / kTwo32);
  double low = whole - high * kTwo32;  // in [0, 2^32)
  // The high word modulo 2^32, so that numbers beyond 64 bits wrap.
  double highMod = std::fmod(high, kTwo32);
  if (highMod < 0) highMod += kTwo32;
  uint64_t bits = (static_cast<uint64_t>(highMod) << 32) | static_cast<uint32_t>(low);
  return static_cast<int64_t>(bits);
}

double int64ToNumber(int64_t value) {
  auto high = static_cast<int32_t>(static_cast<uint64_t>(value) >> 32);
  auto low = static_cast<uint32_t>(static_cast<uint64_t>(value));
  return static_cast<double>(high) * 4294967296.0 + static_cast<double>(low);
}

}  // namespace quorvel::xp
