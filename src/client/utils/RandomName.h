#pragma once
// Random names for a new lord: a surname and a given name drawn from three
// fixed tables of name parts, each entry one or two characters (a few given
// names carry a trailing blank, kept as it is). Every entry is equally
// likely, so a surname that stands twice in its table comes up twice as
// often as the others.
#include <string>
#include <vector>

namespace quorvel::utils {

class RandomName {
 public:
  RandomName() = delete;

  static std::string randMaleName();
  static std::string randFemaleName();

  // The name drawn for two numbers in [0, 1): the surname at floor(n * r),
  // the given name at floor(m * r2); numbers outside [0, 1) are clamped.
  static std::string maleName(double r, double r2);
  static std::string femaleName(double r, double r2);

  static const std::vector<std::string>& surnames();
  static const std::vector<std::string>& maleNames();
  static const std::vector<std::string>& femaleNames();
};

}  // namespace quorvel::utils
