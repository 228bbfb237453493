#pragma once
#include <functional>

namespace quorvel::aneext {

// The wrapper of the maker's native extension.
class AneExt {
 public:
  // The completion may run more than once (a failed download is reported
  // after an accepted update).
  static void checkUpdate(std::function<void(bool needUpdate, bool accepted, bool failed)> done);
};

}  // namespace quorvel::aneext
