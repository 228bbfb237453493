/*
 * Keeps the arena record together with a ten-slot list that mirrors the top-ten sub-models, and
 * reads score and rank tiers from tables. The constructor leaves the list empty; reset() fills it
 * with placeholders, which real entries then replace. Entries reach their slot through
 * placeTop10(), called both when a sub-model is added and when one changes. The award functions
 * take a tier as returned by rankLevelOf(), not a raw rank, and give 0 or "ERROR" when a table
 * lacks the record.
 */
#include "client/model/ArenaModel.h"

#include <array>
#include <utility>

#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"

namespace quorvel::model {

namespace {
constexpr std::array<int, 10> ScoreLevels = {20, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 20000};
constexpr std::array<int, 10> RankLevels = {1, 2, 3, 4, 5, 10, 50, 150, 500, 100000};

bool startsWith(const std::string& name, std::string_view prefix) {
  return name.rfind(prefix, 0) == 0;
}

// Walks the levels: the field of each record found, stopping at the first
// missing record or the first value that reaches the wanted one.
template <size_t N>
int walkLevels(std::string_view table, const std::array<int, N>& keys, std::string_view field,
               int wanted) {
  // A score of 120 passes the levels 20, 50 and 100 and stops at 250, provided each record's score
  // equals its key. What comes back is the record's field, not the key.
  int result = 0;
  for (int key : keys) {
    const utils::Value* record = TableSource::record(table, utils::Value(key));
    if (!record) break;
    result = static_cast<int>(record->get(field).asInt());
    if (result >= wanted) break;
  }
  return result;
}
}  // namespace

ArenaModel::ArenaModel(std::string name)
    : Model(std::move(name)),
      mTop10Items(std::make_shared<ListCollection::Items>()),
      mTop10(std::make_shared<ListCollection>(mTop10Items)) {}

void ArenaModel::reset() {
  // The base reset comes first because it drops the stored values; run later, it would remove the
  // zeros set below.
  Model::reset();
  set(Score, 0);
  set(Rank, 0);
  set(Win, 0);
  set(Loss, 0);
  set(WinStreak, 0);
  set(WinStreakRecord, 0);
  set(Cd, 0);
  set(Times, 0);
  set(ScoreAward, 0);
  set(RankAward, 0);
  fillPlaceholders();
}

void ArenaModel::fillPlaceholders() {
  while (mTop10->length() > 0) mTop10->removeItemAt(mTop10->length() - 1);
  // Rank r lands at index r - 1, the same slot placeTop10() computes.
  for (int rank = 1; rank <= Top10Size; ++rank) {
    auto placeholder = Model::make<ArenaPlayerModel>(std::string{});
    Value::Record values;
    put(values, ArenaPlayerModel::UserName, std::string("----"));
    put(values, ArenaPlayerModel::Rank, rank);
    placeholder->setValues(std::move(values));
    mTop10->addItem(placeholder);
  }
}

std::string ArenaModel::getArenaTargetSubModelName(int index) {
  return std::string(SubModelType_ArenaTarget) + "_" + std::to_string(index);
}
std::string ArenaModel::getArenaTop10SubModelName(int rank) {
  return std::string(SubModelType_ArenaTop10) + "_" + std::to_string(rank);
}

std::shared_ptr<ArenaPlayerModel> ArenaModel::getArenaTarget(int index) const {
  return std::dynamic_pointer_cast<ArenaPlayerModel>(
      getSubModel(getArenaTargetSubModelName(index)));
}
std::shared_ptr<ArenaPlayerModel> ArenaModel::getArenaTop10(int rank) const {
  return std::dynamic_pointer_cast<ArenaPlayerModel>(getSubModel(getArenaTop10SubModelName(rank)));
}

int ArenaModel::currentMaxScore() const {
  return walkLevels("arenaScore", ScoreLevels, "score", score());
}

int ArenaModel::rankLevelOf(int rank) {
  // Rank 0 or less is looked up as 100000, which walks on towards the last tier; a plain 0 would
  // already be reached by the first one.
  return walkLevels("arenaRank", RankLevels, "rank", rank <= 0 ? UnrankedTier : rank);
}

int ArenaModel::currentRankLevel() const { return rankLevelOf(rank()); }

int ArenaModel::getRankAwardReputation(int rankLevel) {
  const utils::Value* record = TableSource::record("arenaRank", utils::Value(rankLevel));
  return record ? static_cast<int>(record->get("reputation").asInt()) : 0;
}

int ArenaModel::getRankAwardMoney(int rankLevel, int lordLevel) {
  const utils::Value* record = TableSource::record("arenaRank", utils::Value(rankLevel));
  if (!record || lordLevel < 0) return 0;
  const auto& money = record->get("money").asList();
  // The level is the index itself: a list of three entries serves levels 0 to 2, and level 3 gives
  // 0.
  if (static_cast<size_t>(lordLevel) >= money.size()) return 0;
  return static_cast<int>(money[static_cast<size_t>(lordLevel)].asInt());
}

std::string ArenaModel::getRankAwardGiftName(int rankLevel) {
  const utils::Value* record = TableSource::record("arenaRank", utils::Value(rankLevel));
  if (!record) return "ERROR";
  const utils::Value* item = TableSource::record("item", record->get("gift"));
  if (!item) return "ERROR";
  return item->get("name").asText();
}

void ArenaModel::placeTop10(const std::shared_ptr<Model>& entry) {
  auto player = std::dynamic_pointer_cast<ArenaPlayerModel>(entry);
  if (!player) return;
  const int rank = player->rank();
  // An entry whose rank is not yet set reads 0 and is left out here; a later change event brings
  // it back. Rank 3 goes to index 2.
  if (rank < 1 || rank > Top10Size) return;
  const auto slot = static_cast<size_t>(rank - 1);
  // An object already in its slot has only changed its values, so it is refreshed in place;
  // setItemAt() is for a different object.
  if (mTop10->getItemAt(slot) == entry) {
    mTop10->updateItemAt(slot);
    return;
  }
  mTop10->setItemAt(entry, slot);
}

void ArenaModel::onAddSubModel(const std::shared_ptr<Model>& subModel) {
  if (startsWith(subModel->name(), SubModelType_ArenaTop10)) placeTop10(subModel);
}

void ArenaModel::onSubModelChanges(platform::display::Event& event) {
  if (const auto* data = event.dataAs<Value>()) {
    const std::string& name = data->get("name").asText();
    if (startsWith(name, SubModelType_ArenaTop10)) placeTop10(data->get("model").asModel());
  }
  // The base handler runs for each event, also for opponents and for payloads that are not a
  // Value.
  Model::onSubModelChanges(event);
}

}  // namespace quorvel::model
