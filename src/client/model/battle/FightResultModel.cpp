/*
 * Loads one fight and answers for its sides, leaders, totals and outcome. fill copies the server
 * message into the key values, the two fighter lists with their slot maps, the rounds and the
 * award, and drops any script held. getScript builds the script from that state when none is held,
 * while setScript puts a ready-made one in its place. preloadResNames reads whichever script is
 * held and also writes the winner, and for a side without a leader its leader and totals, back
 * into the key values, so the getters may answer differently once it has run.
 */
#include "client/model/battle/FightResultModel.h"

#include "client/Constants.h"
#include "client/model/battle/BattleScriptBuilder.h"
#include "client/utils/DataTable.h"
#include "client/utils/StringFomart.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

namespace quorvel::model {

namespace {

using namespace Constants;

// The map holds bare pointers to fighters that the list owns, so the two are always emptied and
// refilled together; clearing the list alone could leave the map pointing at freed fighters.
template <typename Repeated>
void fillSide(const Repeated& list, const utils::DataTable* tables,
              FightResultModel::Fighters& side, std::map<int, FighterModel*>& bySlot) {
  side.clear();
  bySlot.clear();
  for (const auto& f : list) {
    auto fighter = Model::create<FighterModel>(tables);
    fighter->fill(f);
    // Stored before the move below, which empties the local pointer. When two fighters share an
    // index, the map keeps the later one, but both stay in the list and count in the totals.
    bySlot[fighter->index()] = fighter.get();
    side.push_back(std::move(fighter));
  }
}

FighterModel* find(const std::map<int, FighterModel*>& bySlot, int slot) {
  auto it = bySlot.find(slot);
  return it == bySlot.end() ? nullptr : it->second;
}

// A whole number of a ready-made script's record; 0 when absent or not one.
int64_t intOf(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return 0;
  const auto it = record.find(key);
  // A fraction also passes is_number and is cut toward zero, so 2.7 reads as 2.
  return it != record.end() && it->is_number() ? it->get<int64_t>() : 0;
}

std::string threeDigits(int64_t n) {
  return utils::StringFomart::intToString(static_cast<int32_t>(n), 3);
}

}  // namespace

FightResultModel::FightResultModel(const utils::DataTable* tables, int64_t lordId)
    : Model(""), mTables(tables), mLordId(lordId) {}

void FightResultModel::fill(const ::xp::data::FightResult& f) {
  Value::Record update;
  // Zero marks a total as not supplied, which makes troops and losses sum the lists. Without these
  // four lines, totals taken from an earlier ready-made script would survive the refill.
  put(update, P1ArmyNum, 0);
  put(update, P2ArmyNum, 0);
  put(update, P1LossArmy, 0);
  put(update, P2LossArmy, 0);
  put(update, Iid, f.iid());
  put(update, User1, f.user1());
  put(update, User2, f.user2());
  put(update, Winner, f.winner());
  put(update, P1Leader, f.p1leader());
  put(update, P1LeaderLv, f.p1leaderlv());
  put(update, P2Leader, f.p2leader());
  put(update, P2LeaderLv, f.p2leaderlv());
  put(update, SystemArmyUnits, f.systemarmyunits());
  setValues(std::move(update));
  fillSide(f.p1fighters(), mTables, mP1, mP1BySlot);
  fillSide(f.p2fighters(), mTables, mP2, mP2BySlot);
  mRounds.clear();
  mRounds.reserve(static_cast<size_t>(f.rounds_size()));
  for (const auto& r : f.rounds()) {
    auto round = Model::create<RoundModel>(mTables);
    round->fill(r);
    mRounds.push_back(std::move(round));
  }
  // A refill is a new fight: nothing of the last one's award or script stays.
  mAward.reset();
  mScript.reset();
  setAward(f.has_award() ? &f.award() : nullptr);
}

int FightResultModel::lordSide() const {
  // The zero check keeps an unset lord id from matching a user2 of 0 and landing on red. With lord
  // 7, users 3 and 7 give red, while users 7 and 7 give blue.
  return mLordId != 0 && user2() == mLordId && user1() != mLordId ? BattleSideRed : BattleSideBlue;
}

void FightResultModel::setAward(const ::xp::data::Award* a) {
  if (!a) return;
  auto award = Model::create<AwardModel>();
  Value::Record update;
  put(update, AwardModel::Iid, a->iid());
  put(update, AwardModel::Exp, a->exp());
  put(update, AwardModel::Money, a->money());
  put(update, AwardModel::Food, a->food());
  put(update, AwardModel::Iron, a->iron());
  put(update, AwardModel::Gold, a->gold());
  award->setValues(std::move(update));
  award->setItems({a->item().begin(), a->item().end()}, {a->itemnum().begin(), a->itemnum().end()});
  mAward = std::move(award);
}

FighterModel* FightResultModel::p1Fighter(int slot) const { return find(mP1BySlot, slot); }
FighterModel* FightResultModel::p2Fighter(int slot) const { return find(mP2BySlot, slot); }

// Two fighters of 300 and 450 give 750 when nothing is stored, and an empty side gives 0. The sum
// is 64-bit because each fighter's number is a plain int.
int64_t FightResultModel::troops(const Fighters& side, Key<int64_t> stored) const {
  if (get(stored) > 0) return get(stored);
  int64_t sum = 0;
  for (const auto& f : side) sum += f->armyNum();
  return sum;
}

// Adds up every action of the side over all rounds, anew on each call: losses of 120 and 30 in one
// round and 50 in the next give 200.
int64_t FightResultModel::losses(bool side1, Key<int64_t> stored) const {
  if (get(stored) > 0) return get(stored);
  int64_t sum = 0;
  for (const auto& r : mRounds)
    for (const auto& a : side1 ? r->p1ArmyActions() : r->p2ArmyActions()) sum += a->hurt();
  return sum;
}

int64_t FightResultModel::p1ArmyNum() const { return troops(mP1, P1ArmyNum); }
int64_t FightResultModel::p2ArmyNum() const { return troops(mP2, P2ArmyNum); }
int64_t FightResultModel::p1LossArmy() const { return losses(true, P1LossArmy); }
int64_t FightResultModel::p2LossArmy() const { return losses(false, P2LossArmy); }

// The leader is looked up by id in the tables and need not be among the side's fighters. Null
// tables and an unknown id both end in the same fallback text.
std::string FightResultModel::leaderName(int general) const {
  const utils::Value* cfg =
      mTables ? mTables->getRecord("general", utils::Value(general)) : nullptr;
  return cfg ? cfg->get("name").asText() : "ERROR";
}

int FightResultModel::leaderFigure(int general) const {
  const utils::Value* cfg =
      mTables ? mTables->getRecord("general", utils::Value(general)) : nullptr;
  return cfg ? static_cast<int>(cfg->get("figure").asInt()) : 0;
}

std::string FightResultModel::p1LeaderName() const { return leaderName(p1Leader()); }
std::string FightResultModel::p2LeaderName() const { return leaderName(p2Leader()); }
int FightResultModel::p1LeaderHeaderIcon() const { return leaderFigure(p1Leader()); }
int FightResultModel::p2LeaderHeaderIcon() const { return leaderFigure(p2Leader()); }

// The reference points into mScript, so it must not be kept across fill, setScript or clearScript.
const nlohmann::json& FightResultModel::getScript() {
  if (!mScript) {
    mScript = makeScript(*this);
    // Reached only after a build, so a script that came through setScript is not traced here.
    platform::runtime::trace("FightResultModel.makeScript: " + mScript->dump());
  }
  return *mScript;
}

// Only stores the script: the winner, leaders and totals keep their old values until
// preloadResNames reads it.
void FightResultModel::setScript(const std::string& json) { mScript = nlohmann::json::parse(json); }

std::vector<std::string> FightResultModel::preloadResNames() {
  const nlohmann::json& script = getScript();
  std::vector<std::string> names;
  for (const char* side : {"p1", "p2"}) {
    const auto it = script.find(side);
    // A script may lack a side or hold something other than a list there; that side then adds no
    // names.
    if (it == script.end() || !it->is_array()) continue;
    for (const auto& entry : *it) {
      const int64_t leader = intOf(entry, "leader");
      // FighterModel puts the same two prefixes before a general's figure, so the names agree when
      // the script's leader holds that figure.
      names.push_back("head_" + threeDigits(leader));
      names.push_back("commonHead_" + threeDigits(leader));
    }
  }
  const auto cmds = script.find("cmds");
  if (cmds != script.end() && cmds->is_array()) {
    for (const auto& cmd : *cmds) {
      const int64_t kind = intOf(cmd, "cmd");
      if (kind == BattleCmd_Skill) {
        // Both numbers come from the command itself, not from the tables, so this works with null
        // tables. An absent number reads 0 and still adds a name.
        names.push_back("skillName_" + threeDigits(intOf(cmd, "skillName")));
        names.push_back("skill" + threeDigits(intOf(cmd, "effect")));
      } else if (kind == BattleCmd_End) {
        // `win` says side 1 won, whichever side the lord was on.
        const auto win = cmd.find("win");
        // A missing or non-boolean value counts as a win for side 2, so an end command always
        // overwrites the winner held, and the last one decides.
        const bool side1Won = win != cmd.end() && win->is_boolean() && win->get<bool>();
        set(Winner, side1Won ? BattleSideBlue : BattleSideRed);
      }
    }
  }
  // A ready-made script played without a fight message brings its leaders.
  auto leaderFrom = [&](const char* key, Key<int> id, Key<int> level, Key<int64_t> loss,
                        Key<int64_t> total) {
    // A leader already known, from the fight message or an earlier call, keeps its values; each
    // side is checked separately. Otherwise fields the script's object lacks are written as 0, and
    // a total of 0 sends the getters back to summing.
    if (get(id) > 0) return;
    const auto it = script.find(key);
    if (it == script.end() || !it->is_object()) return;
    Value::Record update;
    put(update, id, intOf(*it, "id"));
    put(update, level, intOf(*it, "level"));
    put(update, loss, intOf(*it, "loss"));
    put(update, total, intOf(*it, "totalArmy"));
    setValues(std::move(update));
  };
  leaderFrom("p1Leader", P1Leader, P1LeaderLv, P1LossArmy, P1ArmyNum);
  leaderFrom("p2Leader", P2Leader, P2LeaderLv, P2LossArmy, P2ArmyNum);
  return names;
}

FightResultModel::Cell FightResultModel::p1GridIndexToPos(int slot) {
  if (slot < 0 || slot > 8) return {};
  // Slots 0-2 stand in row 2, next to the enemy, and later slots further back, in columns 1 to 3.
  // Slot 4 gives row 2 - 1 = 1 and column 1 + 1 = 2.
  return {2 - slot / 3, 1 + slot % 3};
}

FightResultModel::Cell FightResultModel::p2GridIndexToPos(int slot) {
  if (slot < 0 || slot > 8) return {};
  // Side 2 takes rows 3 to 5 with the columns reversed, so the sides never share a cell. Slot 0
  // gives (3, 3), slot 4 gives (4, 2) and slot 8 gives (5, 1).
  return {3 + slot / 3, 3 - slot % 3};
}

}  // namespace quorvel::model
