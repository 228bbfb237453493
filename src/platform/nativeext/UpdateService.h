#pragma once
// Stand-in for the maker's native update service. It never downloads or runs
// anything: by default it answers "no update" at once. Tests and local runs
// can make it report an update that was accepted, refused, or whose download
// failed, and a later report through the same completion.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::nativeext {

struct UpdateReport {
  bool needUpdate = false;
  bool accepted = false;
  bool downloadFailed = false;
  int64_t afterMs = 0;  // delay after the previous report (the first: after the call)
};

class UpdateService {
 public:
  using Completion = std::function<void(bool needUpdate, bool accepted, bool downloadFailed)>;

  // The reports the next checkUpdate gives, in order; empty means "no update" at once.
  static void script(std::vector<UpdateReport> reports);
  static void reset() { script({}); }
  static void checkUpdate(Completion completion);
};

}  // namespace platform::nativeext
