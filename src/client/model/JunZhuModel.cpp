/*
 * Sets a lord's starting values and works out limits, prices, titles and portrait names from the
 * stored fields and two tables. Results are computed at each call, so they follow later changes of
 * the fields; the highest reputation level alone is kept once found. Table reads go through
 * initValue and repuRecord, which settle what a missing record means for the methods below.
 */
#include "client/model/JunZhuModel.h"

#include <algorithm>

#include "client/Constants.h"
#include "client/model/TableSource.h"
#include "platform/runtime/Trace.h"

namespace quorvel::model {

namespace {
// A missing record gives the shared empty value, so callers can read on without a null check.
const Model::Value& initValue(std::string_view column) {
  const Model::Value* record = TableSource::record("initValue", Model::Value(int64_t{0}));
  return record ? record->get(column) : Model::Value::empty();
}

// Null for a key without a record, which is what ends the loops that count up from 1.
const Model::Value* repuRecord(int key) {
  return TableSource::record("repuLevel", Model::Value(int64_t{key}));
}

// Another figure gives an empty string, which country turns into "ERROR" and the portrait names
// pass on.
std::string byFigure(int figure, const char* wei, const char* shu, const char* wu) {
  switch (figure) {
    case Constants::KINGDOM_WEI:
      return wei;
    case Constants::KINGDOM_SHU:
      return shu;
    case Constants::KINGDOM_WU:
      return wu;
    default:
      return {};
  }
}
}  // namespace

JunZhuModel::JunZhuModel(std::string name) : Model(std::move(name)) {}

// Fields not set here, such as the id and figure, are left to the emptied store.
// mMaxReputationLevel is kept, as it comes from the table and not from the lord.
void JunZhuModel::reset() {
  Model::reset();
  const std::string nullName = TableSource::text("NullName_Wu");
  setKingName("");
  setLevel(0);
  setExp(0);
  set(UnionName, nullName);
  set(State, nullName);
  set(Rank, 0);
  setActionPoint(0);
  setReputation(0);
  setPopulation(0);
  setMoney(0);
  setFood(0);
  setIron(0);
  setGold(0);
  set(AccGold, 0);
  setLevelUpExp(0);
  setFirstEnter(false);
  set(RecruitRefreshTimes, 0);
  set(DailyTask2Times, 0);
  set(AlternateNum, 0);
  set(RmbAddition, 0);
  set(MoneyRmbAdditionCD, 0);
  set(FoodRmbAdditionCD, 0);
  set(IronRmbAdditionCD, 0);
  set(SpeedBuildTimes, 0);
  set(SpeedSciTimes, 0);
  setDailyOneOff(0);
  setCreateTime(0);
}

int JunZhuModel::maxActionPoint() const {
  const int64_t base = initValue("actionPoint").asInt();
  const int64_t step = initValue("actPtIncLevel").asInt();
  // Also guards the division below. With a base of 100 and 5 more per 10 levels, level 10 gives
  // 100, level 11 gives 105 and level 25 gives 110.
  if (step <= 0) return static_cast<int>(base);
  // Truncated toward zero, as level 0 gives the base too.
  const int64_t steps = (static_cast<int64_t>(level()) - 1) / step;
  return static_cast<int>(base + steps * initValue("actPtIncNum").asInt());
}

int JunZhuModel::maxBuyActionPointTimes() const {
  return static_cast<int>(initValue("buyActionPointTimes").asInt());
}

std::optional<int> JunZhuModel::buyActionPointPrice() const {
  const auto& prices = initValue("actionPointPrice").asList();
  // Has to come before the index is worked out, as size() - 1 would wrap around for an empty list.
  if (prices.empty()) {
    platform::runtime::trace("[JunZhuModel] initValue has no actionPointPrice; no price");
    return std::nullopt;
  }
  // A negative count is raised to 0 before the cast, which would make it huge. For prices 10, 20,
  // 50 the first purchase costs 10, and the third and later ones 50.
  const size_t at =
      std::min(static_cast<size_t>(std::max(buyActionPointTimes(), 0)), prices.size() - 1);
  return static_cast<int>(prices[at].asInt());
}

int JunZhuModel::actionPointNum() const {
  return static_cast<int>(initValue("actionPointNum").asInt());
}

// Relies on values that rise with the key, as it stops at the first one above the reputation. For
// 100, 300, 600 a reputation of 50 gives 0, 350 gives 2, and 600 or more gives 3.
int JunZhuModel::reputationLevel() const {
  const int64_t reputation = this->reputation();
  int key = 1;
  for (const Value* record = repuRecord(key); record; record = repuRecord(++key))
    if (record->get("value").asInt() > reputation) return key - 1;
  return key - 1;
}

int JunZhuModel::getMaxReputationLevel() const {
  // 0 stands for not found yet, so the search is repeated while the table yields no level above 0.
  if (mMaxReputationLevel > 0) return mMaxReputationLevel;
  int key = 1;
  for (const Value* record = repuRecord(key); record; record = repuRecord(++key))
    mMaxReputationLevel =
        std::max(mMaxReputationLevel, static_cast<int>(record->get("level").asInt()));
  return mMaxReputationLevel;
}

int JunZhuModel::maxReputation() const {
  // Aims at the next level's threshold: with the values above and a highest level of 3, a
  // reputation of 350 gives 600, and at level 3 it stays 600.
  const int n = std::min(getMaxReputationLevel(), reputationLevel() + 1);
  if (n <= 0) return 0;
  const Value* record = repuRecord(n);
  return record ? static_cast<int>(record->get("value").asInt()) : 0;
}

std::string JunZhuModel::title() const { return getRepuTtitle(reputationLevel()); }

// A level past the table gives empty text, unlike 0 or less.
std::string JunZhuModel::getRepuTtitle(int lv) {
  if (lv <= 0) return "ERROR";
  const Value* record = repuRecord(lv);
  return record ? record->get("name").asText() : std::string();
}

std::string JunZhuModel::country() const {
  const std::string key = byFigure(figure(), "Wei", "Shu", "Wu");
  return key.empty() ? std::string("ERROR") : TableSource::text(key);
}

std::string JunZhuModel::kingIconName() const {
  return byFigure(figure(), "commonHead_010", "commonHead_001", "commonHead_019");
}

std::string JunZhuModel::kingSmallIconName() const {
  return byFigure(figure(), "uiHead_010", "uiHead_001", "uiHead_019");
}

bool JunZhuModel::hasGotActivationCodeGift() const {
  return (oneOff() & Constants::UserOneOff_GetActivationCodeGift) != 0;
}

// A set bit means joined, so a count word of 0, as after a reset, allows joining.
bool JunZhuModel::canJoinBossActivity() const {
  return (dailyOneOff() & Constants::UserDailyOneOff_JointBossAct) == 0;
}

// The comparison is strict: a limit of 3 would leave the uses at counts 0, 1 and 2 free.
bool JunZhuModel::isSpeedUpBuildingQueueFree() const {
  return speedBuildTimes() < Constants::FreeSpeedUpBuildingQueueTimes;
}

bool JunZhuModel::isSpeedUpScienceFree() const {
  return speedSciTimes() < Constants::FreeSpeedUpScienceTimes;
}

}  // namespace quorvel::model
