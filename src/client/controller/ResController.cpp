/*
 * Runs the resource side of the buildings: harvests, production boosts, bought resources, and the
 * figures on the production, wall and store screens. Server messages are written into the building
 * and lord models, and the change events of those models then drive the views and the harvest
 * buttons. A harvest is followed through mState, which pairs the request with its answer and with
 * the stock change that comes after it. Purchases take their price from the tables, ask in a
 * message box and send only on OK.
 */
#include "client/controller/ResController.h"

#include <algorithm>
#include <cmath>

#include "client/Constants.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/model/BuildingModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/LordCityFields.h"
#include "client/model/ModelManager.h"
#include "client/model/ResModel.h"
#include "client/model/SystemModel.h"
#include "client/scenes/MainMapScene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/building/CangKuView.h"
#include "client/view/building/ProductionView.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::BuildingModel;
using model::JunZhuModel;
using model::LordCityFields;
using model::ResModel;
using platform::runtime::trace;
using utils::StringFomart;
using utils::Value;
using namespace view::building;

ResController::ResController(std::string name) : Controller(std::move(name)) {}

// The message watchers need no models to be registered, so they come before the context test. Both
// models share one listener, and onModelChange tells them apart by the change's "name".
void ResController::initEventWatcher() {
  watch<::xp::data::Res>([this](const ::xp::data::Res& m) { onDataRes(m); });
  watch<::xp::data::ResList>([this](const ::xp::data::ResList& m) {
    for (const auto& res : m.reslist()) onDataRes(res);
  });
  watch<::xp::data::ResAddition>(
      [this](const ::xp::data::ResAddition& m) { onDataResAddition(m); });
  if (!hasContext() || !ctx().modelsPtr) return;
  auto listener = [this](platform::display::Event& e) {
    if (const auto* change = e.dataAs<Value>()) onModelChange(change->asRecord());
  };
  watchModel(ctx().models().buildingModel(), model::Model::CHANGE, listener);
  watchModel(ctx().models().junZhuModel(), model::Model::CHANGE, listener);
}

// These accessors dereference without a test, so they may be used only once the context has its
// models.
model::BuildingModel& ResController::building() const { return *ctx().models().buildingModel(); }
model::JunZhuModel& ResController::lord() const { return *ctx().models().junZhuModel(); }
// Harvest times come from the server, so they are measured against the server's time and not the
// device's clock.
int64_t ResController::now() const { return ctx().models().systemModel()->serverTime(); }
std::string ResController::text(const std::string& key) const { return ctx().texts().getText(key); }

void ResController::onDataRes(const ::xp::data::Res& message) {
  const int id = message.id();
  // Ids outside the building range are dropped before a sub-model could be created for them.
  if (id < Constants::BuildingWall || id > Constants::BuildingIronMine3) {
    trace("res: a harvest state of building " + std::to_string(id) + " is dropped");
    return;
  }
  auto res = building().getResModel(id);
  // The first state received for a building creates its sub-model; later ones update the same
  // model.
  if (!res) {
    res = model::Model::create<ResModel>(ResModel::nameOf(id));
    building().addSubModel(BuildingModel::SubModelType_Res, res);
  }
  // The harvest this client asked for is answered: its gain is the next
  // change of the lord's stock.
  if (id == mState->building && mState->type != 0) mState->building = -id;
  Value::Record update;
  model::Model::put(update, ResModel::Id, id);
  model::Model::put(update, ResModel::LastHarvestTime,
                    Value(utils::WireInt64{message.lastharvesttime()}));
  res->setValues(std::move(update));
}

// Only fields present in the message enter the update. Copying absent ones would overwrite the
// other resources' boosts with the message's default values.
void ResController::onDataResAddition(const ::xp::data::ResAddition& m) {
  Value::Record update;
  if (m.has_rmbadd()) model::Model::put(update, LordCityFields::RmbAddition, Value(m.rmbadd()));
  if (m.has_moneyaddcd())
    model::Model::put(update, LordCityFields::MoneyRmbAdditionCD,
                      Value(utils::WireInt64{m.moneyaddcd()}));
  if (m.has_foodaddcd())
    model::Model::put(update, LordCityFields::FoodRmbAdditionCD,
                      Value(utils::WireInt64{m.foodaddcd()}));
  if (m.has_ironaddcd())
    model::Model::put(update, LordCityFields::IronRmbAdditionCD,
                      Value(utils::WireInt64{m.ironaddcd()}));
  lord().setValues(std::move(update));
}

// The storage limit shared by all three resources. It comes from the store's level record; with
// level 0 or no such record it falls back to the initial value, and to 0 when no table gives one.
double ResController::resCapacity() const {
  const int level = building().getBuildingLv(Constants::BuildingStore);
  if (level > 0)
    if (const Value* store = ctx().tables().getRecord("store", Value(level)))
      return store->get("resCapacity").asNumber();
  // Record 0's column, or the pack's table of named values.
  if (const Value* initial = ctx().tables().getRecord("initValue", Value(0)))
    return initial->get("storeLimit").asNumber();
  const Value* named = ctx().tables().getRecord("initValue", Value("storeLimit"));
  return named ? named->get("value").asNumber() : 0;
}

// Sends the harvest and notes what showGain needs later. The building in mState is positive while
// the answer is awaited; onDataRes turns it negative, for example 7 into -7, once the new harvest
// time has come.
void ResController::hareset(int id) {
  if (id < Constants::BuildingWall || id > Constants::BuildingIronMine3) return;
  ::xp::req::Harvest request;
  request.set_buildid(id);
  send(request);
  using namespace Constants;
  // The stock is taken before the answer can change it, as the base for the gain. An id in none of
  // the three groups clears the state, so an earlier harvest's gain is not shown for it.
  if (id >= BuildingHouse1 && id <= BuildingHouse3)
    *mState = {ResType_Money, lord().money(), id};
  else if (id >= BuildingFarm1 && id <= BuildingFarm3)
    *mState = {ResType_Food, lord().food(), id};
  else if (id >= BuildingIronMine1 && id <= BuildingIronMine3)
    *mState = {ResType_Iron, lord().iron(), id};
  else
    *mState = {};
}

namespace {
// Besides naming the resource this is the check of the type: null ends the caller. That is why the
// later choices can take whatever is neither money nor iron to be food.
const char* resNameKey(int type) {
  switch (type) {
    case Constants::ResType_Money:
      return "ResName_Money";
    case Constants::ResType_Iron:
      return "ResName_Iron";
    case Constants::ResType_Food:
      return "ResName_Food";
    default:
      return nullptr;
  }
}
}  // namespace

// Offers the production boost for one resource. The gold is compared before the box opens, so a
// lord who cannot pay sees the shortage message and no question.
void ResController::addition(int resType) {
  const char* nameKey = resNameKey(resType);
  if (!nameKey) return;
  const Value* house = ctx().tables().getRecord("house", Value(1));
  // The price is read from the record of house level 1 for all three resources, whatever the
  // levels of the buildings.
  const int64_t price = house ? house->get("additionCost").asInt() : 0;
  const auto gold = static_cast<int64_t>(lord().gold());
  auto& messages = *ctx().controllers().messageController();
  if (gold < price) {
    messages.showMsgNotEnoughGold(static_cast<int>(price));
    return;
  }
  messages.showMessageBox(
      StringFomart::formatString(text("ResAddition"), price, text(nameKey), gold),
      scope().guard([this, resType] {
        ::xp::req::BuyResAddition request;
        request.set_res(resType);
        // The boost shows as the end of that resource's boost moving on.
        const int64_t before =
            lord().get(resType == Constants::ResType_Money  ? LordCityFields::MoneyRmbAdditionCD
                       : resType == Constants::ResType_Iron ? LordCityFields::IronRmbAdditionCD
                                                            : LordCityFields::FoodRmbAdditionCD);
        // The earlier end is read at OK, not at the press, so a boost change that arrived while
        // the box was open is not taken for this purchase. An answer without this resource's
        // field, or with the same end, does not count either.
        mBuyBoost.send(request, CostlyRequest::when<::xp::data::ResAddition>(
                                    [resType, before](const ::xp::data::ResAddition& m) {
                                      if (resType == Constants::ResType_Money)
                                        return m.has_moneyaddcd() && m.moneyaddcd() != before;
                                      if (resType == Constants::ResType_Iron)
                                        return m.has_ironaddcd() && m.ironaddcd() != before;
                                      return m.has_foodaddcd() && m.foodaddcd() != before;
                                    }));
      }));
}

// Sells one batch of a resource. The store's level picks the record, the resource picks the
// columns, and the number of earlier purchases picks the price within the list.
void ResController::buyResource(int resType) {
  const char* nameKey = resNameKey(resType);
  if (!nameKey) return;
  const Value* store =
      ctx().tables().getRecord("store", Value(building().getBuildingLv(Constants::BuildingStore)));
  if (!store) return;
  const char* priceColumn = resType == Constants::ResType_Money  ? "moneyPrice"
                            : resType == Constants::ResType_Iron ? "ironPrice"
                                                                 : "foodPrice";
  const char* amountColumn = resType == Constants::ResType_Money  ? "moneyNum"
                             : resType == Constants::ResType_Iron ? "ironNum"
                                                                  : "foodNum";
  // This count has two uses: it selects the price shown, and it is captured for the answer test,
  // so a purchase is recognised by a count above the one the price was quoted for.
  const int count = resType == Constants::ResType_Money  ? lord().get(JunZhuModel::BuyMoneyTimes)
                    : resType == Constants::ResType_Iron ? lord().get(JunZhuModel::BuyIronTimes)
                                                         : lord().get(JunZhuModel::BuyFoodTimes);
  const auto& prices = store->get(priceColumn).asList();
  // The index below subtracts 1 from the size, which would wrap around on an empty list.
  if (prices.empty()) {
    trace(std::string("res: the store has no ") + priceColumn + "; nothing is sold");
    return;
  }
  // The last price holds for all further purchases: with prices 10, 20 and 50, a count of 0 pays
  // 10, and counts of 2 and 7 both pay 50. A negative count is treated as 0.
  const size_t at = std::min(static_cast<size_t>(std::max(count, 0)), prices.size() - 1);
  const int64_t price = prices[at].asInt();
  const auto gold = static_cast<int64_t>(lord().gold());
  auto& messages = *ctx().controllers().messageController();
  if (price > gold) {
    messages.showMsgNotEnoughGold(static_cast<int>(price));
    return;
  }
  messages.showMessageBox(
      StringFomart::formatString(text("BuyResTip"), price, store->get(amountColumn).asInt(),
                                 text(nameKey), gold),
      scope().guard([this, resType, count] {
        ::xp::req::BuyResource request;
        request.set_res(resType);
        // The purchase shows as that resource's count of purchases rising.
        mBuyBatch.send(request, CostlyRequest::when<::xp::data::User>(
                                    [resType, count](const ::xp::data::User& u) {
                                      if (resType == Constants::ResType_Money)
                                        return u.has_buymoneytimes() && u.buymoneytimes() > count;
                                      if (resType == Constants::ResType_Iron)
                                        return u.has_buyirontimes() && u.buyirontimes() > count;
                                      return u.has_buyfoodtimes() && u.buyfoodtimes() > count;
                                    }));
      }));
}

// With a change record only the building model it carries is looked at; without one all harvest
// states are. Either way the buttons' enabled state is checked afterwards, so that a newly created
// button also gets it.
void ResController::updateResButton(const Value::Record* record) {
  auto* scene = ctx().controllers().buildingController()->mainMapScene();
  if (!scene) return;
  auto look = [this, scene](const model::Model& res) {
    const int id = res.get(ResModel::Id);
    const int64_t last = res.get(ResModel::LastHarvestTime);
    // A time of 0 means no harvest time is known, so the button is left as it is and nothing is
    // scheduled.
    if (last == 0) return;
    const int64_t elapsed = utils::saturating_sub(now(), last);
    if (elapsed >= Constants::ResHarvestCD) {
      scene->createResButton(id);
      return;
    }
    scene->hideResButton(id);
    // The rest is in milliseconds and the delay in seconds: 4000 left gives 4.5. The extra half
    // second puts the recheck after the end of the wait and not right on it.
    scheduleRecheck(id, static_cast<double>(Constants::ResHarvestCD - elapsed) / 1000 + 0.5);
  };
  if (record) {
    auto it = record->find("model");
    if (it != record->end() && it->second.asModel()) look(*it->second.asModel());
  } else {
    for (const auto& res : building().getSubModels(BuildingModel::SubModelType_Res))
      if (res) look(*res);
  }
  checkResState();
}

// Earlier rechecks are not cancelled when a new one is set. That works because the callback reads
// the model afresh: after a newer harvest it finds the wait unfinished, keeps the button hidden
// and schedules again. The scope holds the delayed call, and the guard ties the callback to it.
void ResController::scheduleRecheck(int id, double seconds) {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return;
  scope() += display->scheduler().delayCall(seconds, scope().guard([this, id] {
    auto res = building().getResModel(id);
    // If the sub-model has gone there is nothing to look at alone, so all buildings are refreshed.
    if (!res) {
      updateResButton();
      return;
    }
    // The record imitates a model change, whose "model" entry is what updateResButton reads.
    Value::Record record{{"model", Value(std::static_pointer_cast<model::Model>(res))}};
    updateResButton(&record);
  }));
}

// Enables each harvest button only while its resource is below the storage limit; at exactly the
// limit it is disabled. Acts only when the base scene is the current one.
void ResController::checkResState() {
  if (!ctx().hasScenes()) return;
  const auto& current = ctx().scenes().currentScene();
  if (!current || current->id() != Constants::SceneID_Base) return;
  auto* scene = ctx().controllers().buildingController()->mainMapScene();
  if (!scene) return;
  const double cap = resCapacity();
  using namespace Constants;
  // The loop relies on the ids being consecutive and ordered as houses, farms, then iron mines;
  // the two upper bounds below pick the stock by that order.
  for (int id = BuildingHouse1; id <= BuildingIronMine3; ++id) {
    const double stock = id <= BuildingHouse3  ? lord().money()
                         : id <= BuildingFarm3 ? lord().food()
                                               : lord().iron();
    scene->setResButtonEnabled(id, stock < cap);
  }
}

// Routes a model change by its "name". Harvest states are matched by prefix, since their names
// begin with the sub-model type and continue with something of their own.
void ResController::onModelChange(const Value::Record& change) {
  auto nameIt = change.find("name");
  const std::string name = nameIt == change.end() ? std::string() : nameIt->second.asText();
  if (name == "Building") {
    // The change is passed along so that a screen is redrawn only when its own building's level is
    // in it. The store screen takes no record, because its limit depends on the store's level.
    updateMinJuView(&change);
    updateNongTianView(&change);
    updateCaiKuangChangView(&change);
    updateChengQiangView(&change);
    updateCangKuView();
  } else if (name == "JunZhu") {
    // Called without the record on purpose: additions and boosts may have changed with the lord,
    // but the lord's change holds no building level, so passing it would make these methods return
    // early. The second group below does get it and looks for its stock there.
    updateMinJuView();
    updateNongTianView();
    updateCaiKuangChangView();
    updateMinJuView2(&change);
    updateNongTianView2(&change);
    updateCaiKuangChangView2(&change);
    updateChengQiangView2(&change);
    updateCangKuView();
    showGain(change);
  } else if (name.rfind(BuildingModel::SubModelType_Res, 0) == 0) {
    updateResButton(&change);
  }
}

// Shows the gain of a harvest above its building. It needs the harvest state to arrive before the
// lord's change, because onDataRes must have turned the building negative first.
void ResController::showGain(const Value::Record& change) {
  if (!ctx().hasScenes()) return;
  const auto& current = ctx().scenes().currentScene();
  if (!current || current->id() != Constants::SceneID_Base) return;
  // Only the harvest's own answer: its building's new harvest time has come.
  if (mState->type == 0 || mState->building >= 0) return;
  const char* key = mState->type == Constants::ResType_Money  ? "money"
                    : mState->type == Constants::ResType_Iron ? "iron"
                                                              : "food";
  auto it = change.find(key);
  // A lord's change without this resource is not the awaited one, so the state is kept for the
  // next.
  if (it == change.end()) return;
  // The gain is the difference to the stock noted at the request: 1200 then and 1500 now pops up
  // 300. The state is copied out and cleared before the display, so one harvest shows a single
  // gain.
  const double gain = it->second.asNumber() - mState->stock;
  const int id = -mState->building;
  const int type = mState->type;
  *mState = {};
  if (auto* scene = ctx().controllers().buildingController()->mainMapScene())
    scene->popGain(id, gain, type);
}

// Common body of the three production screens; the kind selects the view, the current building,
// the table and its speed column. Nothing is drawn when the screen is not on stage or no building
// is current.
void ResController::updateProduction(int kind, const Value::Record* data) {
  auto& bc = *ctx().controllers().buildingController();
  ProductionView* view = nullptr;
  int id = 0;
  const char* table = nullptr;
  const char* speedColumn = nullptr;
  double addition = 0;
  int64_t boost = 0;
  if (kind == Constants::ResType_Money) {
    view = inStage<MinJuView>();
    id = bc.currentMinJuId();
    table = "house";
    speedColumn = "moneySpeed";
    addition = LordCityFields::totalMoneyAddition(lord(), building());
    boost = lord().get(LordCityFields::MoneyRmbAdditionCD);
  } else if (kind == Constants::ResType_Food) {
    view = inStage<NongTianView>();
    id = bc.currentNongTianId();
    table = "farm";
    speedColumn = "foodSpeed";
    addition = LordCityFields::totalFoodAddition(lord(), building());
    boost = lord().get(LordCityFields::FoodRmbAdditionCD);
  } else {
    view = inStage<CaiKuangChangView>();
    id = bc.currentCaiKuangChangId();
    table = "ironmine";
    speedColumn = "ironSpeed";
    addition = LordCityFields::totalIronAddition(lord(), building());
    boost = lord().get(LordCityFields::IronRmbAdditionCD);
  }
  if (!view || id == 0) return;
  const std::string key = BuildingModel::levelKey(id);
  Value level;
  // A change without this building's level concerns something else and is ignored. Without a
  // record the level is read from the model, and a missing one ends the update.
  if (data) {
    auto it = data->find(key);
    if (it == data->end()) return;
    level = it->second;
  } else {
    level = building().getValue(key);
    if (level.isNull()) return;
  }
  const Value* record = ctx().tables().getRecord(table, level);
  if (!record) return;
  // The table holds speeds per second and the screen shows them per hour: 0.5 becomes 1800.
  const double perHour = record->get(speedColumn).asNumber() * 3600;
  const Value* next = ctx().tables().getRecord(table, Value(level.asInt() + 1));
  // The addition is a fraction of the base speed: 0.25 on 1800 shows 450. The part after the
  // decimal point is cut off, not rounded.
  view->setAddition(std::trunc(perHour * addition));
  view->setSpeed(perHour);
  view->setCapacity(resCapacity());
  // At the highest level there is no next record, so the current speed is shown as the next one.
  view->setNextLevelSpeed(next ? next->get(speedColumn).asNumber() * 3600 : perHour);
  view->setBtnZengChanEnabled(boost == 0);
}

void ResController::updateMinJuView(const Value::Record* data) {
  updateProduction(Constants::ResType_Money, data);
}
void ResController::updateNongTianView(const Value::Record* data) {
  updateProduction(Constants::ResType_Food, data);
}
void ResController::updateCaiKuangChangView(const Value::Record* data) {
  updateProduction(Constants::ResType_Iron, data);
}

namespace {
// The value of the key in the change, or in the model without one.
bool carried(const Value::Record* data, const model::Model& model, const char* key, double& out) {
  if (data) {
    auto it = data->find(key);
    // False tells the caller to leave its view alone, as this change does not touch the key; the
    // output keeps its old value.
    if (it == data->end()) return false;
    out = it->second.asNumber();
    return true;
  }
  out = model.getValue(key).asNumber();
  return true;
}
}  // namespace

// This and the two methods below update just the stock figure, and only when the change carries
// it. The view is tested first, so nothing is read while the screen is closed.
void ResController::updateMinJuView2(const Value::Record* data) {
  double v = 0;
  if (auto* view = inStage<MinJuView>(); view && carried(data, lord(), "money", v))
    view->setMoney(v);
}
void ResController::updateNongTianView2(const Value::Record* data) {
  double v = 0;
  if (auto* view = inStage<NongTianView>(); view && carried(data, lord(), "food", v))
    view->setFood(v);
}
void ResController::updateCaiKuangChangView2(const Value::Record* data) {
  double v = 0;
  if (auto* view = inStage<CaiKuangChangView>(); view && carried(data, lord(), "iron", v))
    view->setIron(v);
}

// Refreshes the wall screen when a change carries the wall's level, or in any case without a
// record. Population itself comes from the lord and is set by updateChengQiangView2.
void ResController::updateChengQiangView(const Value::Record* data) {
  auto* view = inStage<ChengQiangView>();
  if (!view) return;
  double level = 0;
  if (!carried(data, building(), "building2Lv", level)) return;
  const Value* record = ctx().tables().getRecord("wall", Value(static_cast<int64_t>(level)));
  if (!record) return;
  const Value* next = ctx().tables().getRecord("wall", Value(static_cast<int64_t>(level) + 1));
  // At the top level the current record stands in for the next, so both columns show the same
  // figures.
  const Value* shown = next ? next : record;
  view->setMaxPopulation(record->get("maxPopulation").asNumber());
  view->setSpeed(record->get("populationSpeed").asNumber() * 3600);
  view->setNextLevelMaxPopulation(shown->get("maxPopulation").asNumber());
  view->setNextLevelSpeed(shown->get("populationSpeed").asNumber() * 3600);
}

void ResController::updateChengQiangView2(const Value::Record* data) {
  double v = 0;
  if (auto* view = inStage<ChengQiangView>(); view && carried(data, lord(), "population", v))
    view->setPopulation(v);
}

// Reads all figures anew instead of picking from a change, since both the building and the lord
// model affect them. One limit serves the three resources.
void ResController::updateCangKuView() {
  auto* view = inStage<CangKuView>();
  if (!view) return;
  const double cap = resCapacity();
  view->setMaxMoney(cap);
  view->setMaxFood(cap);
  view->setMaxIron(cap);
  view->setMoney(lord().money());
  view->setFood(lord().food());
  view->setIron(lord().iron());
}

}  // namespace quorvel::controller
