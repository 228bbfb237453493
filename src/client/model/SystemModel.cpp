#include "client/model/SystemModel.h"

#include "client/model/ServerModel.h"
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
  const Value& stored = getValue("serverTime");
  const int64_t now = deviceTime();
  if (stored.isNull()) return now;
  return stored.asInt() + (now - getValue("syncTime").asInt(now));
}

void SystemModel::setServerTime(int64_t ms) {
  setValue("serverTime", ms);
  setValue("syncTime", deviceTime());
}

}  // namespace quorvel::model
