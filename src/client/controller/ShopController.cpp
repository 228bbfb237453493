/*
 * Runs the trade office from server push to purchase. A pushed shop message goes into the shop
 * model, whose change event refills the screen if it is in the stage. The buttons read the model
 * again, check the lord's means, and ask through a box before a request goes out. Each request
 * carries a test that recognises its answer among later pushes, since a purchase or refresh shows
 * itself in the shop's or the lord's data.
 */
#include "client/controller/ShopController.h"

#include "client/model/ItemSystemModel.h"

#include <utility>

#include "client/EventReport.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/model/BuildingModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryLinks.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/model/TableSource.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/building/ShangMaoFuView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::Model;
using model::ShopModel;
using utils::StringFomart;
using utils::Value;
using view::building::ShangMaoFuView;

namespace {
int itemIconOf(int tid) {
  const char* table = model::ItemModel::templateTable(tid);
  return table ? model::recordInt(model::TableSource::record(table, Value(tid)), "icon") : 0;
}
}  // namespace

ShopController::ShopController(std::string name) : Controller(std::move(name)) {}
ShopController::~ShopController() = default;

void ShopController::initEventWatcher() {
  // Boxes or a score callback set beforehand stay; the defaults fill in just what is empty.
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  if (!mNotEnoughScore && hasContext())
    mNotEnoughScore = [this](int amount) {
      if (ctx().controllersPtr)
        ctx().controllers().messageController()->showMsgNotEnoughScore(amount);
    };
  watch<::xp::data::Shop>([this](const ::xp::data::Shop& m) { updateShop(m); });
  watch<::xp::data::ScoreShop>([this](const ::xp::data::ScoreShop& m) { updateScoreShop(m); });
  // shop() dereferences the models, so this return must stay ahead of the model listener.
  if (!hasContext() || !ctx().modelsPtr) return;
  watchModel(shop(), Model::CHANGE, [this](platform::display::Event& e) {
    const auto* data = e.dataAs<Value>();
    if (data && data->get("name").asText() == "Shop") updateShangMaoFuView();
  });
}

std::shared_ptr<ShopModel> ShopController::shop() const { return ctx().models().shopModel(); }

int ShopController::generalCapacity() const {
  const auto* tables = ctx().tablesPtr;
  return tables ? ctx().models().buildingModel()->generalCapacity(*tables) : 0;
}

int ShopController::generalNumber() const {
  return ctx().models().militaryModel()->generalNumber();
}

// An empty bag counts as unknown, the same as a missing model. That leaves 0 to mean a known bag
// without room, the one value that stops a purchase.
int ShopController::bagEmptyCellCount() const {
  auto items = ctx().models().findModelAs<model::ItemSystemModel>("ItemSystem");
  return items && !items->bag().empty() ? items->bagEmptyCellCount() : -1;
}

void ShopController::updateShop(const ::xp::data::Shop& m) {
  Value::Record update;
  if (m.has_cd()) Model::put(update, ShopModel::Cd, m.cd());
  // The arrays count from 0 and the slots from 1, so item4 sits at index 3 and goes to slotKey(4);
  // both arrays must keep the same order. Presence, not value, decides: a slot sent as 0 is
  // written, while one left out does not enter the update.
  const int32_t slots[] = {m.item1(), m.item2(), m.item3(), m.item4(), m.item5(),
                           m.item6(), m.item7(), m.item8(), m.item9()};
  const bool present[] = {m.has_item1(), m.has_item2(), m.has_item3(), m.has_item4(), m.has_item5(),
                          m.has_item6(), m.has_item7(), m.has_item8(), m.has_item9()};
  for (int i = 0; i < ShopModel::Slots; ++i)
    if (present[i]) update.insert_or_assign(ShopModel::slotKey(i + 1), Value(int64_t{slots[i]}));
  shop()->setValues(std::move(update));
}

view::shop::ShopOffer ShopController::displayOf(const ShopModel::Offer& o) {
  view::shop::ShopOffer d;
  if (o.empty()) return d;
  d.empty = false;
  d.isGeneral = o.isGeneral;
  d.isCostGold = o.isCostGold;
  d.price = o.price;
  if (o.isGeneral) {
    // A throwaway general with nothing but its template id set supplies the name, type, main
    // attribute, picture and quality.
    auto g = Model::create<model::GeneralModel>();
    g->set(model::GeneralModel::Tid, o.tid);
    d.name = g->generalName();
    d.attrName = g->generalTypeName();
    d.attrValue = g->mainAttrValue();
    d.picture = g->figure();
    d.quality = g->quality();
    d.num = 1;
  } else {
    d.name = model::ItemModel::templateName(o.tid);
    d.picture = itemIconOf(o.tid);
    d.num = o.num;
  }
  return d;
}

void ShopController::updateShangMaoFuView() {
  auto* v = inStage<ShangMaoFuView>();
  if (!v) return;
  std::vector<view::shop::ShopOffer> offers;
  for (const auto& offer : shop()->getItemListCollection()) offers.push_back(displayOf(offer));
  v->setItemListData(std::move(offers));
  const int64_t now = ctx().models().systemModel()->serverTime();
  // cd is measured against the server's clock, not the device's. With cd 5000 and a server time of
  // 4200 the screen gets 800; once that time has passed it gets 0. The saturating subtraction
  // keeps extreme values from overflowing.
  v->setRefreshTime(std::max<int64_t>(0, utils::saturating_sub(shop()->cd(), now)));
  auto lord = ctx().models().junZhuModel();
  v->setMoney(lord->money());
  v->setFood(lord->food());
  v->setIron(lord->iron());
  v->setGold(lord->gold());
}

void ShopController::cb_onBtnBuy() {
  auto* v = inStage<ShangMaoFuView>();
  if (!v) return;
  const int index = v->selectedIndex();
  if (index < 0 || !v->selectedItem()) return;
  // The first list row is slot 1. The offer is then read from the model by slot, not from the row
  // on the screen.
  const int slot = index + 1;
  const auto offer = shop()->getItem(slot);
  if (!offer || offer->empty()) return;
  auto lord = ctx().models().junZhuModel();
  const double held = offer->isCostGold ? lord->gold() : lord->money();
  // A price equal to the holding passes: with 100 held, 100 is allowed and 101 opens the box for
  // the lacking currency.
  if (offer->price > held) {
    if (offer->isCostGold && mBoxes.notEnoughGold) mBoxes.notEnoughGold(offer->price);
    if (!offer->isCostGold && mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(offer->price);
    return;
  }
  std::string goods;
  int count = 1;
  if (offer->isGeneral) {
    // As many generals as places means full, so 20 of 20 stops here. Without tables the capacity
    // is 0, which stops a general as well.
    if (generalCapacity() <= generalNumber()) {
      if (mBoxes.simple) mBoxes.simple(text("RecruitOffice_CapacityLimited"));
      return;
    }
    goods = displayOf(*offer).name;
  } else {
    if (bagEmptyCellCount() == 0) {
      if (mBoxes.simple) mBoxes.simple(text("BagFullTip"));
      return;
    }
    goods = model::ItemModel::templateName(offer->tid);
    count = offer->num;
  }
  if (count > 1) goods = std::to_string(count) + text("Ge") + goods;
  const std::string resName = text(offer->isCostGold ? "ResName_Gold" : "ResName_Money");
  const std::string tip = StringFomart::formatString(text("ShopBuyItemTip"), offer->price, resName,
                                                     goods, resName, static_cast<int64_t>(held));
  if (!mBoxes.confirm) return;
  // The whole offer is copied into the callback, so the later comparison covers all that the
  // offer's equality looks at, not just the price.
  mBoxes.confirm(tip, scope().guard([this, slot, confirmed = *offer] {
    // The server may have drawn new offers while the box was open.
    const auto now = shop()->getItem(slot);
    if (!now || !(*now == confirmed)) {
      platform::runtime::trace("[Shop] slot " + std::to_string(slot) +
                               " changed while its box was open; not bought");
      return;
    }
    ::xp::req::BuyShopItem request;
    request.set_index(slot);
    // Looked up again because the screen may have closed while the box was open; the request then
    // goes out with no button. The event is reported just for a request that send accepted.
    auto* shown = inStage<ShangMaoFuView>();
    if (mBuy.send(request, purchaseAnswer(slot, confirmed.isCostGold),
                  shown ? shown->mBtn_GouMai.ptr() : nullptr))
      EventReport::instance().event("EVENT_SHOP_BUY");
  }),
                 nullptr);
}

// A purchase shows as the price paid (the lord's gold or money going down)
// or as its slot's offer changing (emptied, or drawn anew).
CostlyRequest::Answer ShopController::purchaseAnswer(int slot, bool paidInGold) const {
  const auto* field =
      ::xp::data::Shop::descriptor()->FindFieldByName("item" + std::to_string(slot));
  // The slot's value and the holding are taken before the request is sent, so pushes are measured
  // against the state before the purchase. If the slot held 12, a push with 12 or without that
  // slot does not count; one with 0 or 15 does.
  const int before = shop()->position(slot);
  auto lord = ctx().models().junZhuModel();
  const double held = paidInGold ? lord->gold() : lord->money();
  return CostlyRequest::when<::xp::data::Shop>([field, before](const ::xp::data::Shop& m) {
           const auto* reflection = m.GetReflection();
           return field && reflection->HasField(m, field) &&
                  reflection->GetInt32(m, field) != before;
         })
      .orWhen<::xp::data::User>([paidInGold, held](const ::xp::data::User& u) {
        // With 500 held, a push of 380 counts; one of 500 or 620, or one without the field, does
        // not.
        if (paidInGold) return u.has_gold() && static_cast<double>(u.gold()) < held;
        return u.has_money() && static_cast<double>(u.money()) < held;
      });
}

// A refresh shows as the shop with its offers.
CostlyRequest::Answer ShopController::newOffers() {
  return CostlyRequest::when<::xp::data::Shop>([](const ::xp::data::Shop& m) {
    const auto* reflection = m.GetReflection();
    // One slot present is enough, whatever its value; a message that carries just cd is no answer
    // to a refresh.
    for (int slot = 1; slot <= ShopModel::Slots; ++slot)
      if (reflection->HasField(m,
                               m.GetDescriptor()->FindFieldByName("item" + std::to_string(slot))))
        return true;
    return false;
  });
}

void ShopController::cb_onBtnRefresh() {
  // Without a known cost the button does nothing. Iron equal to the cost is enough.
  const auto cost = ShopModel::refreshCost();
  if (!cost) return;
  const double iron = ctx().models().junZhuModel()->iron();
  if (iron < *cost) {
    if (mBoxes.notEnoughIron) mBoxes.notEnoughIron(*cost);
    return;
  }
  if (!mBoxes.confirm) return;
  mBoxes.confirm(
      StringFomart::formatString(text("ShopRefreshTip"), *cost, static_cast<int64_t>(iron)),
      scope().guard([this] {
        auto* shown = inStage<ShangMaoFuView>();
        if (mRefresh.send(::xp::req::RefreshShop{}, newOffers(),
                          shown ? shown->mBtn_ShuaXin.ptr() : nullptr))
          EventReport::instance().event("EVENT_SHOP_REFRESH");
      }),
      nullptr);
}

}  // namespace quorvel::controller
