/*
 * Writes the server's military messages into the models, redraws the open screens from those
 * models, and turns button presses into requests. The watchers set up by initEventWatcher call the
 * update methods; the models' change and removal events then come back to onModelChange and
 * onModelRemove, which redraw the screens on stage. A list sets a batch for its duration, so those
 * handlers note what happened and the redraw follows once at the end. A press goes the other way:
 * it checks the model, often asks through a box, and then sends. Many OK handlers check again,
 * since the model may have changed while the box was open. mState holds what the screens share,
 * such as the general and barracks shown and the icons kept loaded.
 */
#include "client/controller/MilitaryController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client/Constants.h"
#include "client/EventReport.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/military/GeneralIcons.h"
#include "client/controller/military/Prices.h"
#include "client/model/ArmyModel.h"
#include "client/model/ArmyUnitModel.h"
#include "client/model/BarracksModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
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
#include "client/view/ViewHost.h"
#include "client/view/military/BingYingView.h"
#include "client/view/military/BuZhenView.h"
#include "client/view/military/WuJiangFengShenView.h"
#include "client/view/military/WuJiangLieBiaoView.h"
#include "client/view/military/WuJiangView.h"
#include "client/view/military/WuJiangZhuanShengView.h"
#include "client/view/military/ZhaoXianFuShuoMingView.h"
#include "client/view/military/ZhaoXianFuView.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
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

// compare looks at no more characters than s has, so a name shorter than the prefix simply
// differs; position 0 is valid even for an empty string.
bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

MilitaryController::MilitaryController(std::string name) : Controller(std::move(name)) {}

MilitaryController::~MilitaryController() = default;

// A city set here with a model function is kept: initEventWatcher takes the context's own only
// while mCity.model is empty.
void MilitaryController::setCity(military::City city) {
  mCity = std::move(city);
  installLinks();
}

void MilitaryController::reset() {
  if (mCity.startOver) mCity.startOver();
  Controller::reset();
}

// Builds the lookups the military models use for tables, science levels and worn items, and shares
// them between the military model and mLinks. Without a context or models nothing is installed and
// mLinks stays as it was, so its users test it for null.
void MilitaryController::installLinks() {
  if (!hasContext() || !ctx().modelsPtr) return;
  auto links = std::make_shared<model::MilitaryLinks>();
  links->tables = ctx().tablesPtr;
  // mCity is read when the lookup is called, not when it is installed. A city without a science
  // function gives an empty optional.
  links->science = [this](int id) {
    return mCity.science ? mCity.science(id) : std::optional<model::MilitaryLinks::Science>();
  };
  // What a worn item adds: its equipment record's bonuses, else its template's.
  links->wornItem = [this](int64_t iid) -> std::optional<model::MilitaryLinks::ItemBonus> {
    // An item system that is missing, or an iid it does not know, gives no bonus at all, which the
    // caller can tell from a bonus of zeros.
    auto items = itemSystem();
    auto item = items ? items->getItemModel(iid) : nullptr;
    if (!item) return std::nullopt;
    return model::MilitaryLinks::ItemBonus{item->equipForce(), item->equipBrains(),
                                           item->equipCommand()};
  };
  // Kept for the throwaway models and table lookups in this controller, which then read the same
  // tables as the military model.
  mLinks = links;
  auto military = militaryModel();
  military->setLinks(links);
  // Gives the model a clock and a way to ask for another player's summary. The request goes out
  // here; its answer arrives as PlayerFightInfo and is written by updatePlayerFightInfo.
  military->setFightInfoSource({[this] { return serverTime(); },
                                [this](int64_t userid) {
                                  ::xp::req::GetPlayerFightInfo request;
                                  request.set_userid(userid);
                                  send(request);
                                }});
}

// The city and the boxes are settled first, then the links, and then the listeners are registered.
// Message listeners need no models, so they are set up even when the method stops at the test for
// modelsPtr.
void MilitaryController::initEventWatcher() {
  if (!mCity.model && hasContext()) mCity = military::City::of(ctx());
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  installLinks();
  using namespace ::xp::data;
  watch<GeneralList>([this](const GeneralList& m) { updateGeneralList(m); });
  // A general pushed alone is one the player owns. Candidates come in a list of their own and
  // reach updateGeneral with the other type.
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
    // The whole list goes into the model before the formation is redrawn,
    // once, however many of its units changed.
    bool changed = false;
    {
      // While this object lives, mUnitBatch points at changed, and onModelChange sets the flag
      // instead of redrawing. The block ends it before the flag is tested, so the redraw below is
      // an ordinary one.
      const UnitBatch batch(mUnitBatch, changed);
      for (const auto& unit : m.armyunits()) updateArmyUnit(unit);
    }
    if (changed) onArmyUnitsChanged();
  });
  watch<PlayerFightInfo>([this](const PlayerFightInfo& m) { updatePlayerFightInfo(m); });
  if (!hasContext() || !ctx().modelsPtr) return;
  auto military = militaryModel();
  watchModel(military, model::Model::CHANGE,
             [this](platform::display::Event& e) { onModelChange(e); });
  // Barracks are sub-models of the city's building model, not of the military model, so that model
  // is watched too, with the same handler.
  if (auto building = mCity.model ? mCity.model() : nullptr)
    watchModel(building, model::Model::CHANGE,
               [this](platform::display::Event& e) { onModelChange(e); });
  watchModel(military, model::Model::REMOVED,
             [this](platform::display::Event& e) { onModelRemove(e); });
  // A change of the lord touches only the title and the count of free refreshes on the recruiting
  // screen, which is why the smaller redraw is enough.
  watchModel(lord(), model::Model::CHANGE,
             [this](platform::display::Event&) { updateZhaoXianFuView2(); });
  if (auto items = itemSystem()) {
    watchModel(items, model::Model::CHANGE,
               [this](platform::display::Event& e) { onItemChange(e); });
    watchModel(items, model::Model::REMOVED,
               [this](platform::display::Event& e) { onItemChange(e); });
  }
}

// ---- session pieces -------------------------------------------------------

std::shared_ptr<MilitaryModel> MilitaryController::militaryModel() const {
  return ctx().models().militaryModel();
}

std::shared_ptr<model::JunZhuModel> MilitaryController::lord() const {
  return ctx().models().junZhuModel();
}

// Training end times are compared with this clock, both for the speed-up cost and for the time
// left on the barracks screen.
int64_t MilitaryController::serverTime() const {
  return ctx().models().systemModel()->serverTime();
}

// ---- intake ---------------------------------------------------------------

void MilitaryController::updateGeneral(const ::xp::data::General& g, const char* type) {
  auto military = militaryModel();
  // The type is part of the name because a candidate's iid is its slot number: the candidate in
  // slot 2 must not meet the owned general with iid 2.
  const std::string name = type + std::to_string(g.iid());
  auto general = std::dynamic_pointer_cast<GeneralModel>(military->getSubModel(name));
  // A template id that is present and 0 means the general is gone. The has_tid test matters
  // because an absent field reads as 0 too, and a partial update must not remove anyone. For a
  // candidate, or a general the model does not hold, such a message changes nothing.
  if (g.has_tid() && g.tid() == 0) {
    if (general && std::string(type) == MilitaryModel::SubModelType_General)
      military->removeSubModel(type, name);
    return;
  }
  // The rebirth ends when the general looked up takes its rebirth target's
  // template; no other general's update, nor a candidate's, closes the screen.
  if (general && g.has_tid() && std::string(type) == MilitaryModel::SubModelType_General &&
      g.iid() == mState->lookupIid && general->rebirthId() > 0 && g.tid() == general->rebirthId())
    if (auto* rebirth = inStage<view::military::WuJiangZhuanShengView>())
      rebirth->playEffectAndClose(scope().guard([this] { playRebornEffect(); }));
  // Collects the fields this message really carries. A push with just a new level leaves name,
  // equipment and attributes as they are, and all values reach the model in the single setValues
  // at the end.
  Value::Record update;
  if (!general) {
    // The new general joins the military model before it has any values. The iid is written at
    // this point alone, since it is part of the sub-model's name and does not change afterwards.
    general = model::Model::create<GeneralModel>(name, military->links());
    military->addSubModel(type, general);
    model::Model::put(update, GeneralModel::Iid, int64_t{g.iid()});
    // The effect is for generals won while playing: those that arrive before the game has been
    // entered, and candidates, are added without it.
    if (std::string(type) == MilitaryModel::SubModelType_General &&
        ctx().models().systemModel()->hasEnterGame()) {
      // The generals of one list would play it on top of each other.
      if (mGeneralBatch)
        mGeneralBatch->newHero = true;
      else
        playNewHeroEffect();
    }
  }
  // The value argument is read even for an absent field, which protobuf answers with its default;
  // the present flag keeps that default out of the record.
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

// ---- what answers each paid request ------------------------------------------

// A general's request shows as that general's push, alone or in the list.
CostlyRequest::Answer MilitaryController::generalAnswer(
    std::function<bool(const ::xp::data::General&)> answers) {
  return CostlyRequest::whenAloneOrIn<::xp::data::General, ::xp::data::GeneralList>(
      std::move(answers));
}

CostlyRequest::Answer MilitaryController::barracksAnswer(
    int barracksId, std::function<bool(const ::xp::data::Barracks&)> answers) {
  return CostlyRequest::whenAloneOrIn<::xp::data::Barracks, ::xp::data::BarracksList>(
      [barracksId, answers = std::move(answers)](const ::xp::data::Barracks& m) {
        // The id is tested first, so news of another barracks, alone or in the same list, does not
        // end the wait.
        return m.id() == barracksId && answers(m);
      });
}

// A refresh shows as the candidates drawn, or as the lord's count of
// refreshes rising.
CostlyRequest::Answer MilitaryController::candidatesAnswer() {
  // The counts are taken before the request goes out and kept by value. If the lord had used 2
  // free refreshes, a push with 3 is the answer, while one that repeats 2 is not.
  auto king = lord();
  const int free = king ? king->get(model::JunZhuModel::RecruitRefreshTimes) : 0;
  const int paid = king ? king->get(model::JunZhuModel::RecruitRefreshTimes2) : 0;
  // An empty candidate list does not count as an answer; the wait goes on.
  return CostlyRequest::when<::xp::data::GeneralCandidateList>(
             [](const ::xp::data::GeneralCandidateList& m) { return m.candidates_size() > 0; })
      .orWhen<::xp::data::User>([free, paid](const ::xp::data::User& u) {
        return (u.has_recruitrefreshtimes() && u.recruitrefreshtimes() > free) ||
               (u.has_recruitrefreshtimes2() && u.recruitrefreshtimes2() > paid);
      });
}

void MilitaryController::updateGeneralList(const ::xp::data::GeneralList& list) {
  // Each general's change would redraw the screens that show them all: the
  // list goes whole into the model and they are redrawn once after it.
  GeneralBatch batch;
  {
    // For the length of the block mGeneralBatch points at batch: updateGeneral notes a new hero
    // there, onModelChange a change and onModelRemove a removal. The redraws below come after the
    // block so that they are not taken for part of the list.
    const BatchSlot slot(mGeneralBatch, batch);
    for (const auto& g : list.generals()) updateGeneral(g, MilitaryModel::SubModelType_General);
  }
  if (batch.newHero) playNewHeroEffect();
  // Null stands for no particular general: the detail screen then redraws without comparing the
  // changed general with its own.
  if (batch.changed) redrawGeneralScreens(nullptr);
  if (batch.removed) afterGeneralRemoved();
}

// The change is used by the detail screen alone, to ignore other generals; the remaining screens
// depend on all of them and are redrawn each time.
void MilitaryController::redrawGeneralScreens(const Value* change) {
  updateWuJiangView(change);
  updateWuJiangLieBiaoView();
  updateWuJiangFengShenView();
  updateWuJiangQiangHuaView();
}

void MilitaryController::afterGeneralRemoved() {
  updateWuJiangLieBiaoView();
  // The selection is an index, and a removal shifts what it points at: with the third of four
  // generals selected, removing the first would leave the former fourth selected. Clearing it
  // prevents that.
  if (auto* list = inStage<view::military::WuJiangLieBiaoView>()) list->setSelectedIndex(-1);
}

void MilitaryController::updateGeneralCandidateList(const ::xp::data::GeneralCandidateList& list) {
  // The whole list is drawn once it is written, whichever slots changed: a
  // refresh that leaves slot 4 as it was ends its wait too.
  struct DrawAtEnd {
    MilitaryController* self;
    // A destructor runs on every way out of the method, so an empty list, or one whose slots were
    // all skipped, still reaches the redraw.
    ~DrawAtEnd() { self->onCandidatesWritten(); }
  } drawAtEnd{this};
  auto military = militaryModel();
  // Slots count from 1 and the message's list from 0: slot 1 reads candidates(0). Slots beyond the
  // end of the list keep their candidate.
  for (int slot = 1; slot <= list.candidates_size(); ++slot) {
    const int tid = list.candidates(slot - 1);
    auto candidate = military->getGeneralCandidate(slot);
    if (candidate && candidate->tid() == tid) continue;
    if (tid > 0) {
      // The message brings template ids alone. The attributes come from the general table and are
      // packed into a General message, so that updateGeneral writes candidates and owned generals
      // the same way, with the slot standing in as the iid.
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
      // An emptied slot keeps its model with template 0. recruitGeneral refuses such a candidate,
      // and the screen does not count it as owned.
      candidate->setTid(0);
    }
  }
}

void MilitaryController::onCandidatesWritten() {
  // waitingCandidates is set when a refresh was sent from the open screen. With no such wait, or
  // with the screen closed meanwhile, there is nothing to hold back: the mark is cleared and the
  // panels are drawn at once.
  if (!mState->waitingCandidates || !inStage<view::military::ZhaoXianFuView>()) {
    mState->waitingCandidates = false;
    updateZhaoXianFuView();
    return;
  }
  // The new heads are in before the panels show them; the old go after.
  preloadGeneralCandidateIcons(mState->nextCandidateIcons, [this](const IconNames&) {
    mState->waitingCandidates = false;
    updateZhaoXianFuView();
    mState->candidateIcons = std::move(mState->nextCandidateIcons);
  });
}

void MilitaryController::updateArmy(const ::xp::data::Army& a) {
  auto military = militaryModel();
  const std::string name = MilitaryModel::getArmySubModelName(a.armytype());
  auto army = std::dynamic_pointer_cast<ArmyModel>(military->getSubModel(name));
  Value::Record update;
  // The army type is written once, with the new model, because it also forms the sub-model's name.
  // Both counts are overwritten by each message.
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
  // With no building model there is nowhere to keep barracks, so the message is dropped.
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
  // All four fields are written each time, present or not, so a message has to describe the whole
  // unit: a field left out arrives as 0.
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
  // The summary is stamped with the server time of its arrival; the message itself supplies no
  // time here.
  model::Model::put(update, PlayerFightInfoModel::DataTime, serverTime());
  // Reported before the values are written, so the model already knows of the arrival when the
  // summary's change is announced.
  military->fightInfoArrived(info.userid());
  summary->setValues(std::move(update));
}

// ---- icons held for the screens -------------------------------------------------

void MilitaryController::holdThen(utils::TextureHold& into, IconNames names,
                                  std::function<void(const IconNames&)> onComplete) {
  // Without a view host there is nothing to load into: the old hold is released and the callback
  // runs at once, so code that waits for the icons still goes on.
  auto* host = view::View::host();
  if (!host) {
    into.release();
    if (onComplete) onComplete(names);
    return;
  }
  // Taken before the last batch of this holder goes, so that a texture both
  // show is never let go in between; stored before it may call back.
  into = host->holdTextures(names);
  // The guard ties the callback to the session: after a reset a finished load opens no screen. The
  // names are copied into the lambda because the load may end long after this method returned.
  into.whenLoaded(scope().guard([onComplete = std::move(onComplete), names] {
    if (onComplete) onComplete(names);
  }));
}

void MilitaryController::preloadGeneralIcons(utils::TextureHold& into,
                                             std::function<void(const IconNames&)> onComplete,
                                             uint32_t flag) {
  auto items = itemSystem();
  holdThen(into, military::generalIconNames(*militaryModel(), items.get(), flag),
           std::move(onComplete));
}

void MilitaryController::preloadGeneralCandidateIcons(
    utils::TextureHold& into, std::function<void(const IconNames&)> onComplete, uint32_t flag) {
  holdThen(into, military::candidateIconNames(*militaryModel(), flag), std::move(onComplete));
}

void MilitaryController::playRebornEffect() {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return;
  // The host and its top layer are looked up when the delay has passed, not now, since either may
  // have changed or gone by then. The inner guard and the scope both tie the effect to the
  // session.
  scope() += display->scheduler().delayCall(RebornEffectDelay, scope().guard([] {
    auto* host = view::View::host();
    auto top = host ? host->layer(Constants::LayerTop) : nullptr;
    if (!top) return;
    auto effect = objects::Effect::create("zhuansheng");
    effect->setPosition(386, 105);
    top->addChild(effect);
    effect->play();
  }));
}

// Plays at once on the top layer and does nothing without a host or that layer. Callers make sure
// that one list plays it a single time.
void MilitaryController::playNewHeroEffect() {
  auto* host = view::View::host();
  auto top = host ? host->layer(Constants::LayerTop) : nullptr;
  if (!top) return;
  auto effect = objects::Effect::create("newHero");
  effect->setPosition(386, 105);
  top->addChild(effect);
  effect->play();
}

// ---- routing --------------------------------------------------------------

void MilitaryController::onModelChange(platform::display::Event& event) {
  // The event carries a record with the sub-model's name, the model itself under "model" and the
  // changed values under their keys. The name's prefix picks the branch, and the first match wins,
  // so the order of the branches counts.
  const auto* data = event.dataAs<Value>();
  if (!data) return;
  const std::string& name = data->get("name").asText();
  if (startsWith(name, MilitaryModel::SubModelType_Army)) {
    updateBingYingView();
  } else if (startsWith(name, BarracksModel::SubModelType_Barracks)) {
    // The screen shows one barracks at a time, so a change of another is ignored. While the screen
    // is closed the open id is 0.
    if (data->get(BarracksModel::Id.name).asInt() == mState->bingYingId) updateBingYingView();
  } else if (startsWith(name, MilitaryModel::SubModelType_General)) {
    if (mGeneralBatch)
      mGeneralBatch->changed = true;  // redrawn once the list is in
    else
      redrawGeneralScreens(data);
    // This step is not batched: it runs for each changed general, also in the middle of a list,
    // because it needs that general's own change.
    auto general = std::dynamic_pointer_cast<GeneralModel>(data->get("model").asModel());
    if (general) playStrengtheningOn(*general, *data);
    // The deification's effect plays on the change it brought, not at the press.
    auto changed = std::dynamic_pointer_cast<GeneralModel>(data->get("model").asModel());
    // Three things must hold: a deification was sent, this is its general, and the change contains
    // the stren value. Another update of the same general, such as experience, leaves the mark in
    // place.
    if (changed && mState->deifying != 0 && changed->iid() == mState->deifying &&
        data->has(GeneralModel::Stren.name)) {
      // Cleared even when the screen has been closed since, so a later rise of the same general
      // does not play the effect of this one.
      mState->deifying = 0;
      if (auto* deify = inStage<view::military::WuJiangFengShenView>()) deify->playEffect();
    }
  } else if (startsWith(name, MilitaryModel::SubModelType_ArmyUnit)) {
    if (mUnitBatch) {
      *mUnitBatch = true;  // redrawn once the list is in
      return;
    }
    onArmyUnitsChanged();
  }
}

void MilitaryController::onArmyUnitsChanged() {
  // A unit the server pushes while the formation is edited keeps the
  // edits, their marks and the unsaved flag: the screen is only redrawn.
  auto* v = inStage<view::military::BuZhenView>();
  if (!v) {
    // With the screen closed there are no edits to protect, so the temporary leaders are simply
    // reset.
    militaryModel()->resetTempArmyUnitLeaders();
    return;
  }
  // updateBuZhenView ends by clearing the flag. Without saving and restoring it, closing the
  // screen would no longer ask about the player's unsaved edits.
  const bool modified = v->modified;
  updateBuZhenView();
  v->modified = modified;
}

void MilitaryController::onModelRemove(platform::display::Event& event) {
  const auto* data = event.dataAs<Value>();
  // For a removal the event's data is the removed model itself, not a record as for a change.
  // asModel is called only when there is data; otherwise the event is ignored.
  const auto& removed = data ? data->asModel() : nullptr;
  if (!removed || !startsWith(removed->name(), MilitaryModel::SubModelType_General)) return;
  if (mGeneralBatch)
    mGeneralBatch->removed = true;
  else
    afterGeneralRemoved();
}

// ---- formation ------------------------------------------------------------

military::FormationLimits MilitaryController::formationLimits() const {
  // A block may hold 100 soldiers per level of the lord, so level 12 gives 1200. The other two
  // values limit how many blocks stand on the grid and among the alternates. The limits are
  // computed anew at each call and follow the lord's growth.
  auto king = lord();
  return {king->level() * 100, king->get(model::JunZhuModel::ArmyUnitNum),
          king->get(model::JunZhuModel::AlternateNum)};
}

int MilitaryController::autoAllocArmy() {
  ::xp::req::ResetArmyUnits request;
  // 0 means the request was filled in and may go out. Any other result goes back to the caller and
  // nothing is sent.
  const int result = military::autoAllocArmy(*militaryModel(), formationLimits().capacity, request);
  if (result == 0) send(request);
  return result;
}

// Sums up one armyUnits table record: total strength, number of soldiers and the general who
// stands for the unit. It reads the tables through the links passed in and touches no session
// state. An unknown id gives the default info.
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
    // A slot counts when both its general and its army are found in the tables; unused slots drop
    // out here.
    if (!general || !army) continue;
    const int sum = model::recordInt(general, "command") + model::recordInt(general, "force") +
                    model::recordInt(general, "brains");
    const int level = model::recordInt(record, "general" + n + "Lv");
    const int num = model::recordInt(record, "army" + n + "Num");
    // The first filled slot leads at the start. A later one takes over with a higher level or with
    // a higher attribute sum than the present leader; one of the two is enough. After a leader of
    // level 30 with sum 200, a general of level 20 with sum 210 takes the place.
    if (!leader || level > leaderLevel || sum > leaderSum) {
      leader = general;
      leaderLevel = level;
      leaderSum = sum;
    }
    const int64_t points = int64_t{sum} + model::recordInt(army, "attack") +
                           model::recordInt(army, "defence") + model::recordInt(army, "hp");
    // Example: attributes 80 + 90 + 30 and an army of 20 + 20 + 60 make 300 points; with 500
    // soldiers the slot adds 300 * 500 / 100 = 1500. The division drops fractions slot by slot.
    // The sums are 64-bit and are clamped to int at the end.
    power += points * num / 100;
    soldiers += num;
  }
  info.power = utils::saturate_cast<int>(power);
  info.armyNum = utils::saturate_cast<int>(soldiers);
  // Without any filled slot, figure, name and level keep their defaults.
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
  // Without links, or without a record for the level, training counts as 0.1 seconds per soldier,
  // so callers get a usable time in any case.
  if (!record) return 0.1;
  return military::recruitSecondsPerSoldier(model::recordNumber(record, "armyRecruitSpeedUp"));
}

// Opens the purchase box for soldiers and sends the request from its OK. Army type and barracks
// are fixed at the press, so the order stays right if another barracks is opened before the
// answer.
void MilitaryController::recruitArmy(int barracksId, int armyType) {
  auto army = militaryModel()->getArmyModel(armyType);
  if (!army || !mBoxes.buy) return;
  const double seconds = recruitSecondsPerSoldier(barracksId);
  Value::Record price;
  // Each soldier costs food and one free inhabitant. Naming both in the price lets the box limit
  // the number by whichever runs out first.
  price["food"] = Value(army->recruitCost());
  price["population"] = Value(1);
  // The box takes the time per soldier in milliseconds: 0.5 seconds become 500.
  mBoxes.buy(army->armyName(), army->icon(), static_cast<int64_t>(seconds * 1000), price,
             scope().guard([this, armyType, barracksId](int number) {
               if (number <= 0) return;
               ::xp::req::RecruitArmy request;
               request.set_armytype(armyType);
               request.set_number(number);
               request.set_barracksid(barracksId);
               // Any push of this barracks counts as the answer, whatever it contains, because the
               // recruit changes its training type, number or end time.
               mRecruitArmy.send(request,
                                 barracksAnswer(barracksId, [](const auto&) { return true; }));
             }));
}

int MilitaryController::recruitSpeedUpCost(int barracksId) const {
  auto building = mCity.model ? mCity.model() : nullptr;
  auto barracks = building ? std::dynamic_pointer_cast<BarracksModel>(
                                 building->getSubModel(BarracksModel::getSubModelName(barracksId)))
                           : nullptr;
  const int64_t now = serverTime();
  // 0 says that there is nothing to speed up: the barracks is unknown or its training is over.
  // speedUpRecruit relies on this and goes no further on 0.
  if (!barracks || barracks->finishTime() <= now) return 0;
  // The price per unit of time comes from the record of level 1 for every barracks, whatever its
  // own level.
  const auto* record = mLinks ? mLinks->record("barracks", Value(1)) : nullptr;
  // The subtraction saturates, so an extreme end time from the server cannot overflow.
  return military::speedUpCostFloor(utils::saturating_sub(barracks->finishTime(), now),
                                    model::recordNumber(record, "speedUpCost"));
}

void MilitaryController::speedUpRecruit(int barracksId) {
  const int cost = recruitSpeedUpCost(barracksId);
  if (cost <= 0) return;
  // A cost above 0 proves that the city has a model function and that this barracks exists, so
  // both are used without another test. Moving this line above the cost check would break that.
  auto barracks = std::static_pointer_cast<BarracksModel>(
      mCity.model()->getSubModel(BarracksModel::getSubModelName(barracksId)));
  const double gold = lord()->gold();
  if (cost > gold) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
    return;
  }
  // A throwaway model, not added to the military model: it is there to look up the name of the
  // army type in training through the links.
  auto inTraining = model::Model::create<ArmyModel>("", mLinks);
  inTraining->setArmyType(barracks->trainType());
  const std::string tip =
      utils::StringFomart::formatString(text("SpeedUpRecruitTip"), cost, barracks->trainNum(),
                                        inTraining->armyName(), static_cast<int64_t>(gold));
  if (!mBoxes.confirm) return;
  // The end time is captured when the question is asked. A push that repeats the same end time is
  // then not taken for the result, while one that moves it is.
  mBoxes.confirm(tip, scope().guard([this, barracksId, end = barracks->finishTime()] {
    ::xp::req::SpeedUpRecruit request;
    request.set_barracksid(barracksId);
    // The speed-up shows as that barracks' end of training moving.
    mSpeedUpRecruit.send(request, barracksAnswer(barracksId, [end](const ::xp::data::Barracks& m) {
                           return m.finishtime() != end;
                         }));
  }),
                 nullptr);
}

// ---- deification ----------------------------------------------------------

std::map<int, int> MilitaryController::eligibleDuplicates(const GeneralModel& general) const {
  std::map<int, int> byLevel;
  // A super general uses up copies of the general it was before its rebirth; any other general
  // uses copies of its own template.
  const int base = general.isSuper() ? general.presuperTid() : general.tid();
  for (const auto& other : militaryModel()->generals()) {
    if (other->iid() == general.iid() || other->tid() != base) continue;
    // Generals who wear items or stand in the formation are left out, so neither equipment nor a
    // place in the formation is lost with them.
    if (other->wearsItems() || other->isInArmyUnit()) continue;
    // Counted per stren level: three free duplicates at levels 0, 0 and 2 give {0: 2, 2: 1}.
    ++byLevel[other->stren()];
  }
  return byLevel;
}

}  // namespace quorvel::controller

// ===========================================================================
// Screens
// ===========================================================================

namespace quorvel::controller {

using view::military::BingYingView;
using view::military::BuZhenView;
using view::military::WuJiangLieBiaoView;
using view::military::WuJiangView;
using view::military::ZhaoXianFuShuoMingView;
using view::military::ZhaoXianFuView;

std::string MilitaryController::armyTypeName(int armyType) const {
  return ArmyModel::getArmyTypeName(armyType, hasContext() ? ctx().textsPtr : nullptr);
}

// ---- general list and general ----------------------------------------------

void MilitaryController::showWuJiangLieBiaoView() {
  // One batch for the list and every detail screen opened from it.
  constexpr uint32_t icons = PreResFlag_BagEquipIcon | PreResFlag_GeneralBigIcon |
                             PreResFlag_GeneralSmallIcon | PreResFlag_GeneralEquipIcon |
                             PreResFlag_GeneralSkillIcon;
  // The screen opens from the callback, once the pictures are loaded. The hold stays in mState
  // until the list closes, and closing the list releases it.
  preloadGeneralIcons(
      mState->listIcons,
      [this](const IconNames&) {
        openView<WuJiangLieBiaoView>({
            .shown = [this](WuJiangLieBiaoView&) { updateWuJiangLieBiaoView(); },
            .built =
                [this](WuJiangLieBiaoView& v) {
                  v.setEmptyName(text("RecruitOffice_NullPos"));
                  // The collection is handed over once, when the screen is built;
                  // updateWuJiangLieBiaoView later renews the two counts and nothing else.
                  v.setGeneralList(militaryModel()->generalListCollectionAtLeast4());
                  connect(v.onBtnChakan, [this] {
                    if (auto* list = inStage<WuJiangLieBiaoView>())
                      if (list->selectedIndex() >= 0) showWuJiangView(list->selectedIndex());
                  });
                  connect(v.onBtnZhaoMu, [this] { openZhaoXianFu(); });
                },
            .closed =
                [this](WuJiangLieBiaoView&) { releasePreloadGeneralIcons(mState->listIcons); },
        });
      },
      icons);
}

void MilitaryController::updateWuJiangLieBiaoView() {
  auto* v = inStage<WuJiangLieBiaoView>();
  if (!v) return;
  // A city that cannot tell its capacity shows 0, the same value that recruitGeneral then works
  // with.
  v->setGeneralCapacity(mCity.generalCapacity ? mCity.generalCapacity() : 0);
  v->setGeneralNumber(militaryModel()->generalNumber());
}

void MilitaryController::showWuJiangView(int index) {
  auto list = militaryModel()->generalListCollection();
  // The list screen shows a collection of at least four entries, while the index is applied to the
  // plain one. With two generals a press on the fourth row has index 3 and ends here.
  if (index < 0 || static_cast<size_t>(index) >= list->length()) return;
  auto general =
      std::dynamic_pointer_cast<GeneralModel>(list->getItemAt(static_cast<size_t>(index)));
  if (!general) return;
  // Set before the screen opens because its first redraw reads it. The deification and rebirth
  // screens find their general through the same id; it goes back to 0 when this screen closes, and
  // their redraws then find no general to show.
  mState->lookupIid = general->iid();
  openView<WuJiangView>({
      .shown = [this](WuJiangView&) { updateWuJiangView(); },
      .built =
          [this](WuJiangView& v) {
            connect(v.onBtnJiegu, [this] { cb_fireGenera(); });
            connect(v.onBtnQiangHua, [this] { showWuJiangQiangHuaView(); });
            connect(v.onBtnTalvorin, [this] { showWuJiangFengShenView(); });
            connect(v.onBtnWuqi, [this] { cb_setGenearlItem(1); });
            connect(v.onBtnZhuangbei, [this] { cb_setGenearlItem(2); });
            connect(v.onBtnShipin, [this] { cb_setGenearlItem(3); });
            connect(v.onBtnJineng, [this] { cb_onSkillClick(); });
            // The chosen item's subType is passed as the slot number, the same argument that the
            // three slot buttons give as 1, 2 and 3.
            connect(v.onBagListChange, [this] {
              auto* w = inStage<WuJiangView>();
              if (auto item = w ? w->selectedItem() : nullptr) cb_setGenearlItem(item->subType());
            });
            connect(v.onBtnZhuanSheng, [this] { showWuJiangZhuanShengView(); });
            connect(v.onBagListScroll, [this] {
              if (auto* w = inStage<WuJiangView>()) w->clearBagSelection();
            });
          },
      .closed = [this](WuJiangView&) { mState->lookupIid = 0; },
  });
}

// Redraws the whole detail screen from the model. A null change redraws unconditionally; otherwise
// the change of another general is skipped.
void MilitaryController::updateWuJiangView(const Value* change) {
  auto* v = inStage<WuJiangView>();
  if (!v || mState->lookupIid == 0) return;
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  if (!general) return;
  if (change) {
    auto changed = std::dynamic_pointer_cast<GeneralModel>(change->get("model").asModel());
    // Compares objects, not ids: the model keeps one object per general. A change that carries no
    // general falls through and redraws.
    if (changed && changed != general) return;
  }
  v->setHead(general->figure());
  v->setGeneralName(general->generalName());
  v->setLevel(general->level());
  v->setExp(general->exp(), general->levelUpExp());
  v->setTongShuai(general->commandBasic());
  v->setYongWu(general->forceBasic());
  v->setZhiMou(general->brainsBasic());
  v->setTongShuaiAdd(general->commandAppend());
  v->setYongWuAdd(general->forceAppend());
  v->setZhiMouAdd(general->brainsAppend());
  v->setQuality(general->quality());
  auto items = itemSystem();
  auto bag = items ? items->bagEquipListCollection() : nullptr;
  v->setBagItems(bag);
  v->setBagItemNum(bag ? static_cast<int>(bag->length()) : 0);
  v->setStren(general->stren());
  v->setArmyType(general->armyType(), armyTypeName(general->armyType()));
  // The bag list was set again above, so an old selection could point at a different item; it is
  // cleared.
  v->clearBagSelection();
  v->setBtnZhuanShengEnable(general->rebirthId() > 0);
  // A worn item whose record has not arrived shows its slot empty.
  const int64_t worn[] = {general->weapon(), general->equip(), general->ornament()};
  // Slots 1 to 3 are weapon, equip and ornament, in the order of the array above. An iid of 0
  // means that nothing is worn in the slot.
  for (int slot = 1; slot <= 3; ++slot) {
    const int64_t iid = worn[slot - 1];
    auto item = items && iid != 0 ? items->getItemModel(iid) : nullptr;
    if (item && item->cfg()) {
      const std::string format =
          model::ItemModel::getItemNameCenter24TextFormat(item->refineLevel());
      v->setEquip(slot, item->itemName(), format.c_str(), item->icon(), item->quality());
    } else {
      v->setEquip(slot, "", nullptr, 0, 0);
    }
  }
  if (general->skill() != 0) {
    // A skill is shown through the item with the same template id: a temporary item model supplies
    // name, icon and quality without entering the item system.
    auto book = model::Model::create<model::ItemModel>("skill");
    book->setTid(static_cast<int>(general->skill()));
    v->setSkill(book->itemName(), book->icon(), book->quality());
  } else {
    v->setSkill("", 0, 0);
  }
}

// Dismisses the general on the detail screen after a question. The model is not changed here; the
// general leaves it when updateGeneral receives template 0.
void MilitaryController::cb_fireGenera() {
  if (!inStage<WuJiangView>()) return;
  auto military = militaryModel();
  auto general = military->getGeneralModel(mState->lookupIid);
  if (!general) return;
  // A general in the formation, or one wearing items, cannot be dismissed; the player gets a
  // notice instead of the question.
  if (military->isGeneralInArmyUnit(general->iid()) || general->wearsItems()) {
    if (mBoxes.simple) mBoxes.simple(text("FireGeneral2"));
    return;
  }
  std::string tip;
  if (general->quality() >= 4) {
    // The count grows with stren: 3 items at stren 2 make 3 * (2 + 1) = 9. From quality 4 on, the
    // question names item and count when both are set, and uses a general text otherwise.
    const int count = general->fireItemNum() * (general->stren() + 1);
    if (general->fireItem() > 0 && general->fireItemNum() > 0) {
      const auto* item = mLinks ? mLinks->record("item", Value(general->fireItem())) : nullptr;
      // A missing item record must not stop the dismissal, so the tip is built with a placeholder
      // name.
      const std::string itemName = item ? item->get("name").asText() : std::string("ERROR");
      tip = utils::StringFomart::formatString(text("FireGeneral4"), itemName, count);
    } else {
      tip = text("FireGeneral3");
    }
  } else {
    tip = utils::StringFomart::formatString(text("FireGeneral"), general->generalName());
  }
  if (!mBoxes.confirm) return;
  // The OK runs after the box has closed: it dismisses the general chosen
  // at the press, and nothing when that general has gone meanwhile.
  const int64_t iid = general->iid();
  mBoxes.confirm(tip, scope().guard([this, iid] {
    // The general may have been removed while the box was open; a request for it would then make
    // no sense.
    if (!militaryModel()->getGeneralModel(iid)) return;
    ::xp::req::FireGeneral request;
    request.set_iid(iid);
    send(request);
    closeView<WuJiangView>();
  }),
                 nullptr);
}

// ---- recruiting office -----------------------------------------------------

void MilitaryController::openZhaoXianFu() {
  // With a controller manager the building controller opens the screen; without one it is opened
  // directly, with no additional callbacks.
  if (hasContext() && ctx().controllersPtr)
    ctx().controllers().buildingController()->showZhaoXianFuView();
  else
    showZhaoXianFuView();
}

void MilitaryController::showZhaoXianFuView(Opening<ZhaoXianFuView> also) {
  // The candidates' heads are in before the screen opens, held until it closes.
  preloadGeneralCandidateIcons(mState->candidateIcons,
                               [this, also](const IconNames&) { openZhaoXianFuScreen(also); });
}

void MilitaryController::openZhaoXianFuScreen(const Opening<ZhaoXianFuView>& also) {
  // chained joins this controller's callbacks with those the caller passed in, so both take part
  // in the same opening.
  openView<ZhaoXianFuView>(chained<ZhaoXianFuView>(
      {
          .shown =
              [this](ZhaoXianFuView&) {
                // A refresh still pending from an earlier visit is forgotten, so the panels are
                // drawn at once from what the model holds.
                mState->waitingCandidates = false;
                updateZhaoXianFuView();
                updateZhaoXianFuView2();
              },
          .built =
              [this](ZhaoXianFuView& v) {
                ZhaoXianFuView::Texts texts;
                texts.emptySlot = text("RecruitOffice_NullPos");
                // The type serves directly as the index, so entry 0 of the names is left unused.
                for (int type = 1; type <= 3; ++type)
                  texts.armyTypeNames[static_cast<size_t>(type)] = armyTypeName(type);
                v.setTexts(std::move(texts));
                connect(v.onBtnZhaoMu1, [this] { recruitGeneral(1); });
                connect(v.onBtnZhaoMu2, [this] { recruitGeneral(2); });
                connect(v.onBtnZhaoMu3, [this] { recruitGeneral(3); });
                connect(v.onBtnZhaoMu4, [this] { recruitGeneral(4); });
                connect(v.onBtnShuaXin, [this] { refreshRecruit(false); });
                connect(v.onBtnYuanBao, [this] { refreshRecruit(true); });
                connect(v.onBtnHelp, [this] {
                  openView<ZhaoXianFuShuoMingView>({.shown = [this](ZhaoXianFuShuoMingView& help) {
                    const auto* record = recruitRecord();
                    if (!record) return;
                    // The list in the record decides how many lines the help shows, up to five.
                    // Its entries are not used themselves: a list of three shows the texts
                    // GeneralProbDesc1 to GeneralProbDesc3.
                    const size_t n = record->get("probDesc").asList().size();
                    for (size_t i = 1; i <= n && i <= 5; ++i)
                      help.setProbDesc(static_cast<int>(i),
                                       text(("GeneralProbDesc" + std::to_string(i)).c_str()));
                  }});
                });
              },
          .closed =
              [this](ZhaoXianFuView&) {
                // Both holds go: the heads on show and those of a refresh that may still be
                // loading when the player leaves.
                releasePreloadGeneralCandidateIcons(mState->candidateIcons);
                releasePreloadGeneralCandidateIcons(mState->nextCandidateIcons);
              },
      },
      also));
}

void MilitaryController::updateZhaoXianFuView() {
  auto* v = inStage<ZhaoXianFuView>();
  if (!v) return;
  auto military = militaryModel();
  for (int slot = 1; slot <= 4; ++slot) {
    // An unfilled slot may have no candidate; the view is then given a null pointer and shows the
    // slot as empty.
    auto candidate = military->getGeneralCandidate(slot);
    const bool owned =
        candidate && candidate->tid() > 0 && military->hasSpecialGeneral(candidate->tid());
    v->setCandidate(slot, candidate.get(), owned);
  }
  v->setWuJiangShu(military->generalNumber(), mCity.generalCapacity ? mCity.generalCapacity() : 0);
  // The button is off while the recruiting office itself stands in the building queue. A city that
  // cannot tell leaves it on.
  v->setBtnShengjiEnable(
      !(mCity.isBuildingInQueue && mCity.isBuildingInQueue(military::City::BuildingRecruitOffice)));
}

// Draws what depends on the lord alone. It is separate from updateZhaoXianFuView so that a change
// of the lord does not redraw the candidates while new heads are still loading.
void MilitaryController::updateZhaoXianFuView2() {
  auto* v = inStage<ZhaoXianFuView>();
  if (!v) return;
  auto king = lord();
  v->setShengWang(king->title());
  // Shows the free refreshes that are left, never below 0, even if the lord's count is higher than
  // the free allowance.
  v->setShuaXin(std::max(
      0, RecruitOfficeFreeRefreshTimes - king->get(model::JunZhuModel::RecruitRefreshTimes)));
}

// The record follows the lord's reputation level at the time of the call. It is null without links
// or without a record for that level, and callers test for that.
const MilitaryController::Value* MilitaryController::recruitRecord() const {
  return mLinks ? mLinks->record("recruit", Value(lord()->reputationLevel())) : nullptr;
}

void MilitaryController::refreshRecruit(bool paid) {
  if (!inStage<ZhaoXianFuView>()) return;
  // The whole refresh sits in one lambda because it may run now or only after the question about a
  // top candidate. In the second case a paid refresh asks twice: first about losing the candidate,
  // then about the price. It outlives this call, so paid is captured by value.
  auto go = [this, paid] {
    auto king = lord();
    if (!paid) {
      // Tested inside the lambda, so the count is current even when a box was answered in between.
      if (king->get(model::JunZhuModel::RecruitRefreshTimes) >= RecruitOfficeFreeRefreshTimes)
        return;
      // The wait is entered only if the request was really sent. It makes onCandidatesWritten load
      // the new heads before the panels change.
      if (mRefresh.send(::xp::req::RefreshRecruit(), candidatesAnswer())) {
        mState->waitingCandidates = true;
        EventReport::instance().event("EVENT_HERO_REFRESH");
      }
      return;
    }
    // Used when there is no record for the lord's level or its price list is empty.
    int price = 50;
    // The price list of the lord's reputation level; past its end the last price holds.
    if (const auto* record = recruitRecord()) {
      const auto& prices = record->get("goldRefreshCost").asList();
      if (!prices.empty()) {
        // The number of paid refreshes so far is the index. With prices 10, 20 and 50, one earlier
        // refresh costs 20 and seven cost 50, the last entry. The count is raised to at least 0
        // before the conversion, as a negative number would become a huge size_t.
        const size_t at = std::min<size_t>(
            static_cast<size_t>(std::max(0, king->get(model::JunZhuModel::RecruitRefreshTimes2))),
            prices.size() - 1);
        price = model::Model::saturatedInt32(prices[at]);
      }
    }
    if (!mBoxes.confirm) return;
    mBoxes.confirm(utils::StringFomart::formatString(text("RecruitOffice_RefreshCost"), price,
                                                     static_cast<int64_t>(king->gold())),
                   scope().guard([this, price] {
                     // Gold may have been spent while the box was open, so it is compared again
                     // with the price the player agreed to.
                     if (lord()->gold() < price) {
                       if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(price);
                       return;
                     }
                     ::xp::req::RefreshRecruit request;
                     // This field is what tells a paid refresh from a free one, which is sent with
                     // the request left empty.
                     request.set_usegold(1);
                     if (mRefresh.send(request, candidatesAnswer()))
                       mState->waitingCandidates = true;
                   }),
                   nullptr);
  };
  // A top candidate among the four would be lost by the refresh, so the player confirms that
  // first. Without a confirm box nothing is refreshed in this case.
  if (militaryModel()->hasTopCandidate()) {
    if (mBoxes.confirm) mBoxes.confirm(text("RecruitRefreshTip"), scope().guard(go), nullptr);
    return;
  }
  go();
}

void MilitaryController::recruitGeneral(int slot) {
  if (!inStage<ZhaoXianFuView>() || slot < 1 || slot > 4) return;
  auto military = militaryModel();
  auto candidate = military->getGeneralCandidate(slot);
  // Passes only a candidate that belongs to this slot and has a template. Slots emptied by
  // updateGeneralCandidateList hold template 0 and stop here.
  if (!candidate || candidate->iid() != slot || candidate->tid() <= 0) return;
  const int capacity = mCity.generalCapacity ? mCity.generalCapacity() : 0;
  // The office is full when the generals already owned reach the capacity. A city without a
  // capacity function counts as 0, so recruiting is refused.
  if (capacity <= military->generalNumber()) {
    if (mBoxes.simple) mBoxes.simple(text("RecruitOffice_CapacityLimited"));
    return;
  }
  const int tid = candidate->tid();
  const int money = candidate->priceMoney(), gold = candidate->priceGold();
  // Template and prices are those seen at the press. Whether the lord can pay is tested in here,
  // after the answer to the box, so the check uses what he holds then.
  auto send = [this, slot, tid, money, gold] {
    // What was chosen at the press: nothing when the slot holds another now.
    auto now = militaryModel()->getGeneralCandidate(slot);
    if (!now || now->tid() != tid) return;
    auto king = lord();
    // A price of 0 or less in one currency means that it is not asked for, and its check is
    // skipped.
    if (money > 0 && money > king->money()) {
      if (mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(money);
      return;
    }
    if (gold > 0 && gold > king->gold()) {
      if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(gold);
      return;
    }
    ::xp::req::RecruitGeneral request;
    request.set_tid(tid);
    // The recruit shows as a general of that template arriving.
    mRecruitGeneral.send(request, generalAnswer([tid](const ::xp::data::General& m) {
                           return m.has_tid() && m.tid() == tid;
                         }));
  };
  // A candidate that costs nothing is recruited without a question.
  if (money <= 0 && gold <= 0) return send();
  auto king = lord();
  // Money and gold are doubles in the model; the tips show them as whole numbers, with the
  // fraction cut off.
  const auto held = [](double v) { return static_cast<int64_t>(v); };
  std::string tip;
  // The text depends on which prices are set: 500 money and 0 gold takes the money text, 500 and
  // 20 takes the one that names both.
  if (money <= 0)
    tip = utils::StringFomart::formatString(text("RecruitOffice_CostGold"),
                                            candidate->generalName(), gold, held(king->gold()));
  else if (gold <= 0)
    tip = utils::StringFomart::formatString(text("RecruitOffice_CostMoney"),
                                            candidate->generalName(), money, held(king->money()));
  else
    tip = utils::StringFomart::formatString(text("RecruitOffice_CostMoneyGold"),
                                            candidate->generalName(), money, gold,
                                            held(king->money()), held(king->gold()));
  if (mBoxes.confirm) mBoxes.confirm(tip, scope().guard(send), nullptr);
}

// ---- barracks ----------------------------------------------------------------

int MilitaryController::firstBuiltBarracks() const {
  // Returns the barracks with the lowest id whose level is above 0. With none built it still
  // returns the first, so the result alone does not say that a barracks exists.
  for (int id = military::City::BuildingBarracks1; id <= military::City::BuildingBarracks3; ++id)
    if (mCity.buildingLevel && mCity.buildingLevel(id) > 0) return id;
  return military::City::BuildingBarracks1;
}

void MilitaryController::openBingYing(int barracksId) {
  if (hasContext() && ctx().controllersPtr)
    ctx().controllers().buildingController()->showBingYingView(barracksId);
  else
    showBingYingView(barracksId);
}

void MilitaryController::showBingYingView(int barracksId, Opening<BingYingView> also) {
  // Set before the opening, because the first redraw and the buttons read it; the closing puts it
  // back to 0.
  mState->bingYingId = barracksId;
  // The three barracks share the screen, built once: its buttons act on
  // the barracks open at the press.
  openView<BingYingView>(chained<BingYingView>(
      {
          .shown = [this](BingYingView&) { updateBingYingView(); },
          .built =
              [this](BingYingView& v) {
                connect(v.onBtnQiangdunzhaomu, [this] { recruitArmy(mState->bingYingId, 1); });
                connect(v.onBtnDaozhaomu, [this] { recruitArmy(mState->bingYingId, 2); });
                connect(v.onBtnGongzhaomu, [this] { recruitArmy(mState->bingYingId, 3); });
                connect(v.onBtnJiaSu, [this] { speedUpRecruit(mState->bingYingId); });
              },
          .closed = [this](BingYingView&) { mState->bingYingId = 0; },
      },
      std::move(also)));
}

void MilitaryController::updateBingYingView() {
  auto* v = inStage<BingYingView>();
  const int id = mState->bingYingId;
  // An id of 0 means that no barracks is open; the screen then keeps what it shows.
  if (!v || id == 0) return;
  auto building = mCity.model ? mCity.model() : nullptr;
  auto barracks = building ? std::dynamic_pointer_cast<BarracksModel>(
                                 building->getSubModel(BarracksModel::getSubModelName(id)))
                           : nullptr;
  const int64_t now = serverTime();
  // The speed depends on the barracks and not on the type of army, so one text is made and used in
  // all three rows.
  const double seconds = recruitSecondsPerSoldier(id);
  const auto speed = military::recruitSpeedText(seconds);
  const std::string speedText = utils::StringFomart::formatString(text(speed.key), speed.value);
  // Without a barracks model the type is 0, which matches none of the rows 1 to 3, so no row shows
  // a running training.
  const int trainType = barracks ? barracks->trainType() : 0;
  for (int type = 1; type <= 3; ++type) {
    auto army = militaryModel()->getArmyModel(type);
    if (!army) continue;
    BingYingView::Army row;
    row.armyType = type;
    row.name = army->armyName();
    row.level = army->level();
    row.available = army->available();
    row.total = army->total();
    row.attack = army->attack();
    row.defence = army->defence();
    row.hp = army->hp();
    row.attackAdd = army->attackAdd();
    row.defenceAdd = army->defenceAdd();
    row.hpAdd = army->hpAdd();
    // Only the type in training has time left: with the end at 90000 and the clock at 60000 its
    // row shows 30000 and the others 0.
    row.msLeft =
        barracks && type == trainType ? utils::saturating_sub(barracks->finishTime(), now) : 0;
    row.speedText = speedText;
    v->setArmy(row);
  }
  v->setTrainingType(trainType);
  v->setRenKou(lord()->population());
}

}  // namespace quorvel::controller

// ---- formation screen --------------------------------------------------------

namespace quorvel::controller {

// A new edit object is made for each action, with the limits of that moment. The working copies it
// changes live in the military model, so one action sees the result of the one before.
military::FormationEdit MilitaryController::formationEdit() {
  return military::FormationEdit(*militaryModel(), formationLimits());
}

// The mode is read from the screen's current view type; without a screen it is the grid.
military::FormationMode MilitaryController::formationMode() const {
  auto* v = inStage<view::military::BuZhenView>();
  return v && v->viewType() == view::military::BuZhenView::ViewType_Alternates
             ? military::FormationMode::Alternates
             : military::FormationMode::Grid;
}

void MilitaryController::showBuZhenView() {
  // The rows' small and round heads and skills, in before the screen opens.
  constexpr uint32_t icons = PreResFlag_GeneralSmallIcon | PreResFlag_GeneralRoundIcon |
                             PreResFlag_GeneralSkillIcon | PreResFlag_Soldiers;
  preloadGeneralIcons(
      mState->formationIcons, [this](const IconNames&) { openBuZhenScreen(); }, icons);
}

void MilitaryController::openBuZhenScreen() {
  using view::military::BuZhenView;
  openView<BuZhenView>({
      .shown =
          [this](BuZhenView&) {
            // Each opening starts from the formation as the server last sent it: leaders, grid
            // copies and alternate copies are all reset, so edits given up last time do not
            // return. The redraw comes last and shows the fresh copies.
            auto military = militaryModel();
            military->resetTempArmyUnitLeaders();
            military->resetArmyUnitOperatingListCollection();
            military->resetAlternatesOperatingListCollection();
            updateBuZhenView();
          },
      .built =
          [this](BuZhenView& v) {
            std::array<std::string, 4> names;
            for (int type = 1; type <= 3; ++type)
              names[static_cast<size_t>(type)] = armyTypeName(type);
            v.setRowTexts(names, formationLimits().capacity);
            connect(v.onBtnBuZhenBuChong, [this] { onFormationFill(); });
            connect(v.onBtnBuZhenCheXia, [this] { onFormationWithdraw(); });
            connect(v.onWuJiangListSelectedChange,
                    [this](std::shared_ptr<GeneralModel> g) { onFormationChoose(g); });
            connect(v.onArmyUnitDragDropComplete,
                    [this](int source, int target) { onFormationDrop(source, target); });
            connect(v.onBtnBuDui, [this] { onFormationMode(BuZhenView::ViewType_ArmyUnits); });
            connect(v.onBtnYuanJun, [this] { onFormationMode(BuZhenView::ViewType_Alternates); });
            connect(v.onBtnClose, [this] { onFormationClose(); });
            connect(v.onSkillClick, [this](int skill) { showSkillDesc(skill); });
          },
      .closed =
          [this](BuZhenView&) {
            // Besides the pictures, the temporary leader marks are dropped, so that edits left
            // unsaved do not mark generals as placed elsewhere.
            releasePreloadGeneralIcons(mState->formationIcons);
            militaryModel()->resetTempArmyUnitLeaders();
          },
  });
}

// Redraws one cell from its working copy. Callers may pass any position: one that belongs to the
// half not shown is skipped.
void MilitaryController::drawFormationCell(int pos) {
  auto* v = inStage<view::military::BuZhenView>();
  if (!v) return;
  // The sign tells the halves apart: positions from 0 up are on the grid, negative ones are
  // alternates. Both use the same cells on the screen, so drawing the wrong half would overwrite a
  // visible block.
  const bool grid = pos >= 0;
  if (grid != (formationMode() == military::FormationMode::Grid)) return;
  auto edit = formationEdit();
  auto copy = edit.copyAtPos(pos);
  const int cell = military::cellOfPos(pos);
  if (!copy) {
    v->setArmyUnit(cell, 0, 0, 0, 0);
    return;
  }
  // A copy may have soldiers but no general; the figure is then 0 and the soldiers are still
  // drawn.
  auto general = copy->generalModel(*militaryModel());
  v->setArmyUnit(cell, general ? general->figure() : 0, copy->armyType(), copy->armyNum(),
                 formationLimits().capacity);
}

void MilitaryController::drawFormationCounters() {
  auto* v = inStage<view::military::BuZhenView>();
  if (!v) return;
  auto military = militaryModel();
  auto limits = formationLimits();
  // The soldiers of both halves are added whichever is shown, since both draw on the same armies.
  v->setTotalArmyNum(military->getArmyUnitOperatingTotalArmyNum() +
                     military->getAlternatesOperatingTotalArmyNum());
  v->setArmyUnitsNum(military->armyUnitOperatingActiveCount(), limits.gridLimit);
  v->setAlternateNum(military->alternatesOperatingActiveCount(), limits.alternateLimit);
}

// Redraws the whole screen from the working copies without changing them. It clears the modified
// flag at the end, so a caller that redraws over unsaved edits has to save the flag and set it
// again.
void MilitaryController::updateBuZhenView() {
  auto* v = inStage<view::military::BuZhenView>();
  if (!v) return;
  auto military = militaryModel();
  auto edit = formationEdit();
  v->setGeneralListDataProvider(military->armyUnitGeneralListCollection());
  const bool grid = formationMode() == military::FormationMode::Grid;
  for (int cell = 0; cell < 9; ++cell) {
    // A mode need not use all nine cells. A cell without a position is cleared, and for the
    // alternates it is disabled as well.
    auto pos = military::posOfCell(formationMode(), cell);
    if (pos) {
      drawFormationCell(*pos);
      v->setArmyPosEnable(cell, edit.cellEnabled(formationMode(), cell));
    } else {
      v->setArmyUnit(cell, 0, 0, 0, 0);
      v->setArmyPosEnable(cell, grid);
    }
  }
  drawFormationCounters();
  // Index 0 is padding, so the army type can be the index. A type whose model has not arrived
  // counts as level 1 with no soldiers.
  int levels[4] = {0, 1, 1, 1};
  for (int type = 1; type <= 3; ++type) {
    auto army = military->getArmyModel(type);
    levels[type] = army ? army->level() : 1;
    v->setArmyNum(type, army ? army->available() : 0);
  }
  v->setArmyLevels(levels[1], levels[2], levels[3]);
  v->modified = false;
}

void MilitaryController::onFormationFill() {
  auto* v = inStage<view::military::BuZhenView>();
  if (!v) return;
  auto edit = formationEdit();
  // One fill can bring both results: blocks that were filled, and a shortage that stopped it. So
  // the filled blocks are drawn and the flag set before the shortage is handled.
  auto fill = edit.fill();
  for (const auto& copy : fill.filled) drawFormationCell(copy->pos());
  if (!fill.filled.empty()) {
    drawFormationCounters();
    // The free soldiers are what the edit leaves over after the working copies, not the army's
    // available count in the model.
    for (int type = 1; type <= 3; ++type) v->setArmyNum(type, edit.freeSoldiers(type));
    v->modified = true;
  }
  if (!fill.shortage) return;
  const auto& s = *fill.shortage;
  auto army = militaryModel()->getArmyModel(s.armyType);
  const std::string armyName = army ? army->armyName() : armyTypeName(s.armyType);
  // Asked separately because firstBuiltBarracks answers with the first barracks even when none is
  // built. Without any barracks, an offer to go and recruit would lead nowhere, so the player gets
  // a plain notice instead.
  const bool anyBuilt = mCity.buildingLevel && [this] {
    for (int id = military::City::BuildingBarracks1; id <= military::City::BuildingBarracks3; ++id)
      if (mCity.buildingLevel(id) > 0) return true;
    return false;
  }();
  if (!anyBuilt) {
    if (mBoxes.simple)
      mBoxes.simple(utils::StringFomart::formatString(text("NoEnoughArmy2"),
                                                      s.general->generalName(), armyName));
    return;
  }
  if (mBoxes.confirm)
    mBoxes.confirm(
        utils::StringFomart::formatString(text("NoEnoughArmy"), s.general->generalName(), armyName),
        scope().guard([this] { openBingYing(firstBuiltBarracks()); }), nullptr);
}

void MilitaryController::onFormationWithdraw() {
  auto* v = inStage<view::military::BuZhenView>();
  if (!v || v->selectedPos() < 0) return;
  auto edit = formationEdit();
  auto copy = edit.copyAtCell(formationMode(), v->selectedPos());
  // Read before the withdrawal, which may clear the type in the copy; it is needed afterwards to
  // renew the free soldiers of that army.
  const int type = copy ? copy->armyType() : 0;
  if (!copy || !edit.withdraw(formationMode(), v->selectedPos())) return;
  drawFormationCell(copy->pos());
  drawFormationCounters();
  if (type > 0) v->setArmyNum(type, edit.freeSoldiers(type));
  v->modified = true;
}

void MilitaryController::onFormationChoose(const std::shared_ptr<GeneralModel>& general) {
  auto* v = inStage<view::military::BuZhenView>();
  // A selected position below 0 means that no cell is chosen, so there is nowhere to put the
  // general.
  if (!v || !general || v->selectedPos() < 0) return;
  auto edit = formationEdit();
  // A refused choice changes nothing, so the screen stays as drawn and the flag is not raised.
  if (!edit.choose(formationMode(), v->selectedPos(), *general)) return;
  if (auto pos = military::posOfCell(formationMode(), v->selectedPos())) drawFormationCell(*pos);
  drawFormationCounters();
  v->modified = true;
}

void MilitaryController::onFormationDrop(int source, int target) {
  auto* v = inStage<view::military::BuZhenView>();
  if (!v || target < 0) return;
  auto edit = formationEdit();
  // The positions are taken from the cells before the drop. A cell without a position in this mode
  // gives none and is not redrawn afterwards.
  auto from = military::posOfCell(formationMode(), source);
  auto to = military::posOfCell(formationMode(), target);
  // A refused drop puts the blocks back as the copies stand.
  if (edit.drop(formationMode(), source, target)) v->modified = true;
  if (from) drawFormationCell(*from);
  if (to) drawFormationCell(*to);
}

void MilitaryController::onFormationMode(int mode) {
  auto* v = inStage<view::military::BuZhenView>();
  if (!v) return;
  const bool modified = v->modified;
  // The view type has to change first, because the redraw finds out from it which half to draw.
  v->showViewType(mode);
  updateBuZhenView();
  // Edits in the half now hidden are still in the working copies, so switching must not make them
  // look saved.
  v->modified = modified;
}

void MilitaryController::onFormationClose() {
  auto* v = inStage<view::military::BuZhenView>();
  if (!v) return;
  // With nothing changed the screen closes without a question. Otherwise OK saves, and the box's
  // other answer closes the screen without saving; the next opening resets the copies.
  if (!v->modified) {
    closeView<view::military::BuZhenView>();
    return;
  }
  // Without a confirm box the screen stays open, so the edits are not thrown away unasked.
  if (!mBoxes.confirm) return;
  mBoxes.confirm(text("SaveArmyUnitTip"), scope().guard([this] { saveFormation(); }),
                 scope().guard([this] {
                   // The screen closes 0.3 seconds after the answer; with no framework to time the
                   // delay it closes at once.
                   if (auto* display = platform::display::DisplayFramework::current())
                     scope() += display->scheduler().delayCall(
                         0.3, scope().guard([this] { closeView<view::military::BuZhenView>(); }));
                   else
                     closeView<view::military::BuZhenView>();
                 }));
}

void MilitaryController::saveFormation() {
  // The answer to the box may come after the screen has gone; its working copies are then no
  // longer the player's to save.
  if (!inStage<view::military::BuZhenView>()) return;
  auto save = formationEdit().save();
  // A save yields either a request or the reason for refusing. The reason goes to the trace, the
  // player sees a general notice, and the screen stays open with the edits in place.
  if (!save.request) {
    trace(std::string(kTag) + "the formation is not saved: " + save.refusal);
    if (mBoxes.simple) mBoxes.simple(text("SaveArmyUnitFail"));
    return;
  }
  // The screen closes without waiting for the server. The model is not written here; it follows
  // when the server's army units arrive.
  send(*save.request);
  closeView<view::military::BuZhenView>();
}

}  // namespace quorvel::controller

// ---- deification and rebirth ---------------------------------------------------

namespace quorvel::controller {

using view::military::WuJiangFengShenView;
using view::military::WuJiangZhuanShengView;

void MilitaryController::showWuJiangFengShenView() {
  openView<WuJiangFengShenView>({
      .shown = [this](WuJiangFengShenView&) { updateWuJiangFengShenView(); },
      .built =
          [this](WuJiangFengShenView& v) {
            connect(v.onBtnTalvorin, [this] { cb_onBtnWuJiangTalvorin(); });
          },
  });
}

void MilitaryController::updateWuJiangFengShenView() {
  auto* v = inStage<WuJiangFengShenView>();
  if (!v) return;
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  if (!general) return;
  // Picks the stren level of the duplicates to use. The level is shown on the screen and read back
  // from it when the button is pressed.
  const auto pick = military::pickDuplicateLevel(eligibleDuplicates(*general));
  const int main = general->generalType();
  // The general's main attribute gains strenAddPoint, the other two strenAddPoint2. For a general
  // whose type is force, command and brains get the smaller-role value and force the main one.
  auto gain = [&](int attr) {
    return attr == main ? general->strenAddPoint() : general->strenAddPoint2();
  };
  // Stays true for a general without a super record, who needs no item; only a super general can
  // lack it.
  bool itemEnough = true;
  if (const auto* super = general->superCfg()) {
    const int needed = model::recordInt(super, "strenItemNum");
    auto items = itemSystem();
    const int held = items ? items->getItemNumber(model::recordInt(super, "strenItem")) : 0;
    itemEnough = held >= needed;
    v->setItemNum2(held, needed);
  }
  v->setItem2Visible(general->isSuper());
  v->setGeneralName(general->generalName());
  v->setHeadIcon(general->figure());
  v->setHeadIcon2(general->isSuper() ? general->presuperFigure() : general->figure());
  v->setQuality(general->quality());
  v->setStren(general->stren());
  v->setLevel(general->level());
  v->setAttrs(general->command(), general->force(), general->brains());
  v->setIncs(gain(GeneralModel::AttrCommand), gain(GeneralModel::AttrForce),
             gain(GeneralModel::AttrBrains));
  // Owned counts every eligible duplicate, whatever its level.
  const auto duplicates = eligibleDuplicates(*general);
  int owned = 0;
  for (const auto& entry : duplicates) owned += entry.second;
  v->setItemNum(owned, GeneralModel::strenCost());
  v->setItemStren(pick.level);
  // Duplicates and item are reported separately, so the view can mark which of the two is short.
  v->setEnough(owned >= GeneralModel::strenCost(), itemEnough);
}

void MilitaryController::cb_onBtnWuJiangTalvorin() {
  auto* v = inStage<WuJiangFengShenView>();
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  if (!v || !general || !mBoxes.confirm) return;
  const int64_t iid = general->iid();
  // Read at the press: if the screen is redrawn with another level while the box is open, the
  // request still names the level the player saw.
  const int level = v->itemStren();
  mBoxes.confirm(utils::StringFomart::formatString(
                     text("GeneralStrenTip"), GeneralModel::strenCost(), general->generalName()),
                 scope().guard([this, iid, level] {
                   // Checked again after the box, as the general may have been removed in the
                   // meantime.
                   if (!militaryModel()->getGeneralModel(iid)) return;
                   ::xp::req::GeneralStren request;
                   request.set_iid(iid);
                   request.set_stren(level);
                   if (mDeify.send(request, generalAnswer([iid](const ::xp::data::General& m) {
                                     return m.iid() == iid;
                                   }))) {
                     // Remembered only when the request was sent. onModelChange plays the effect
                     // and clears the mark once this general's stren changes.
                     mState->deifying = iid;
                     EventReport::instance().event("EVENT_HERO_TALVORIN");
                   }
                 }),
                 nullptr);
}

void MilitaryController::showWuJiangZhuanShengView() {
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  // A general without a rebirth target has no such screen; the button on the detail screen is
  // disabled for the same condition.
  if (!general || general->rebirthId() <= 0) return;
  // The reborn general's head is in before the screen opens (its item's
  // picture comes with the screen), held until it closes.
  auto reborn = model::Model::create<GeneralModel>("", mLinks);
  // A throwaway model with the target's template, used to learn which picture to load; it does not
  // join the player's generals.
  reborn->setTid(general->rebirthId());
  holdThen(mState->rebirthIcons, {reborn->iconName()},
           [this](const IconNames&) { openWuJiangZhuanShengScreen(); });
}

void MilitaryController::openWuJiangZhuanShengScreen() {
  openView<WuJiangZhuanShengView>({
      .shown = [this](WuJiangZhuanShengView&) { updateWuJiangZhuanShengView(); },
      .built =
          [this](WuJiangZhuanShengView& v) {
            // The handler belongs to the view it refers to, so the reference to v holds as long as
            // the handler can be called.
            connect(v.onBtnZhuanSheng, [this, &v] {
              // The general of the screen is gone (its general screen closed,
              // or it was dismissed): the screen stays as it is, inert.
              if (!militaryModel()->getGeneralModel(mState->lookupIid)) return;
              ::xp::req::Rebirth request;
              const int64_t iid = mState->lookupIid;
              request.set_general(iid);
              // Any push of this general ends the wait. The screen closes separately, in
              // updateGeneral, when a push brings the template of the rebirth target.
              mRebirth.send(request, generalAnswer([iid](const ::xp::data::General& m) {
                              return m.iid() == iid;
                            }),
                            v.mBtn_ZhuanSheng.ptr());
            });
          },
      .closed = [this](WuJiangZhuanShengView&) { mState->rebirthIcons.release(); },
  });
}

void MilitaryController::updateWuJiangZhuanShengView() {
  auto* v = inStage<WuJiangZhuanShengView>();
  if (!v) return;
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  if (!general) return;
  const int target = general->rebirthId();
  const auto* super =
      target > 0 && mLinks ? mLinks->record("superGeneral", Value(target)) : nullptr;
  // Without a rebirth target, or without a record for it, there is nothing to compare, so the
  // screen closes itself.
  if (!super) {
    closeView<WuJiangZhuanShengView>();
    return;
  }
  v->setGeneral1({general->generalName(), general->figure(), general->quality(), general->stren(),
                  general->command(), general->force(), general->brains()});
  auto reborn = model::Model::create<GeneralModel>("", mLinks);
  reborn->setTid(target);
  const int main = reborn->generalType();
  // The record holds one gain for the main attribute and one for the other two. Which is the main
  // one is decided by the reborn general's type, not by the present one's.
  auto gain = [&](int attr) {
    return model::recordInt(super, attr == main ? "incMainAttr" : "incSubAttr");
  };
  // The second panel shows what the rebirth adds to each attribute, not the resulting totals, and
  // a stren of 0.
  v->setGeneral2({reborn->generalName(), reborn->figure(), reborn->quality(), 0,
                  gain(GeneralModel::AttrCommand), gain(GeneralModel::AttrForce),
                  gain(GeneralModel::AttrBrains)});
  auto king = lord();
  const int itemNum = model::recordInt(super, "itemNum");
  auto items = itemSystem();
  // Without an item system the number held counts as 0, which is enough only when the record asks
  // for no items.
  const bool itemEnough =
      (items ? items->getItemNumber(model::recordInt(super, "item")) : 0) >= itemNum;
  const int money = model::recordInt(super, "money"), iron = model::recordInt(super, "iron"),
            food = model::recordInt(super, "food");
  const bool moneyOk = king->money() >= money, ironOk = king->iron() >= iron,
             foodOk = king->food() >= food;
  v->setItem(itemNum, itemEnough);
  v->setResource(money, moneyOk, iron, ironOk, food, foodOk);
  const bool strenOk = general->stren() >= MinStrenToRebirth;
  v->setEnoughStren(strenOk);
  // All five conditions must hold: items, money, iron, food and the least stren. Each is also
  // shown on its own above, so the player can see which one keeps the button off.
  v->setBtnZhuanShengEnable(itemEnough && moneyOk && ironOk && foodOk && strenOk);
}

}  // namespace quorvel::controller
