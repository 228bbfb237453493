/*
 * Plays a list of update reports through one completion, in order and with their delays.
 */
#include "platform/nativeext/UpdateService.h"

#include <memory>

#include "platform/runtime/Runtime.h"

namespace platform::nativeext {
namespace {
std::vector<UpdateReport>& scripted() {
  static std::vector<UpdateReport> reports;
  return reports;
}

// Gives the first report, then calls itself with the rest, so the delays add up: 0, 500 and 200
// arrive after 0, 500 and 700 ms.
void deliver(std::shared_ptr<UpdateService::Completion> done, std::vector<UpdateReport> rest) {
  if (rest.empty()) return;
  UpdateReport r = rest.front();
  rest.erase(rest.begin());
  auto fire = [done, r, rest] {
    (*done)(r.needUpdate, r.accepted, r.downloadFailed);
    deliver(done, rest);
  };
  if (r.afterMs <= 0)
    fire();
  else
    runtime::Runtime::current().timers().setTimeout(r.afterMs, fire).detach();
}
}  // namespace

void UpdateService::script(std::vector<UpdateReport> reports) { scripted() = std::move(reports); }

void UpdateService::checkUpdate(Completion completion) {
  auto done = std::make_shared<Completion>(std::move(completion));
  // A copy, so the script stays for later checks and a new script does not change one under way.
  std::vector<UpdateReport> reports = scripted();
  if (reports.empty()) reports.push_back({});
  deliver(done, std::move(reports));
}

}  // namespace platform::nativeext
