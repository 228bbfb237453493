/*
 * Server messages about cities are merged into the city model, and the model's change events
 * redraw the map and the selected city's panel if they are on stage. Button handlers run the other
 * way: they set the selection in mState or end in a request for an attack or an award. The world
 * map loads the masks that the prefecture screen also draws with, so it is meant to open first,
 * and closing it closes the prefecture screen. The selection lives only while the prefecture
 * screen is open, which is why a fight needs separate backup fields to bring it back.
 */
#include "client/controller/AttackCityController.h"

#include "client/controller/FightAnswer.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "client/EventReport.h"
#include "client/model/AttackCityModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/PlayerFightInfoModel.h"
#include "client/model/SystemModel.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/Calendar.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/city/CityMasks.h"
#include "client/view/city/GongChengJiangLiView.h"
#include "client/view/city/GongChengLueDi2View.h"
#include "client/view/city/GongChengLueDiView.h"
#include "client/xp/Messages.h"
#include "platform/display/AlphaMask.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::AttackCityModel;
using model::CityModel;
using model::Model;
using utils::Value;
using view::city::CityMasks;
using view::city::GongChengJiangLiView;
using view::city::GongChengLueDi2View;
using view::city::GongChengLueDiView;

AttackCityController::AttackCityController(std::string name) : Controller(std::move(name)) {}
AttackCityController::~AttackCityController() = default;

void AttackCityController::initEventWatcher() {
  // Boxes with a confirm callback and hooks given through the setters are kept. For that the
  // setters must have run before this point; otherwise the context's own are taken.
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  if (!mHooksGiven && hasContext()) mHooks = arena::Hooks::of(ctx());
  watch<::xp::data::City>([this](const ::xp::data::City& m) { onDataCity(m); });
  watch<::xp::data::CityList>([this](const ::xp::data::CityList& m) { onDataCityList(m); });
  // One handler serves both models and chooses by the start of the changed model's name: rfind
  // with position 0 matches at the beginning and nowhere else.
  auto onChange = [this](platform::display::Event& e) {
    const auto* data = e.dataAs<Value>();
    if (!data) return;
    const std::string& name = data->get("name").asText();
    if (name.rfind("city", 0) == 0) {
      if (mApplyingList)
        mListChanged = true;
      else
        refreshCityScreens();
    } else if (name.rfind("playerFightInfo", 0) == 0) {
      // A defender's figures may arrive after the panel was drawn, so a change to them redraws
      // that panel alone.
      updateGongChengLueDi2View3();
    }
  };
  if (auto model = cities()) watchModel(model, Model::CHANGE, onChange);
  if (hasContext() && ctx().modelsPtr)
    watchModel(ctx().models().militaryModel(), Model::CHANGE, onChange);
}

// Null when there is no context or no models yet. Callers must test the result before using it.
std::shared_ptr<AttackCityModel> AttackCityController::cities() const {
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().attackCityModel();
}
int64_t AttackCityController::lordId() const { return ctx().models().junZhuModel()->id(); }
int64_t AttackCityController::serverTime() const {
  return ctx().models().systemModel()->serverTime();
}
int64_t AttackCityController::monotonicNow() const { return ctx().runtime().clock().nowMs(); }
// At 22:30 local time this gives 30 minutes, 1800000 ms. At 23:30 the next 23:00 is tomorrow's, so
// on a day without a clock change it gives 23.5 hours.
int64_t AttackCityController::awardTimeLeft(int64_t now) {
  return utils::Calendar::nextLocalTime(now, 23, 0) - now;
}
int64_t AttackCityController::midnightLeft(int64_t now) {
  return utils::Calendar::nextLocalTime(now, 0, 0) - now;
}

// ---- messages ---------------------------------------------------------------

void AttackCityController::onDataCity(const ::xp::data::City& m) {
  // Within 10 s of the lord's own attack (on the monotonic clock) a city
  // waits; the held copies go in arrival order once the window ends.
  if (mState->attackPending) {
    // With an attack sent at 5000 and a city arriving at 8000, left is 5000 + 10000 - 8000 = 7000
    // ms. Zero or less means the window is over and the city is applied at once.
    const int64_t left = mState->attackMono + AttackHoldMs - monotonicNow();
    if (left > 0) {
      // A copy is kept because the queue outlives the reference passed to this call.
      mState->held.push_back(std::make_shared<::xp::data::City>(m));
      // One timer serves the whole queue. The first held city starts it with the time left in the
      // window, and later ones join without prolonging the wait.
      if (!mState->holdTimer.active())
        mState->holdTimer = ctx().runtime().timers().setTimeout(
            std::min(left, AttackHoldMs), scope().guard([this] { releaseHeld(); }));
      return;
    }
  }
  mState->attackPending = false;
  updateCity(m);
}

void AttackCityController::releaseHeld() {
  mState->holdTimer.reset();
  mState->attackPending = false;
  // The queue is moved out before it is walked, so a handler that runs inside updateCity and holds
  // another city cannot change the vector under the loop.
  auto held = std::exchange(mState->held, {});
  for (const auto& city : held) updateCity(*city);
}

void AttackCityController::onDataCityList(const ::xp::data::CityList& m) {
  // A list is newer than any city still held: those of its cities are dropped.
  auto& held = mState->held;
  // Without this, releaseHeld would later write the older copy over the list's values. Held cities
  // that the list does not name stay queued.
  for (const auto& city : m.citylist())
    held.erase(std::remove_if(held.begin(), held.end(),
                              [&](const auto& h) { return h->id() == city.id(); }),
               held.end());
  // Each city's change would redraw the screens that show them all: they
  // are redrawn once, after the whole list.
  mApplyingList = true;
  mListChanged = false;
  try {
    for (const auto& city : m.citylist()) updateCity(city);
  } catch (...) {
    // The flag must fall on a throw as well. Left set, it would make later city changes mark the
    // screens stale without redrawing them.
    mApplyingList = false;
    throw;
  }
  mApplyingList = false;
  // A list that raised no city change causes no redraw.
  if (std::exchange(mListChanged, false)) refreshCityScreens();
}

// Redraws what depends on city ownership: the map's totals and the selected city's details. Both
// updates do nothing when their screen is not on stage, so this may be called at any time, and the
// source bar hook may be unset.
void AttackCityController::refreshCityScreens() {
  updateGongChengLueDiView();
  updateGongChengLueDi2View2();
  if (mHooks.updateSourceBar) mHooks.updateSourceBar();
}

// Merges one message into the model. Fields absent from the message keep their old values, so the
// server may send a city in part.
void AttackCityController::updateCity(const ::xp::data::City& m) {
  auto model = cities();
  if (!model) return;
  // The id comes from the message and becomes part of a sub-model's name, so anything outside 1 to
  // CityCount is dropped before a model could be created for it.
  if (m.id() < 1 || m.id() > AttackCityModel::CityCount) {
    platform::runtime::trace("[AttackCity] city " + std::to_string(m.id()) +
                             " is no city; dropped");
    return;
  }
  auto city = model->getCityModel(m.id());
  if (!city) {
    // A city seen for the first time is added to the parent model before its values are set,
    // because the redraw code looks cities up through that parent.
    city = Model::create<CityModel>(AttackCityModel::getCitySubModelName(m.id()));
    model->addSubModel(AttackCityModel::SubModelType_City, city);
  } else if (m.has_awardonwer() && m.awardonwer() == 0 && model->selfAwardCity(lordId())) {
    // This test runs before setValues, so selfAwardCity answers from the state before this
    // message: the lord had an award to claim and a city's award owner is now being cleared.
    closeView<GongChengJiangLiView>();
  }
  // The present fields are gathered first and handed over in a single setValues call rather than
  // one by one.
  Value::Record update;
  auto copy = [&update](bool present, auto key, auto value) {
    if (present) Model::put(update, key, value);
  };
  copy(m.id() != 0, CityModel::Id, m.id());
  // The message carries a number here and the model a flag: any value but 0 becomes true.
  copy(m.has_first(), CityModel::First, m.first() != 0);
  copy(m.has_owner(), CityModel::Owner, m.owner());
  copy(m.has_ownername(), CityModel::OwnerName, m.ownername());
  copy(m.has_ownerlevel(), CityModel::OwnerLevel, m.ownerlevel());
  copy(m.has_ownecountry(), CityModel::OwnerCountry, m.ownecountry());
  copy(m.has_capturedtime(), CityModel::CapturedTime, m.capturedtime());
  copy(m.has_cd(), CityModel::Cd, m.cd());
  copy(m.has_awardonwer(), CityModel::AwardOwner, m.awardonwer());
  city->setValues(std::move(update));
  // The attacked city's new state ends the attack in flight; the claimed
  // city's new award owner, the claim.
  if (m.id() == mState->attackedCity) mAttack.settle();
  // A message for the claimed city that lacks the award owner says nothing about the claim, so it
  // stays in flight.
  if (m.id() == mState->claimedCity && m.has_awardonwer()) mClaim.settle();
}

// ---- world map --------------------------------------------------------------

void AttackCityController::showGongChengLueDiView() {
  // With the map on stage its masks are already there and openMap is enough. During a load nothing
  // is done, since the load's callback opens the map itself; a second load would decode the same
  // images twice.
  if (inStage<GongChengLueDiView>() || mState->loadingMap) {
    if (!mState->loadingMap) openMap();
    return;
  }
  auto masks = std::make_shared<CityMasks>();
  utils::AssetsManager* assets = ctx().assetsManagerPtr;
  // Without an assets manager there is nothing to load from, so the map opens with masks that were
  // never decoded.
  if (!assets) {
    mState->masks = masks;
    openMap();
    return;
  }
  std::vector<std::string> paths;
  for (const char* name : CityMasks::AlphaImgNames) paths.push_back(CityMasks::pathOf(name));
  mState->loadingMap = true;
  assets->loadByteArrays(paths, scope().guard([this, masks, assets] {
    mState->loadingMap = false;
    // decode is given two sources for an image: its raw bytes, and a mask made from an already
    // loaded texture. The second returns null when there is no such texture.
    masks->decode(
        [assets](const std::string& name) { return assets->getByteArray(name); },
        [assets](const std::string& name) -> std::shared_ptr<platform::display::AlphaMask> {
          auto texture = assets->getTexture(name);
          return texture ? platform::display::AlphaMask::fromTexture(*texture) : nullptr;
        });
    // The masks' pixels are all that is kept.
    std::vector<std::string> names(CityMasks::AlphaImgNames.begin(),
                                   CityMasks::AlphaImgNames.end());
    // Both forms of each image are let go after decoding, which must therefore be finished by now.
    assets->releaseByteArrays(names);
    for (const auto& name : names) assets->removeTexture(name);
    mState->masks = masks;
    openMap();
  }));
}

void AttackCityController::openMap() {
  // The masks are handed over ahead of openView, so that they are in place when the shown callback
  // starts filling the map.
  if (auto* v = getView<GongChengLueDiView>()) v->setMasks(mState->masks);
  openView<GongChengLueDiView>(
      {.shown =
           [this](GongChengLueDiView&) {
             updateGongChengLueDiView();
             if (mState->prefectureBackup > 0) {
               // A fight left a selection to restore. It must be back in the lookup fields before
               // the prefecture screen opens, because that screen reads them. Exchanging with 0
               // uses the backup up: with backups 3 and 17 the screen opens on prefecture 3, city
               // 17, and the next opening of the map shows just the map.
               mState->lookupPrefecture = std::exchange(mState->prefectureBackup, 0);
               mState->lookupCity = std::exchange(mState->cityBackup, 0);
               showGongChengLueDi2View();
             }
           },
       .built =
           [this](GongChengLueDiView& v) {
             v.textOf = [this](const std::string& key) { return text(key); };
             connect(v.onBtnZhou, [this](int p) { cb_onBtnZhou(p); });
             connect(v.onBtnQianWang, [this] { cb_onBtnQianWang(); });
           },
       .closed =
           [this](GongChengLueDiView& v) {
             // The prefecture screen borrows this screen's masks: it goes too.
             closeView<GongChengLueDi2View>();
             // View and state both drop their reference; the next opening of the map loads the
             // masks again.
             v.setMasks(nullptr);
             mState->masks.reset();
           }});
}

void AttackCityController::updateGongChengLueDiView() {
  auto* v = inStage<GongChengLueDiView>();
  auto model = cities();
  if (!v || !model) return;
  auto lord = ctx().models().junZhuModel();
  const int kingdom = lord->kingdom();
  v->setCapturedCityCount(model->capturedCityCount());
  // Country numbers 1, 2 and 3 stand for Wei, Shu and Wu throughout these counts.
  v->setWeiCityCount(model->getCountryCityCount(1));
  v->setShuCityCount(model->getCountryCityCount(2));
  v->setWuCityCount(model->getCountryCityCount(3));
  v->setCountryCapitalCount(model->getCountryCapitalCount(kingdom));
  v->setMoneyAdd(model->getCountryResAddition(kingdom, CityModel::ResType_Money));
  v->setFoodAdd(model->getCountryResAddition(kingdom, CityModel::ResType_Food));
  v->setIronAdd(model->getCountryResAddition(kingdom, CityModel::ResType_Iron));
  v->setSelfCountry(kingdom);
  auto own = model->selfCapturedCity(lordId());
  v->setSelfCityName(own ? own->cityName() : std::string());
  // A prefecture takes its colour and lord from its capital city. One whose capital has not been
  // received is skipped and keeps what the map showed before.
  for (int p = 1; p <= AttackCityModel::PrefectureCount; ++p)
    if (auto capital = model->getCapitalCity(p))
      v->setPrefecture(AttackCityModel::prefectureName(p), capital->ownerCountry(),
                       capital->ownerName());
  // The time left is worked out from the server time at this redraw, not from the device's own
  // clock.
  v->setAwardLeftTime(awardTimeLeft(serverTime()));
}

// The city is left unset: closing the prefecture screen put it to 0, and updateGongChengLueDi2View
// then selects the first city of the prefecture.
void AttackCityController::cb_onBtnZhou(int prefecture) {
  mState->lookupPrefecture = prefecture;
  showGongChengLueDi2View();
}

// Jumps to the city the lord holds. Setting the city along with the prefecture keeps the screen
// from falling back to the first in the list.
void AttackCityController::cb_onBtnQianWang() {
  auto model = cities();
  auto own = model ? model->selfCapturedCity(lordId()) : nullptr;
  if (!own) return;
  mState->lookupPrefecture = own->prefecture();
  mState->lookupCity = own->id();
  showGongChengLueDi2View();
}

// ---- prefecture screen ------------------------------------------------------

void AttackCityController::showGongChengLueDi2View() {
  const int prefecture = mState->lookupPrefecture;
  // Also stops an opening with no prefecture chosen, as the field is 0 after the screen was
  // closed.
  if (prefecture < 1 || prefecture > AttackCityModel::PrefectureCount) return;
  if (!inStage<GongChengLueDiView>())
    platform::runtime::trace("[AttackCity] the prefecture screen opens without the world map");
  if (auto* v = getView<GongChengLueDi2View>()) v->setMasks(mState->masks);
  openView<GongChengLueDi2View>(
      {.shown =
           [this](GongChengLueDi2View&) {
             // The order matters: the first call may choose the default city, and the next two
             // read that choice.
             updateGongChengLueDi2View();
             updateGongChengLueDi2View2();
             updateGongChengLueDi2View3();
           },
       .built =
           [this](GongChengLueDi2View& v) {
             v.textOf = [this](const std::string& key) { return text(key); };
             // Passed as a function, so the view reads the current server time whenever it needs
             // it instead of keeping one value.
             v.serverTime = [this] { return serverTime(); };
             connect(v.onBtnChengChi, [this](int id) { cb_onBtnChengChi(id); });
             connect(v.onBtnAttack, [this] { cb_onBtnAttack(); });
             connect(v.onBtnLingQu, [this] { showGongChengJiangLiView(); });
           },
       .closed =
           [this](GongChengLueDi2View& v) {
             // The selection ends with the screen. Code that needs it afterwards has to save it
             // before closing, as hideViewsForBattleStart does.
             mState->lookupPrefecture = 0;
             mState->lookupCity = 0;
             v.setMasks(nullptr);
           }});
}

void AttackCityController::updateGongChengLueDi2View() {
  auto* v = inStage<GongChengLueDi2View>();
  auto model = cities();
  if (!v || !model) return;
  const auto list = model->getPrefectrueCities(mState->lookupPrefecture);
  // A city chosen beforehand is kept. With an empty list the selection stays 0, and the detail
  // updates return early unless the model has a city for it.
  if (mState->lookupCity == 0 && !list.empty()) mState->lookupCity = list.front()->id();
  // A lord id of 0 must not count as an owner: it would match a city whose owner is 0 and mark it
  // as the lord's own. The lord > 0 tests here and in updateGongChengLueDi2View2 prevent that.
  const int64_t lord = lordId();
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& c = list[i];
    v->setCity(static_cast<int>(i), c->id(), c->cityType(), c->cityName(), c->ownerCountry(),
               c->ownerName(), c->ownerLevel(), lord > 0 && c->owner() == lord);
  }
  v->setButtonSelected(mState->lookupCity);
  auto capital = model->getCapitalCity(mState->lookupPrefecture);
  v->setLookupPrefecture(AttackCityModel::prefectureName(mState->lookupPrefecture),
                         capital ? capital->ownerCountry() : 0);
}

void AttackCityController::updateGongChengLueDi2View2() {
  auto* v = inStage<GongChengLueDi2View>();
  auto model = cities();
  if (!v || !model) return;
  auto c = model->getCityModel(mState->lookupCity);
  if (!c) return;
  const int64_t lord = lordId();
  v->setLookupCity(c->cityName(), c->resType(), c->resAdd(), c->cd(), c->hasGenerals(),
                   c->hasEquips(), c->hasGems());
  // Each button is left as it is while its request is in flight; otherwise a city change arriving
  // meanwhile could enable it again before the answer.
  if (!mAttack.inFlight()) v->setBtnGongChengEnabled(!(lord > 0 && c->owner() == lord));
  if (!mClaim.inFlight()) v->setBtnLingQuEnabled(model->selfAwardCity(lord) != nullptr);
}

// Adds up the eight slots of a computer army and picks its leader. A missing table or record
// leaves found false; a record without one usable slot has found true and counted false, and the
// caller treats the two differently.
AttackCityController::Defender AttackCityController::computerDefender(
    int armyUnit, const utils::DataTable* tables) {
  Defender d;
  if (!tables) return d;
  const Value* record = tables->getRecord("armyUnits", Value(armyUnit));
  if (!record) return d;
  d.found = true;
  int leaderStats = 0;
  int64_t power = 0, soldiers = 0;
  for (int slot = 1; slot <= 8; ++slot) {
    const std::string n = std::to_string(slot);
    const Value* general = tables->getRecord("general", record->get("general" + n));
    const Value* army = tables->getRecord("army", record->get("army" + n));
    // A slot needs both a general and a soldier type; one without the other adds nothing to the
    // totals.
    if (!general || !army) continue;
    const int64_t stats = general->get("command").asInt() + general->get("force").asInt() +
                          general->get("brains").asInt();
    const int level = static_cast<int>(record->get("general" + n + "Lv").asInt());
    const int64_t count = record->get("army" + n + "Num").asInt();
    // A higher level or higher stats is enough to replace the leader so far, so slot order
    // matters. With slot 1 at level 10 and stats 200, slot 2 at level 12 and stats 150 takes over,
    // and slot 3 at level 11 and stats 160 then replaces that one.
    if (!d.counted || level > d.level || stats > leaderStats) {
      d.leader = static_cast<int>(record->get("general" + n).asInt());
      d.level = level;
      leaderStats = static_cast<int>(stats);
    }
    d.counted = true;
    // The product is formed before the division, which truncates per slot. Stats of 200 with
    // attack 30, defence 20 and hp 50 make 300; with 150 soldiers that is 45000 / 100 = 450.
    power += (stats + army->get("attack").asInt() + army->get("defence").asInt() +
              army->get("hp").asInt()) *
             count / 100;
    soldiers += count;
  }
  // The sums run in 64 bits and are clamped to int at the end, so a huge army shows the largest
  // int rather than a wrapped number.
  d.power = utils::saturate_cast<int>(power);
  d.soldiers = utils::saturate_cast<int>(soldiers);
  return d;
}

// Fills the defender panel from one of two sources: the fight info of the player who owns the
// city, or, for a city without an owner, the table record of its computer army.
void AttackCityController::updateGongChengLueDi2View3() {
  auto* v = inStage<GongChengLueDi2View>();
  auto model = cities();
  if (!v || !model) return;
  auto c = model->getCityModel(mState->lookupCity);
  if (!c) return;
  // A throwaway general model, belonging to no parent, that serves to turn a record id into a
  // name, figure and quality.
  auto general = [](int tid) {
    auto g = Model::create<model::GeneralModel>(std::string{});
    g->setTid(tid);
    return g;
  };
  if (c->owner() > 0) {
    auto info = ctx().models().militaryModel()->getPlayerFightInfoModel(c->owner());
    // Clears the panel so that the previous city's defender does not stay on show. A later change
    // of the fight info runs this method again.
    if (!info) {
      v->setArmyInfo(0, "", 0, 0, 0, 0, 0, 0);
      return;
    }
    auto leader = general(info->leader());
    const auto counts = info->armyNum();
    // The int64_t start value sets the type accumulate adds in; a plain 0 would make it add in
    // int.
    const int64_t soldiers = std::accumulate(counts.begin(), counts.end(), int64_t{0});
    v->setArmyInfo(c->ownerCountry(), leader->generalName(), leader->figure(), leader->quality(),
                   utils::saturate_cast<int>(info->leaderStren()), info->leaderLevel(),
                   utils::saturate_cast<int>(soldiers), utils::saturate_cast<int>(info->power()));
    return;
  }
  const Defender d = computerDefender(c->armyUnit(), ctx().tablesPtr);
  // An unknown record leaves the panel untouched, while a known one with no usable slot clears it
  // below.
  if (!d.found) return;
  if (!d.counted) {
    v->setArmyInfo(0, "", 0, 0, 0, 0, 0, 0);
    return;
  }
  auto leader = general(d.leader);
  v->setArmyInfo(c->ownerCountry(), leader->generalName(), leader->figure(), leader->quality(), 0,
                 d.level, d.soldiers, d.power);
}

void AttackCityController::cb_onBtnChengChi(int cityId) {
  // A click arriving after the screen closed would otherwise set a selection that closing has just
  // reset.
  if (!inStage<GongChengLueDi2View>()) return;
  mState->lookupCity = cityId;
  updateGongChengLueDi2View2();
  updateGongChengLueDi2View3();
}

void AttackCityController::cb_onBtnAttack() {
  if (inStage<GongChengLueDi2View>()) attack(mState->lookupCity);
}

// Runs the checks in order: reputation, army, attack in flight, cooldown cost, second city. Each
// failed check ends here with a box or a trace, and a question continues only from its confirm
// callback, so the request goes out last.
void AttackCityController::attack(int id) {
  auto model = cities();
  if (!model || id < 1 || id > AttackCityModel::CityCount) return;
  auto c = model->getCityModel(id);
  if (!c) return;
  auto lord = ctx().models().junZhuModel();
  if (lord->reputationLevel() < c->needRepuLevel()) {
    if (mBoxes.simple)
      mBoxes.simple(utils::StringFomart::formatString(
          text("AttackCityRepuLimit"), model::JunZhuModel::getRepuTtitle(c->needRepuLevel())));
    return;
  }
  // A hook that is not set counts as having no army, which blocks the attack.
  if (!mHooks.hasActiveArmy || !mHooks.hasActiveArmy()) {
    if (mBoxes.confirm)
      mBoxes.confirm(text("NoArmyUnit"), scope().guard([this] {
        if (mHooks.showFormation) mHooks.showFormation();
      }),
                     nullptr);
    return;
  }
  // Tested before the questions below, so the player is not asked to confirm an attack that would
  // not be sent.
  if (mAttack.inFlight()) {
    platform::runtime::trace("[AttackCity] an attack is in flight; not sent again");
    return;
  }
  // The last question, kept as a function because it follows either directly or after the cooldown
  // box. It looks up the lord's city when it runs, as that may have changed while the first box
  // was open.
  auto second = [this, id] {
    auto m = cities();
    if (m && m->selfCapturedCity(lordId())) {
      if (mBoxes.confirm)
        mBoxes.confirm(text("AttackSecondCityTip"), scope().guard([this, id] { doAttack(id); }),
                       nullptr);
      return;
    }
    doAttack(id);
  };
  // The cooldown is an end time on the server's clock: it holds while cd is later than now. The
  // cost is read once and captured, so the gold check uses the price the box showed.
  if (c->cd() > serverTime()) {
    const int cost = c->cdAttackCost();
    if (mBoxes.confirm)
      mBoxes.confirm(utils::StringFomart::formatString(text("AttackCityCostTip"), cost),
                     scope().guard([this, cost, second] {
                       // Gold is read on confirmation, since it may have changed while the box was
                       // open.
                       if (utils::saturate_cast<int>(ctx().models().junZhuModel()->gold()) < cost) {
                         if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
                         return;
                       }
                       second();
                     }),
                     nullptr);
    return;
  }
  second();
}

void AttackCityController::doAttack(int cityId) {
  ::xp::req::AttackCity request;
  request.set_cityid(cityId);
  auto* v = inStage<GongChengLueDi2View>();
  // When send refuses, nothing below may run: it would restart the hold window and change the city
  // whose update settles the attack already in flight.
  if (!mAttack.send(request, fightAnswer(lordId()), v ? v->mBtn_GongCheng.ptr() : nullptr)) return;
  mState->attackPending = true;
  // The hold window is measured on the monotonic clock, so a correction of the server time neither
  // stretches nor cuts it.
  mState->attackMono = monotonicNow();
  mState->attackedCity = cityId;
  EventReport::instance().event("EVENT_ATTACKCITY");
}

// ---- award screen -----------------------------------------------------------

void AttackCityController::showGongChengJiangLiView() {
  if (auto* v = getView<GongChengJiangLiView>())
    v->leftToMidnight = [this] { return midnightLeft(serverTime()); };
  openView<GongChengJiangLiView>(
      {.shown = [this](GongChengJiangLiView&) { updateGongChengJiangLiView(); },
       .built =
           [this](GongChengJiangLiView& v) {
             v.textOf = [this](const std::string& key) { return text(key); };
             connect(v.onBtnLingQu, [this] { cb_onBtnLingQu(); });
           }});
}

void AttackCityController::updateGongChengJiangLiView() {
  auto* v = inStage<GongChengJiangLiView>();
  auto model = cities();
  if (!v || !model) return;
  auto award = model->selfAwardCity(lordId());
  if (!award) {
    // Nothing is left to claim, so the screen closes instead of showing an empty award.
    closeView<GongChengJiangLiView>();
    return;
  }
  v->setAwards(award->hasGenerals(), award->hasEquips(), award->hasGems());
}

void AttackCityController::cb_onBtnLingQu() {
  auto model = cities();
  // Looked up again at the click, because the award may have gone since the screen was filled.
  auto award = model ? model->selfAwardCity(lordId()) : nullptr;
  if (!award) return;
  ::xp::req::GetCityAward request;
  request.set_cityid(award->id());
  auto* v = inStage<GongChengJiangLiView>();
  // The city is noted after a successful send; updateCity compares against it to settle the claim.
  if (mClaim.send(request, v ? v->mBtn_LiJiChongZhi.ptr() : nullptr))
    mState->claimedCity = award->id();
}

// ---- battle hand-over -------------------------------------------------------

void AttackCityController::hideViewsForBattleStart() {
  // Both screens must be on stage. In any other case they stay as they are and no backup is made,
  // so showViewsForBattleEnd has nothing new to restore.
  if (!inStage<GongChengLueDiView>() || !inStage<GongChengLueDi2View>()) return;
  // Saved before closing, since the prefecture screen's closed callback sets both lookup fields to
  // 0.
  mState->prefectureBackup = mState->lookupPrefecture;
  mState->cityBackup = mState->lookupCity;
  closeView<GongChengLueDi2View>();
  closeView<GongChengLueDiView>();
}

void AttackCityController::showViewsForBattleEnd() {
  // Opening the map is enough: its shown callback takes the backups and opens the prefecture
  // screen. This may happen later than this call, because closing the map dropped the masks and
  // they have to load first.
  if (mState->prefectureBackup != 0 && mState->cityBackup != 0) showGongChengLueDiView();
}

}  // namespace quorvel::controller
