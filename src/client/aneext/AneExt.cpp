#include "client/aneext/AneExt.h"

#include "platform/nativeext/UpdateService.h"

namespace quorvel::aneext {

void AneExt::checkUpdate(std::function<void(bool, bool, bool)> done) {
  platform::nativeext::UpdateService::checkUpdate(std::move(done));
}

}  // namespace quorvel::aneext
