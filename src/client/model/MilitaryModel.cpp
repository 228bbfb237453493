/*
 * Keeps generals, armies and army units as named sub-models and derives lists and totals from
 * them. Adding, removing or changing a general runs through the three onSubModel hooks, which keep
 * three lists in step: all generals, the idle ones, and a padded list with placeholders after the
 * generals. Totals and searches are computed afresh from the sub-models at each call. Provisional
 * leader positions are written into the generals themselves, with the old values held in mMarks
 * until resetTempArmyUnitLeaders puts them back. Fight summaries come from the cache while a
 * request for a newer one goes out.
 */
#include "client/model/MilitaryModel.h"

#include <algorithm>
#include <utility>

#include "client/model/ArmyModel.h"
#include "client/model/ArmyUnitModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/PlayerFightInfoModel.h"
#include "client/utils/SaturateCast.h"

namespace quorvel::model {

namespace {
// Keeps the order and drops entries that are null or of another type.
template <typename T>
std::vector<std::shared_ptr<T>> groupAs(const Model::Items& items) {
  std::vector<std::shared_ptr<T>> out;
  out.reserve(items.size());
  for (const auto& item : items)
    if (auto typed = std::dynamic_pointer_cast<T>(item)) out.push_back(std::move(typed));
  return out;
}

bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

MilitaryModel::MilitaryModel(std::string name) : Model(std::move(name)) {}

void MilitaryModel::reset() {
  Model::reset();
  // The lists are emptied directly, which signals nothing; one updateAll per view follows once the
  // padding is back.
  mGenerals->clear();
  mIdle->clear();
  mPadded->clear();
  padList();
  mGeneralsView->updateAll();
  mIdleView->updateAll();
  mPaddedView->updateAll();
  mGridCopies.clear();
  mAlternateCopies.clear();
  mMarks.clear();
  // A summary asked for before the reset may be asked for again at once.
  mFightInfoAsked.clear();
}

void MilitaryModel::setLinks(std::shared_ptr<const MilitaryLinks> links) {
  mLinks = links ? std::move(links) : MilitaryLinks::none();
}

std::string MilitaryModel::getGeneralSubModelName(int64_t iid) {
  return SubModelType_General + std::to_string(iid);
}
std::string MilitaryModel::getGeneralCandidateSubModelName(int slot) {
  return SubModelType_GeneralCandidate + std::to_string(slot);
}
std::string MilitaryModel::getArmySubModelName(int armyType) {
  return SubModelType_Army + std::to_string(armyType);
}
std::string MilitaryModel::getArmyUnitSubModelName(int pos) {
  return std::string(SubModelType_ArmyUnit) + "_" + std::to_string(pos);
}
std::string MilitaryModel::getPlayerFightInfoSubModelName(int64_t userid) {
  return std::string(SubModelType_PlayerFightInfo) + "_" + std::to_string(userid);
}

bool MilitaryModel::isGeneralName(const std::string& name) {
  return startsWith(name, SubModelType_General);
}

// ---- generals ---------------------------------------------------------

int MilitaryModel::generalNumber() const { return static_cast<int>(mGenerals->size()); }

// Null both for an unknown iid and for a sub-model of another type.
std::shared_ptr<GeneralModel> MilitaryModel::getGeneralModel(int64_t iid) const {
  return std::dynamic_pointer_cast<GeneralModel>(getSubModel(getGeneralSubModelName(iid)));
}

std::shared_ptr<GeneralModel> MilitaryModel::getGeneralCandidate(int slot) const {
  return std::dynamic_pointer_cast<GeneralModel>(
      getSubModel(getGeneralCandidateSubModelName(slot)));
}

std::vector<std::shared_ptr<GeneralModel>> MilitaryModel::generals() const {
  return groupAs<GeneralModel>(getSubModels(SubModelType_General));
}

std::vector<std::shared_ptr<GeneralModel>> MilitaryModel::candidates() const {
  return groupAs<GeneralModel>(getSubModels(SubModelType_GeneralCandidate));
}

bool MilitaryModel::hasSpecialGeneral(int tid) const {
  // Held in a local so that begin and end come from the same vector; each generals() call builds a
  // new one.
  const auto all = generals();
  return std::any_of(all.begin(), all.end(), [tid](const auto& g) { return g->tid() == tid; });
}

bool MilitaryModel::hasTopCandidate() const {
  const auto all = candidates();
  return std::any_of(all.begin(), all.end(),
                     [](const auto& g) { return g->quality() > GeneralModel::Quality_Orange - 1; });
}

// Each call makes a separate object; the padded list holds these, mGenerals does not.
std::shared_ptr<GeneralModel> MilitaryModel::placeholder() const {
  return Model::create<GeneralModel>("Empty", mLinks);
}

void MilitaryModel::padList() {
  while (mPadded->size() < static_cast<size_t>(PaddedListLength)) mPadded->push_back(placeholder());
}

// Sorts the vector without going through the view, hence the updateAll. The static casts rely on
// mIdle holding GeneralModel objects, the type both onAddSubModel and onSubModelChanges check for
// before adding.
void MilitaryModel::sortIdle() {
  std::stable_sort(mIdle->begin(), mIdle->end(), [](const auto& a, const auto& b) {
    return std::static_pointer_cast<GeneralModel>(a)->iid() <
           std::static_pointer_cast<GeneralModel>(b)->iid();
  });
  mIdleView->updateAll();
}

void MilitaryModel::onAddSubModel(const std::shared_ptr<Model>& subModel) {
  auto general = std::dynamic_pointer_cast<GeneralModel>(subModel);
  if (!general || !isGeneralName(general->name())) return;
  // Goes first, since the padded slot below is worked out from mGenerals->size() with the new
  // general counted.
  mGeneralsView->addItem(general);
  if (general->isIdel()) mIdleView->addItem(general);
  // If the list was never padded, setItemAt would append instead of filling a slot.
  padList();
  // Generals fill the padded list from the front: the third one replaces the placeholder in slot
  // 2. Once there are more than PaddedListLength, no placeholder is left and the list grows.
  if (mGenerals->size() > static_cast<size_t>(PaddedListLength))
    mPaddedView->addItem(general);
  else
    mPaddedView->setItemAt(general, mGenerals->size() - 1);
}

void MilitaryModel::onRemoveSubModel(const std::shared_ptr<Model>& subModel) {
  if (!isGeneralName(subModel->name())) return;
  mGeneralsView->removeItem(subModel);
  mIdleView->removeItem(subModel);
  mPaddedView->removeItem(subModel);
  // Erasing the general moved the later entries up; a placeholder at the end restores the length
  // and keeps the generals in front. If there were more generals than PaddedListLength, the list
  // is still long enough.
  if (mPadded->size() < static_cast<size_t>(PaddedListLength)) mPaddedView->addItem(placeholder());
  // Otherwise a later general with this iid would be put back to the removed one's position.
  mMarks.erase(std::static_pointer_cast<GeneralModel>(subModel)->iid());
}

// Passes a general's change on to the lists that show it. The event's record carries the
// sub-model's name, the model itself and the changed fields as keys.
void MilitaryModel::onSubModelChanges(platform::display::Event& event) {
  const auto* data = event.dataAs<Value>();
  if (data && isGeneralName(data->get("name").asText())) {
    auto general = std::dynamic_pointer_cast<GeneralModel>(data->get("model").asModel());
    if (general) {
      const int at = mGeneralsView->getItemIndex(general);
      if (at >= 0) mGeneralsView->updateItemAt(static_cast<size_t>(at));
      const int padAt = mPaddedView->getItemIndex(general);
      if (padAt >= 0) mPaddedView->updateItemAt(static_cast<size_t>(padAt));
      // Idleness is looked at again only when the position or state changed; checking the present
      // listing avoids adding a general twice.
      if (data->has(GeneralModel::ArmyUnitPos.name) || data->has(GeneralModel::State.name)) {
        const bool listed = mIdleView->getItemIndex(general) >= 0;
        if (!general->isIdel() && listed) {
          mIdleView->removeItem(general);
        } else if (general->isIdel() && !listed) {
          // Pushed past the view, so that listeners get sortIdle's single updateAll instead of an
          // add at an index the sort may then change.
          mIdle->push_back(general);
          sortIdle();
        }
      }
      // A new general joins the idle list before its first values, iid
      // included, arrive: it takes its place by iid once they do.
      if (data->has(GeneralModel::Iid.name) && mIdleView->getItemIndex(general) >= 0) sortIdle();
    }
  }
  // Runs last, so that whatever the base does with the event finds the lists up to date.
  Model::onSubModelChanges(event);
}

// ---- armies -----------------------------------------------------------

std::shared_ptr<ArmyModel> MilitaryModel::getArmyModel(int armyType) const {
  return std::dynamic_pointer_cast<ArmyModel>(getSubModel(getArmySubModelName(armyType)));
}

// Counts available soldiers, where totalArmyNum sums total(); 0 for a type without a model.
int MilitaryModel::getArmyNum(int armyType) const {
  auto army = getArmyModel(armyType);
  return army ? army->available() : 0;
}

int64_t MilitaryModel::totalArmyNum() const {
  int64_t total = 0;
  // Relies on the army type constants being consecutive from Qiang to Gong.
  for (int type = ArmyModel::ArmyTypeQiang; type <= ArmyModel::ArmyTypeGong; ++type)
    if (auto army = getArmyModel(type)) total += army->total();
  return total;
}

// ---- army units -------------------------------------------------------

std::vector<std::shared_ptr<ArmyUnitModel>> MilitaryModel::armyUnits() const {
  return groupAs<ArmyUnitModel>(getSubModels(SubModelType_ArmyUnit));
}

std::shared_ptr<ArmyUnitModel> MilitaryModel::getArmyUnit(int pos) const {
  return std::dynamic_pointer_cast<ArmyUnitModel>(getSubModel(getArmyUnitSubModelName(pos)));
}

// Units at negative positions are alternates and do not count; a unit also needs soldiers and a
// general that can be found through this model.
bool MilitaryModel::hasAcitveArmyUnit() const {
  for (const auto& unit : armyUnits())
    if (unit->pos() >= 0 && unit->armyNum() > 0 && unit->generalModel(*this)) return true;
  return false;
}

bool MilitaryModel::isGeneralInArmyUnit(int64_t iid) const {
  for (const auto& unit : armyUnits()) {
    auto leader = unit->generalModel(*this);
    if (leader && leader->iid() == iid) return true;
  }
  return false;
}

std::shared_ptr<GeneralModel> MilitaryModel::armyUnitsLeader() const {
  std::shared_ptr<GeneralModel> leader;
  for (const auto& unit : armyUnits()) {
    auto general = unit->generalModel(*this);
    // A unit without a general or soldiers cannot supply the leader; if none qualifies the result
    // is null.
    if (!general || unit->armyNum() <= 0) continue;
    if (!leader || general->level() > leader->level() ||
        general->totalAttrPoints() > leader->totalAttrPoints())
      leader = general;
  }
  return leader;
}

int64_t MilitaryModel::totalArmyUnitsPower() const {
  int64_t total = 0;
  for (const auto& unit : armyUnits()) total += unit->power(*this);
  return total;
}

int64_t MilitaryModel::getArmyUnitArmyNum(int armyType) const {
  int64_t total = 0;
  for (const auto& unit : armyUnits())
    if (unit->armyType() == armyType) total += unit->armyNum();
  return total;
}

int64_t MilitaryModel::totalArmyUnitArmyNum() const {
  int64_t total = 0;
  for (const auto& unit : armyUnits()) total += unit->armyNum();
  return total;
}

// Compares sums, not single units: with 3 led units and a maximum of 500, the units must hold 1500
// in all. With no led unit and no soldiers the answer is true.
bool MilitaryModel::isAllArmyUnitsFull(int maxNumInArmyUnit) const {
  // 64 bits wide, so that the product below is not computed in int.
  int64_t manned = 0;
  for (const auto& unit : armyUnits())
    if (unit->general() > 0) ++manned;
  return totalArmyUnitArmyNum() == manned * maxNumInArmyUnit;
}

// ---- working copies ---------------------------------------------------

const std::vector<std::shared_ptr<ArmyUnitModel>>&
MilitaryModel::resetArmyUnitOperatingListCollection() {
  // Copies are made anew from the stored units at each call, so earlier copies leave the list
  // along with any edits to them. The returned reference is to the member, whose contents change
  // with the next call.
  mGridCopies.clear();
  for (const auto& unit : armyUnits()) {
    if (unit->pos() < 0) continue;
    auto copy = Model::create<ArmyUnitModel>();
    unit->clone(*copy);
    mGridCopies.push_back(std::move(copy));
  }
  return mGridCopies;
}

const std::vector<std::shared_ptr<ArmyUnitModel>>&
MilitaryModel::resetAlternatesOperatingListCollection() {
  mAlternateCopies.clear();
  for (const auto& unit : armyUnits()) {
    // Takes the units the grid copies leave out: negative positions only.
    if (unit->pos() >= 0) continue;
    auto copy = Model::create<ArmyUnitModel>();
    unit->clone(*copy);
    mAlternateCopies.push_back(std::move(copy));
  }
  return mAlternateCopies;
}

int MilitaryModel::activeCount(const std::vector<std::shared_ptr<ArmyUnitModel>>& copies) {
  return static_cast<int>(
      std::count_if(copies.begin(), copies.end(), [](const auto& c) { return c->general() > 0; }));
}

int64_t MilitaryModel::soldiers(const std::vector<std::shared_ptr<ArmyUnitModel>>& copies,
                                int armyType) {
  // An armyType of 0 counts all types together.
  int64_t total = 0;
  for (const auto& c : copies)
    if (armyType == 0 || c->armyType() == armyType) total += c->armyNum();
  return total;
}

// ---- provisional leaders ----------------------------------------------

void MilitaryModel::setTempArmyUnitLeaderPos(int64_t iid, int pos) {
  auto general = getGeneralModel(iid);
  if (!general) return;
  // Only the first move records a mark, so after moves to 2 and then 5 the reset still returns to
  // the position held before both.
  if (!mMarks.contains(iid)) mMarks[iid] = {general->armyUnitPos(), general->isInArmyUnit()};
  // Positions down to -MaxAlternatesCount count as being in a unit; anything lower takes the
  // general out. If the count were 5, -5 would set the flag and -6 clear it. The other state bits
  // stay as they are.
  const int state = pos < -MaxAlternatesCount ? general->state() & ~GeneralModel::State_InArmyUnit
                                              : general->state() | GeneralModel::State_InArmyUnit;
  Value::Record update;
  put(update, GeneralModel::State, state);
  put(update, GeneralModel::ArmyUnitPos, pos);
  general->setValues(std::move(update));
}

void MilitaryModel::resetTempArmyUnitLeaders() {
  // Restoring sets values on the generals, which may lead back into this model; looping over a
  // local map stays valid if mMarks changes meanwhile. A moved-from map has unspecified contents,
  // hence the clear.
  auto marks = std::move(mMarks);
  mMarks.clear();
  for (const auto& [iid, mark] : marks) {
    auto general = getGeneralModel(iid);
    if (!general) continue;
    // Restores the one flag and keeps whatever the other bits have become since the mark was made.
    const int others = general->state() & ~GeneralModel::State_InArmyUnit;
    Value::Record update;
    put(update, GeneralModel::State, others | (mark.inUnit ? GeneralModel::State_InArmyUnit : 0));
    put(update, GeneralModel::ArmyUnitPos, mark.pos);
    general->setValues(std::move(update));
  }
}

// ---- fight summaries --------------------------------------------------

std::shared_ptr<PlayerFightInfoModel> MilitaryModel::getPlayerFightInfoModel(int64_t userid) {
  if (userid < 0) return nullptr;
  // Looked up before any request, so the caller gets what was cached on entry, null or outdated
  // included.
  auto cached = std::dynamic_pointer_cast<PlayerFightInfoModel>(
      getSubModel(getPlayerFightInfoSubModelName(userid)));
  const int64_t now = mFightInfoSource.serverTime ? mFightInfoSource.serverTime() : 0;
  // A summary exactly FightInfoMaxAgeMs old still counts as fresh; a missing one is stale at any
  // time.
  const bool stale = !cached || utils::saturating_sub(now, cached->dataTime()) > FightInfoMaxAgeMs;
  if (stale && mFightInfoSource.request) {
    // Repeated calls for the same user send nothing more until the last request is older than
    // FightInfoMaxAgeMs.
    auto asked = mFightInfoAsked.find(userid);
    // An answer that never comes does not block the summary for ever.
    if (asked == mFightInfoAsked.end() ||
        utils::saturating_sub(now, asked->second) > FightInfoMaxAgeMs) {
      // Noted before the call, so a request that leads back here does not send another.
      mFightInfoAsked[userid] = now;
      mFightInfoSource.request(userid);
    }
  }
  return cached;
}

}  // namespace quorvel::model
