#include "client/controller/MilitaryController.h"

#include <utility>

#include "client/Game.h"
#include "client/controller/military/Prices.h"
#include "client/model/ArmyModel.h"
#include "client/model/ArmyUnitModel.h"
#include "client/model/BarracksModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/PlayerFightInfoModel.h"
#include "client/model/SystemModel.h"
#include "client/objects/Effect.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::ArmyModel;
using model::ArmyUnitModel;
using model::BarracksModel;
using model::GeneralModel;
using model::MilitaryModel;
using platform::runtime::trace;
using utils::Value;

namespace {
constexpr const char* kTag = "[Military] ";

bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

MilitaryController::MilitaryController(std::string name) : Controller(std::move(name)) {}

MilitaryController::~MilitaryController() = default;

void MilitaryController::setCity(military::City city) {
  mCity = std::move(city);
  installLinks();
}

void MilitaryController::reset() {
  if (mCity.startOver) mCity.startOver();
  Controller::reset();
}

void MilitaryController::installLinks() {
  if (!hasContext() || !ctx().modelsPtr) return;
  auto links = std::make_shared<model::MilitaryLinks>();
  links->tables = ctx().tablesPtr;
  links->science = [this](int id) {
    return mCity.science ? mCity.science(id) : std::optional<model::MilitaryLinks::Science>();
  };
  mLinks = links;
  auto military = militaryModel();
  military->setLinks(links);
  military->setFightInfoSource({[this] { return serverTime(); },
                                [this](int64_t userid) {
                                  ::xp::req::GetPlayerFightInfo request;
                                  request.set_userid(userid);
                                  send(request);
                                }});
}

void MilitaryController::initEventWatcher() {
  if (!mCity.model && hasContext()) mCity = military::City::standIn(ctx());
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  installLinks();
  using namespace ::xp::data;
  watch<GeneralList>([this](const GeneralList& m) { updateGeneralList(m); });
  watch<General>(
      [this](const General& m) { updateGeneral(m, MilitaryModel::SubModelType_General); });
  watch<GeneralCandidateList>(
      [this](const GeneralCandidateList& m) { updateGeneralCandidateList(m); });
  watch<Army>([this](const Army& m) { updateArmy(m); });
  watch<ArmyList>([this](const ArmyList& m) {
    for (const auto& army : m.armys()) updateArmy(army);
  });
  watch<BarracksList>([this](const BarracksList& m) {
    for (const auto& b : m.barracks()) updateBarracks(b);
  });
  watch<Barracks>([this](const Barracks& m) { updateBarracks(m); });
  watch<ArmyUnit>([this](const ArmyUnit& m) { updateArmyUnit(m); });
  watch<ArmyUnitList>([this](const ArmyUnitList& m) {
    for (const auto& unit : m.armyunits()) updateArmyUnit(unit);
  });
  watch<PlayerFightInfo>([this](const PlayerFightInfo& m) { updatePlayerFightInfo(m); });
  if (!hasContext() || !ctx().modelsPtr) return;
  auto military = militaryModel();
  watchModel(military, model::Model::CHANGE,
             [this](platform::display::Event& e) { onModelChange(e); });
  if (auto building = mCity.model ? mCity.model() : nullptr)
    watchModel(building, model::Model::CHANGE,
               [this](platform::display::Event& e) { onModelChange(e); });
  watchModel(military, model::Model::REMOVED,
             [this](platform::display::Event& e) { onModelRemove(e); });
}

// ---- session pieces -------------------------------------------------------

std::shared_ptr<MilitaryModel> MilitaryController::militaryModel() const {
  return ctx().models().militaryModel();
}

std::shared_ptr<model::JunZhuModel> MilitaryController::lord() const {
  return ctx().models().junZhuModel();
}

int64_t MilitaryController::serverTime() const {
  return ctx().models().systemModel()->serverTime();
}

std::string MilitaryController::text(const char* key) const {
  if (!hasContext() || !ctx().textsPtr) return utils::TextTable::ERR_TEXT_KEY;
  return ctx().texts().getText(key);
}

// ---- intake ---------------------------------------------------------------

void MilitaryController::updateGeneral(const ::xp::data::General& g, const char* type) {
  auto military = militaryModel();
  const std::string name = type + std::to_string(g.iid());
  auto general = std::dynamic_pointer_cast<GeneralModel>(military->getSubModel(name));
  if (g.has_tid() && g.tid() == 0) {
    if (general && std::string(type) == MilitaryModel::SubModelType_General)
      military->removeSubModel(type, name);
    return;
  }
  Value::Record update;
  if (!general) {
    general = model::Model::create<GeneralModel>(name, military->links());
    military->addSubModel(type, general);
    model::Model::put(update, GeneralModel::Iid, int64_t{g.iid()});
    if (std::string(type) == MilitaryModel::SubModelType_General &&
        ctx().models().systemModel()->hasEnterGame())
      playNewHeroEffect();
  }
  auto copy = [&update](bool present, auto key, auto value) {
    if (present) model::Model::put(update, key, value);
  };
  copy(g.has_tid(), GeneralModel::Tid, g.tid());
  copy(g.has_level(), GeneralModel::Level, g.level());
  copy(g.has_exp(), GeneralModel::Exp, int64_t{g.exp()});
  copy(g.has_points(), GeneralModel::Points, g.points());
  copy(g.has_force(), GeneralModel::Force, g.force());
  copy(g.has_brains(), GeneralModel::Brains, g.brains());
  copy(g.has_command(), GeneralModel::Command, g.command());
  copy(g.has_forceadd(), GeneralModel::ForceAdd, g.forceadd());
  copy(g.has_brainsadd(), GeneralModel::BrainsAdd, g.brainsadd());
  copy(g.has_commandadd(), GeneralModel::CommandAdd, g.commandadd());
  copy(g.has_skill(), GeneralModel::Skill, int64_t{g.skill()});
  copy(g.has_levelupexp(), GeneralModel::LevelUpExp, int64_t{g.levelupexp()});
  copy(g.has_weapon(), GeneralModel::Weapon, int64_t{g.weapon()});
  copy(g.has_equip(), GeneralModel::Equip, int64_t{g.equip()});
  copy(g.has_ornament(), GeneralModel::Ornament, int64_t{g.ornament()});
  copy(g.has_state(), GeneralModel::State, g.state());
  copy(g.has_armyunitpos(), GeneralModel::ArmyUnitPos, g.armyunitpos());
  copy(g.has_stren(), GeneralModel::Stren, g.stren());
  general->setValues(std::move(update));
}

void MilitaryController::updateGeneralList(const ::xp::data::GeneralList& list) {
  for (const auto& g : list.generals()) updateGeneral(g, MilitaryModel::SubModelType_General);
}

void MilitaryController::updateGeneralCandidateList(const ::xp::data::GeneralCandidateList& list) {
  auto military = militaryModel();
  for (int slot = 1; slot <= list.candidates_size(); ++slot) {
    const int tid = list.candidates(slot - 1);
    auto candidate = military->getGeneralCandidate(slot);
    if (candidate && candidate->tid() == tid) continue;
    if (tid > 0) {
      const auto* record = military->links()->record("general", Value(tid));
      if (!record) {
        trace(std::string(kTag) + "candidate " + std::to_string(tid) +
              " has no general record; slot " + std::to_string(slot) + " kept");
        continue;
      }
      ::xp::data::General g;
      g.set_iid(slot);
      g.set_tid(tid);
      g.set_brains(model::recordInt(record, "brains"));
      g.set_force(model::recordInt(record, "force"));
      g.set_command(model::recordInt(record, "command"));
      updateGeneral(g, MilitaryModel::SubModelType_GeneralCandidate);
    } else if (candidate) {
      candidate->setTid(0);
    }
  }
}

void MilitaryController::updateArmy(const ::xp::data::Army& a) {
  auto military = militaryModel();
  const std::string name = MilitaryModel::getArmySubModelName(a.armytype());
  auto army = std::dynamic_pointer_cast<ArmyModel>(military->getSubModel(name));
  Value::Record update;
  if (!army) {
    army = model::Model::create<ArmyModel>(name, military->links());
    military->addSubModel(MilitaryModel::SubModelType_Army, army);
    model::Model::put(update, ArmyModel::ArmyType, a.armytype());
  }
  model::Model::put(update, ArmyModel::Available, a.available());
  model::Model::put(update, ArmyModel::Total, a.total());
  army->setValues(std::move(update));
}

void MilitaryController::updateBarracks(const ::xp::data::Barracks& b) {
  auto building = mCity.model ? mCity.model() : nullptr;
  if (!building) return;
  const std::string name = BarracksModel::getSubModelName(b.id());
  auto barracks = std::dynamic_pointer_cast<BarracksModel>(building->getSubModel(name));
  if (!barracks) {
    barracks = model::Model::create<BarracksModel>(name);
    building->addSubModel(BarracksModel::SubModelType_Barracks, barracks);
  }
  Value::Record update;
  model::Model::put(update, BarracksModel::Id, b.id());
  model::Model::put(update, BarracksModel::TrainType, b.traintype());
  model::Model::put(update, BarracksModel::TrainNum, b.trainnum());
  model::Model::put(update, BarracksModel::FinishTime, int64_t{b.finishtime()});
  barracks->setValues(std::move(update));
}

void MilitaryController::updateArmyUnit(const ::xp::data::ArmyUnit& u) {
  auto military = militaryModel();
  const std::string name = MilitaryModel::getArmyUnitSubModelName(u.pos());
  auto unit = std::dynamic_pointer_cast<ArmyUnitModel>(military->getSubModel(name));
  if (!unit) {
    unit = model::Model::create<ArmyUnitModel>(name);
    military->addSubModel(MilitaryModel::SubModelType_ArmyUnit, unit);
  }
  Value::Record update;
  model::Model::put(update, ArmyUnitModel::Pos, u.pos());
  model::Model::put(update, ArmyUnitModel::General, int64_t{u.general()});
  model::Model::put(update, ArmyUnitModel::ArmyType, u.armytype());
  model::Model::put(update, ArmyUnitModel::ArmyNum, u.armynum());
  unit->setValues(std::move(update));
}

void MilitaryController::updatePlayerFightInfo(const ::xp::data::PlayerFightInfo& info) {
  using model::PlayerFightInfoModel;
  auto military = militaryModel();
  const std::string name = MilitaryModel::getPlayerFightInfoSubModelName(info.userid());
  auto summary = std::dynamic_pointer_cast<PlayerFightInfoModel>(military->getSubModel(name));
  if (!summary) {
    summary = model::Model::create<PlayerFightInfoModel>(name);
    military->addSubModel(MilitaryModel::SubModelType_PlayerFightInfo, summary);
  }
  Value::List armyNum;
  for (int n : info.armynum()) armyNum.push_back(Value(n));
  Value::Record update;
  model::Model::put(update, PlayerFightInfoModel::Userid, int64_t{info.userid()});
  model::Model::put(update, PlayerFightInfoModel::Level, info.level());
  model::Model::put(update, PlayerFightInfoModel::UserName, info.name());
  model::Model::put(update, PlayerFightInfoModel::Leader, info.leader());
  model::Model::put(update, PlayerFightInfoModel::LeaderLevel, info.leaderlevel());
  model::Model::put(update, PlayerFightInfoModel::LeaderStren, int64_t{info.leaderstren()});
  update[PlayerFightInfoModel::ArmyNum] = Value(std::move(armyNum));
  model::Model::put(update, PlayerFightInfoModel::Power, int64_t{info.power()});
  model::Model::put(update, PlayerFightInfoModel::DataTime, serverTime());
  military->fightInfoArrived(info.userid());
  summary->setValues(std::move(update));
}

void MilitaryController::playNewHeroEffect() {
  auto* game = Game::instance();
  if (!game) return;
  auto effect = objects::Effect::create("newHero");
  effect->setPosition(386, 105);
  game->layerTop()->addChild(effect);
  effect->play();
}

// ---- routing --------------------------------------------------------------

void MilitaryController::onModelChange(platform::display::Event& event) {
  const auto* data = event.dataAs<Value>();
  if (!data) return;
  const std::string& name = data->get("name").asText();
  (void)startsWith(name, "");
}

void MilitaryController::onModelRemove(platform::display::Event& event) { (void)event; }

// ---- formation ------------------------------------------------------------

military::FormationLimits MilitaryController::formationLimits() const {
  auto king = lord();
  return {king->level() * 100, king->get(model::JunZhuModel::ArmyUnitNum),
          king->get(model::JunZhuModel::AlternateNum)};
}

int MilitaryController::autoAllocArmy() {
  ::xp::req::ResetArmyUnits request;
  const int result = military::autoAllocArmy(*militaryModel(), formationLimits().capacity, request);
  if (result == 0) send(request);
  return result;
}

MilitaryController::ArmyUnitFightInfo MilitaryController::getArmyUnitFightInfo(
    int armyUnit, const model::MilitaryLinks& links) {
  ArmyUnitFightInfo info;
  const auto* record = links.record("armyUnits", Value(armyUnit));
  if (!record) return info;
  const Value* leader = nullptr;
  int leaderLevel = 0, leaderSum = 0;
  int64_t power = 0, soldiers = 0;
  for (int slot = 1; slot <= 8; ++slot) {
    const std::string n = std::to_string(slot);
    const auto* general = links.record("general", Value(model::recordInt(record, "general" + n)));
    const auto* army = links.record("army", Value(model::recordInt(record, "army" + n)));
    if (!general || !army) continue;
    const int sum = model::recordInt(general, "command") + model::recordInt(general, "force") +
                    model::recordInt(general, "brains");
    const int level = model::recordInt(record, "general" + n + "Lv");
    const int num = model::recordInt(record, "army" + n + "Num");
    if (!leader || level > leaderLevel || sum > leaderSum) {
      leader = general;
      leaderLevel = level;
      leaderSum = sum;
    }
    const int64_t points = int64_t{sum} + model::recordInt(army, "attack") +
                           model::recordInt(army, "defence") + model::recordInt(army, "hp");
    power += points * num / 100;
    soldiers += num;
  }
  info.power = utils::saturate_cast<int>(power);
  info.armyNum = utils::saturate_cast<int>(soldiers);
  if (leader) {
    info.figure = model::recordInt(leader, "figure");
    info.name = leader->get("name").asText();
    info.level = leaderLevel;
  }
  return info;
}

// ---- barracks -------------------------------------------------------------

double MilitaryController::recruitSecondsPerSoldier(int barracksId) const {
  const int level = mCity.buildingLevel ? mCity.buildingLevel(barracksId) : 0;
  const auto* record = mLinks ? mLinks->record("barracks", Value(level)) : nullptr;
  if (!record) return 0.1;
  return military::recruitSecondsPerSoldier(model::recordNumber(record, "armyRecruitSpeedUp"));
}

void MilitaryController::recruitArmy(int barracksId, int armyType) {
  auto army = militaryModel()->getArmyModel(armyType);
  if (!army || !mBoxes.buy) return;
  const double seconds = recruitSecondsPerSoldier(barracksId);
  Value::Record price;
  price["food"] = Value(army->recruitCost());
  price["population"] = Value(1);
  mBoxes.buy(army->armyName(), army->icon(), static_cast<int64_t>(seconds * 1000), price,
             scope().guard([this, armyType, barracksId](int number) {
               if (number <= 0) return;
               ::xp::req::RecruitArmy request;
               request.set_armytype(armyType);
               request.set_number(number);
               request.set_barracksid(barracksId);
               mRecruitArmy.send(request);
             }));
}

int MilitaryController::recruitSpeedUpCost(int barracksId) const {
  auto building = mCity.model ? mCity.model() : nullptr;
  auto barracks = building ? std::dynamic_pointer_cast<BarracksModel>(
                                 building->getSubModel(BarracksModel::getSubModelName(barracksId)))
                           : nullptr;
  const int64_t now = serverTime();
  if (!barracks || barracks->finishTime() <= now) return 0;
  const auto* record = mLinks ? mLinks->record("barracks", Value(1)) : nullptr;
  return military::speedUpCostFloor(barracks->finishTime() - now,
                                    model::recordNumber(record, "speedUpCost"));
}

void MilitaryController::speedUpRecruit(int barracksId) {
  const int cost = recruitSpeedUpCost(barracksId);
  if (cost <= 0) return;
  auto barracks = std::static_pointer_cast<BarracksModel>(
      mCity.model()->getSubModel(BarracksModel::getSubModelName(barracksId)));
  const double gold = lord()->gold();
  if (cost > gold) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
    return;
  }
  auto inTraining = model::Model::create<ArmyModel>("", mLinks);
  inTraining->setArmyType(barracks->trainType());
  const std::string tip =
      utils::StringFomart::formatString(text("SpeedUpRecruitTip"), cost, barracks->trainNum(),
                                        inTraining->armyName(), static_cast<int64_t>(gold));
  if (!mBoxes.confirm) return;
  mBoxes.confirm(tip, scope().guard([this, barracksId] {
    ::xp::req::SpeedUpRecruit request;
    request.set_barracksid(barracksId);
    mSpeedUpRecruit.send(request);
  }));
}

// ---- deification ----------------------------------------------------------

std::map<int, int> MilitaryController::eligibleDuplicates(const GeneralModel& general) const {
  std::map<int, int> byLevel;
  const int base = general.isSuper() ? general.presuperTid() : general.tid();
  for (const auto& other : militaryModel()->generals()) {
    if (other->iid() == general.iid() || other->tid() != base) continue;
    if (other->wearsItems() || other->isInArmyUnit()) continue;
    ++byLevel[other->stren()];
  }
  return byLevel;
}

}  // namespace quorvel::controller
