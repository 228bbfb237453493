// The building controller's upgrades and build queues: the checks and boxes
// of an upgrade, opening a queue, finishing one early and its price.
#include <memory>

#include "client/Constants.h"
#include "client/EventReport.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/controller/building/BuildingCatalog.h"
#include "client/model/BuildingModel.h"
#include "client/model/BuildingQueueModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/DataTable.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::BuildingModel;
using utils::StringFomart;
using utils::Value;

namespace {
// The row is keyed by the queue's own index, counting from 1. The result may be null, so callers
// test it before reading a price.
const Value* queueRecord(const utils::DataTable& tables, int index) {
  return tables.getRecord("buildQueue", Value(index));
}

// A queue request shows in the queues' push: the entry of that queue (or,
// with index 0, any entry) for which changed(entry position) holds.
template <typename Fn>
CostlyRequest::Answer queueEntry(int index, Fn changed) {
  // The push holds parallel lists: position i in each describes the same queue, and indies gives
  // that queue's number. The predicate therefore gets the position, not the queue number.
  return CostlyRequest::when<::xp::data::BuildQueue>(
      [index, changed](const ::xp::data::BuildQueue& m) {
        for (int i = 0; i < m.indies_size(); ++i)
          if ((index == 0 || m.indies(i) == index) && changed(m, i)) return true;
        return false;
      });
}

// The queue opened.
CostlyRequest::Answer queueActivated(int index) {
  // The lists can differ in length, so the position is checked against actives before it is read.
  // An entry with no value there doesn't count as opened.
  return queueEntry(index, [](const ::xp::data::BuildQueue& m, int i) {
    return i < m.actives_size() && m.actives(i) != 0;
  });
}
}  // namespace

// One clock reading serves the whole scan, so all queues are judged at the same moment.
bool BuildingController::hasIdleBuildingQueue() const {
  const int64_t t = now();
  for (int i = 1; i <= BuildingModel::QueueCount; ++i)
    if (building().getBuildingQueueModel(i)->isFree(t)) return true;
  return false;
}

// The scan stops before BuildingQueueTempId, so the temporary queue is never offered for gold.
// With queue 1 open and 2 and 3 closed it returns 2.
int BuildingController::getInaciteveBuildingQueueId() const {
  for (int i = 1; i < Constants::BuildingQueueTempId; ++i)
    if (!building().getBuildingQueueModel(i)->active()) return i;
  return 0;
}

bool BuildingController::isSpeedUpBuildingQueueFree() const {
  return lord().get(model::JunZhuModel::SpeedBuildTimes) < Constants::FreeSpeedUpBuildingQueueTimes;
}

// An index without a queue model or table row costs 0. Otherwise the price follows from the end
// time and the clock, so it has to be asked for again whenever it is shown.
int64_t BuildingController::queueSpeedUpCost(int index) const {
  auto queue = building().getBuildingQueueModel(index);
  const Value* record = queueRecord(ctx().tables(), index);
  if (!queue || !record) return 0;
  return building::speedUpCost(queue->finishTime(), now(), record->get("speedUpCost").asNumber());
}

// The checks run in a fixed order: valid id and level, required building, free queue, then iron.
// The first that fails ends the call, so the player sees one box at a time.
void BuildingController::upgradeBuilding(int id) {
  if (!BuildingModel::isBuildingId(id) || isMaxLevelBuilding(id)) return;
  const int level = building().getBuildingLv(id);
  const Value* next = levelRecord(id, level + 1);
  if (!next) return;
  const int preBuild = static_cast<int>(next->get("preBuild").asInt());
  const int64_t preBuildLv = next->get("preBuildLv").asInt();
  // A required level of 5 stops the upgrade while that building is at 4 and lets it through at 5.
  // A preBuild of 0 means no requirement.
  if (preBuild > 0 && building().getBuildingLv(preBuild) < preBuildLv) {
    messageBox(StringFomart::formatString(text("BuildingPreBuildTip_Upgrade"), getBuildingName(id),
                                          getBuildingName(preBuild), preBuildLv));
    return;
  }
  if (!hasIdleBuildingQueue()) {
    const int closed = getInaciteveBuildingQueueId();
    if (!closed) {
      messageBox(text("BuildingQueue_Busy"));
      return;
    }
    const Value* record = queueRecord(ctx().tables(), closed);
    const int64_t cost = record ? record->get("activeCost").asInt() : 0;
    const auto gold = static_cast<int64_t>(lord().gold());
    messageBox(
        StringFomart::formatString(text("BuildingQueue_BusyAndBuy"), cost, gold),
        [this, closed, cost, gold] {
          // The box opens even when gold is short; the shortage is reported only on OK, against
          // the amounts the box showed. Buying the queue doesn't resume the upgrade, which the
          // player must ask for again.
          if (cost > gold) {
            ctx().controllers().messageController()->showMsgNotEnoughGold(static_cast<int>(cost));
            return;
          }
          ::xp::req::ActiveBuildQueue request;
          request.set_index(closed);
          mActivate.send(request, queueActivated(closed));
        });
    return;
  }
  const int64_t cost = next->get("levelUpCost").asInt();
  messageBox(
      StringFomart::formatString(text("Building_UpgradeTip"), getBuildingName(id), cost,
                                 static_cast<int64_t>(lord().iron())),
      [this, id, level, cost] {
        // Iron is read again on OK, because it may have changed since the box opened. The cost
        // stays the one shown.
        if (lord().iron() < static_cast<double>(cost)) {
          ctx().controllers().messageController()->showMsgNotEnoughIron(static_cast<int>(cost));
          return;
        }
        // Every building screen closes first; the request goes once the
        // last of them has closed.
        auto left = std::make_shared<int>(0);
        auto sendWhenLast = scope().guard([this, id, level, left] {
          if (--*left == 0) sendLevelUp(id, level);
        });
        auto* display = platform::display::DisplayFramework::current();
        for (int b = 1; b <= BuildingModel::BuildingCount; ++b) {
          if (!isScreenOfOpen(b)) continue;
          ++*left;
          auto close = [this, b, sendWhenLast] { closeScreenOf(b, sendWhenLast); };
          // The delay lets the loop count every open screen before the first close begins. With
          // two open, the count goes 2, 1, 0 and only the last close sends the request.
          if (display)
            scope() += display->scheduler().delayCall(0.05, scope().guard(close));
          else
            close();
        }
        if (*left == 0) sendLevelUp(id, level);
      });
}

void BuildingController::sendLevelUp(int id, int oldLevel) {
  ::xp::req::BuildingLevelUp request;
  request.set_id(id);
  // Index 0 accepts any queue, since the request names only the building and not the queue that
  // will take it.
  if (oldLevel == 0) {
    // A new building shows as a queue taking it up.
    if (!mCreate.send(request, queueEntry(0, [id](const ::xp::data::BuildQueue& m, int i) {
                        return i < m.buildids_size() && m.buildids(i) == id;
                      })))
      return;
  } else if (!send(request)) {
    return;
  }
  // Recorded only after a successful send, so a failed one leaves the earlier pending request as
  // it was.
  mState->reqBuilding = id;
  mState->reqOldLevel = oldLevel;
  EventReport::instance().event("EVENT_BUILDING");
}

// Queues below BuildingQueueTempId are bought with gold, the temporary one is opened by items, and
// any other index is ignored.
void BuildingController::activeBuildQueue(int index) {
  if (index >= 1 && index < Constants::BuildingQueueTempId) {
    if (building().getBuildingQueueModel(index)->active()) return;
    const Value* record = queueRecord(ctx().tables(), index);
    const int64_t cost = record ? record->get("activeCost").asInt() : 0;
    const auto gold = static_cast<int64_t>(lord().gold());
    // Here the gold is checked before the box, unlike the offer made during an upgrade.
    if (cost > gold) {
      ctx().controllers().messageController()->showMsgNotEnoughGold(static_cast<int>(cost));
      return;
    }
    messageBox(StringFomart::formatString(text("ActiveBuildQueueTip"), cost, gold), [this, index] {
      ::xp::req::ActiveBuildQueue request;
      request.set_index(index);
      mActivate.send(request, queueActivated(index));
    });
    return;
  }
  if (index != Constants::BuildingQueueTempId) return;
  const Value* record = queueRecord(ctx().tables(), index);
  // Without a row the list is empty. The const reference keeps the temporary list alive until the
  // function ends.
  const auto& items = record ? record->get("activeItems").asList() : Value::List{};
  auto nameOf = [this](size_t i, const Value::List& list) -> std::string {
    // With only two items listed, the third name is empty, so the text still gets its three
    // arguments.
    if (i >= list.size()) return {};
    const Value* item = ctx().tables().getRecord("item", list[i]);
    return item ? item->get("name").asText() : std::string();
  };
  // The bag belongs to the items' feature; until it comes no item is found,
  // and the box names the first three that would open the queue.
  messageBox(StringFomart::formatString(text("ActiveTempBuildQueueTip2"), nameOf(0, items),
                                        nameOf(1, items), nameOf(2, items)),
             nullptr, nullptr, Constants::MsgBox_Yes);
}

void BuildingController::speedUpBuildQueue(int index, bool showMsgBox) {
  auto queue = building().getBuildingQueueModel(index);
  if (!queue || queue->finishTime() <= now()) return;
  // The old end time is captured now, so an answer can be told from a push that repeats it: with
  // an end of 1000, a push of 1000 is ignored and 700 counts.
  auto sendIt = [this, index, before = queue->finishTime()] {
    ::xp::req::SpeedUpBuildQueue request;
    request.set_index(index);
    // The speed-up shows as that queue's end moving.
    const auto answer = queueEntry(index, [before](const ::xp::data::BuildQueue& m, int i) {
      return i < m.finishtime_size() && m.finishtime(i) != before;
    });
    if (mSpeedUp.send(request, answer)) EventReport::instance().event("EVENT_BUILDING_SPEED");
  };
  // A free speed-up skips both the gold check and the box, whatever showMsgBox says.
  if (isSpeedUpBuildingQueueFree()) {
    sendIt();
    return;
  }
  const int64_t cost = queueSpeedUpCost(index);
  const auto gold = static_cast<int64_t>(lord().gold());
  if (cost > gold) {
    ctx().controllers().messageController()->showMsgNotEnoughGold(static_cast<int>(cost));
    return;
  }
  // Passing false drops only the confirmation; the gold check above has already been made.
  if (showMsgBox)
    messageBox(StringFomart::formatString(text("SpeedUpBuildQueueTip"), cost, gold), sendIt);
  else
    sendIt();
}

}  // namespace quorvel::controller
