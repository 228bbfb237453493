#include "client/model/SystemModel.h"

#include "client/model/ServerModel.h"
#include "client/utils/SaturateCast.h"
#include "platform/runtime/Runtime.h"

namespace quorvel::model {

SystemModel::SystemModel(std::string name) : Model(std::move(name)) {}

void SystemModel::reset() {
  // Not the base's reset: the entries and the current server stay.
  setServerTime(0);
  setHasEnterGame(false);
}

int64_t SystemModel::deviceTime() {
  return platform::runtime::Runtime::current().clock().epochMs();
}

int64_t SystemModel::serverTime() const {
  const int64_t now = deviceTime();
  if (!has(ServerTime)) return now;
  // A sample stored at device time 0 kept no sync time: it counts as now.
  return utils::saturating_add(get(ServerTime),
                               utils::saturating_sub(now, has(SyncTime) ? get(SyncTime) : now));
}

void SystemModel::setServerTime(int64_t ms) {
  set(ServerTime, ms);
  set(SyncTime, deviceTime());
}

}  // namespace quorvel::model
