// The strengthening screen of the military controller: the bag's attribute
// items in a cycle, the current one used on the looked-up general, and the
// effect played on the row of the raised attribute once the server's change
// of that general arrives.
#include <algorithm>

#include "client/Constants.h"
#include "client/EventReport.h"
#include "client/controller/MilitaryController.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/view/military/WuJiangQiangHuaView.h"
#include "client/view/military/WuJiangView.h"
#include "client/xp/Messages.h"

namespace quorvel::controller {

using model::GeneralModel;
using model::ItemModel;
using utils::Value;
using view::military::WuJiangQiangHuaView;

namespace {

// Decides which bag items enter the cycle. effectRowOf depends on this filter, as it sends every
// use it does not name to the brains row.
bool isAttributeItem(const ItemModel& item) {
  const int use = item.itemUseGetItem();
  return use == Constants::ItemUsage_AddCommand || use == Constants::ItemUsage_AddForce ||
         use == Constants::ItemUsage_AddBrains;
}

// The gain of one item: the first amount of its use list (or the amount
// itself when the table gives one number).
int gainOf(const ItemModel& item) {
  // A plain 5 gives 5, a list of 5 and 10 gives 5, and an empty list or any other kind of value
  // gives 0. Amounts beyond the range of an int are clamped instead of wrapping.
  const Value& amounts = item.itemUseGetItemNum();
  if (amounts.isNumber()) return model::Model::saturatedInt32(amounts);
  if (amounts.isList() && !amounts.asList().empty())
    return model::Model::saturatedInt32(amounts.asList().front());
  return 0;
}

// The default stands for AddBrains: only items that passed isAttributeItem become the current one,
// so no other use arrives here.
int effectRowOf(int use) {
  switch (use) {
    case Constants::ItemUsage_AddCommand:
      return WuJiangQiangHuaView::Row_Command;
    case Constants::ItemUsage_AddForce:
      return WuJiangQiangHuaView::Row_Force;
    default:
      return WuJiangQiangHuaView::Row_Brains;
  }
}

}  // namespace

// Null when the controller has no context or models yet; callers test the result before using it.
std::shared_ptr<model::ItemSystemModel> MilitaryController::itemSystem() const {
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().findModelAs<model::ItemSystemModel>("ItemSystem");
}

// The item is resolved from its iid on each call, so one that was used up or removed gives null.
// That null is what makes updateWuJiangQiangHuaItems build the next cycle.
std::shared_ptr<ItemModel> MilitaryController::currentQiangHuaItem() const {
  auto items = itemSystem();
  return items && mState->strenItemIid != 0 ? items->getItemModel(mState->strenItemIid) : nullptr;
}

void MilitaryController::updateWuJiangQiangHuaItems() {
  // Items that arrive while the current one lasts join the cycle only once
  // it is used up.
  if (currentQiangHuaItem()) return;
  auto& state = *mState;
  // The old cycle is emptied before the returns below, so that a missing item system or a bag
  // without attribute items leaves no stale id behind.
  state.strenItems.clear();
  state.strenIndex = -1;
  state.strenItemIid = 0;
  auto items = itemSystem();
  if (!items) return;
  // The cycle follows the bag's order; an iid of 0 is an empty cell.
  for (int64_t iid : items->bag()) {
    if (iid == 0) continue;
    auto item = items->getItemModel(iid);
    if (item && isAttributeItem(*item)) state.strenItems.push_back(iid);
  }
  if (state.strenItems.empty()) return;
  state.strenIndex = 0;
  state.strenItemIid = state.strenItems.front();
}

// Opens only over the general screen. The items are gathered first, and the closing handler clears
// them, so each opening starts again from the first attribute item in the bag.
void MilitaryController::showWuJiangQiangHuaView() {
  if (!inStage<view::military::WuJiangView>()) return;
  updateWuJiangQiangHuaItems();
  openView<WuJiangQiangHuaView>({
      .shown = [this](WuJiangQiangHuaView&) { updateWuJiangQiangHuaView(); },
      .built =
          [this](WuJiangQiangHuaView& v) {
            connect(v.onBtnQiangHua, [this] { cb_onBtnWuJiangQiangHua(); });
            connect(v.onBtnItem, [this] { cb_onWuJiangQiangHuaBtnItem(); });
          },
      .closed =
          [this](WuJiangQiangHuaView&) {
            mState->strenItems.clear();
            mState->strenIndex = -1;
            mState->strenItemIid = 0;
          },
  });
}

void MilitaryController::updateWuJiangQiangHuaView() {
  auto* v = inStage<WuJiangQiangHuaView>();
  if (!v) return;
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  if (!general) return;
  // This must come before the current item is read below: when the last one has been used up, it
  // picks the replacement that the rest of the method shows.
  updateWuJiangQiangHuaItems();
  v->setGeneralName(general->generalName());
  v->setHeadIcon(general->figure());
  v->setQuality(general->quality());
  v->setStren(general->stren());
  v->setLevel(general->level());
  v->setAttrs(general->command(), general->force(), general->brains());
  auto item = currentQiangHuaItem();
  const int use = item ? item->itemUseGetItem() : 0;
  const int gain = item ? gainOf(*item) : 0;
  // An item raises a single attribute, so at most one of the three gains is not 0. With no item
  // all three are 0 and the item box is emptied.
  v->setIncs(use == Constants::ItemUsage_AddCommand ? gain : 0,
             use == Constants::ItemUsage_AddForce ? gain : 0,
             use == Constants::ItemUsage_AddBrains ? gain : 0);
  if (item)
    v->setItem(item->icon(), item->pile(), item->quality());
  else
    v->setItem(0, 0, 0);
}

void MilitaryController::cb_onWuJiangQiangHuaBtnItem() {
  auto& state = *mState;
  if (!inStage<WuJiangQiangHuaView>() || state.strenItems.empty()) return;
  // The index wraps: with three items, 2 is followed by 0. If the item stepped to has meanwhile
  // gone, the refresh below finds no current item, rebuilds the cycle and starts at its front.
  state.strenIndex = (state.strenIndex + 1) % static_cast<int>(state.strenItems.size());
  state.strenItemIid = state.strenItems[static_cast<size_t>(state.strenIndex)];
  updateWuJiangQiangHuaView();
}

void MilitaryController::cb_onBtnWuJiangQiangHua() {
  auto* v = inStage<WuJiangQiangHuaView>();
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  auto item = currentQiangHuaItem();
  if (!v || !general || !item) return;
  ::xp::req::GeneralUseStrenItem request;
  request.set_general(general->iid());
  request.set_item(item->iid());
  // The id is copied into the answer test because the test runs when a message arrives, after this
  // method has returned. Only data of this same general counts as the answer.
  const int64_t iid = general->iid();
  if (!mUseStrenItem.send(
          request, generalAnswer([iid](const ::xp::data::General& m) { return m.iid() == iid; }),
          v->mBtn_QiangHua.ptr()))
    return;
  EventReport::instance().event("EVENT_HERO_STREN");
  // The effect waits for the general's change the server pushes.
  mState->strengthening = general->iid();
  // The row is stored now, since the item may already be used up when the general's change
  // arrives. A request that was not sent has returned above and leaves no effect waiting.
  mState->strengtheningRow = effectRowOf(item->itemUseGetItem());
}

// Plays the effect at most once for each armed request. A change of another general, or one that
// touches none of the six attribute fields, leaves the effect waiting for a later change.
void MilitaryController::playStrengtheningOn(const GeneralModel& changed, const Value& change) {
  auto& state = *mState;
  if (state.strengthening == 0 || changed.iid() != state.strengthening) return;
  const bool raised =
      change.has(GeneralModel::Command.name) || change.has(GeneralModel::Force.name) ||
      change.has(GeneralModel::Brains.name) || change.has(GeneralModel::CommandAdd.name) ||
      change.has(GeneralModel::ForceAdd.name) || change.has(GeneralModel::BrainsAdd.name);
  if (!raised) return;
  // Disarmed before the view is looked for, so that if the screen has closed the effect is dropped
  // and does not play on a later opening.
  state.strengthening = 0;
  if (auto* v = inStage<WuJiangQiangHuaView>()) v->playEffect(state.strengtheningRow);
}

// The strengthening screen is refreshed on every item change, as the pile or the current item may
// differ. The general screen is refreshed only when a changed item belongs to the looked-up
// general.
void MilitaryController::onItemChange(platform::display::Event& event) {
  updateWuJiangQiangHuaView();
  // A worn item's record shows in its slot once it arrives or changes.
  const auto* data = event.dataAs<Value>();
  if (!data || mState->lookupIid == 0) return;
  auto worn = [this](const Value& entry) {
    auto item = std::dynamic_pointer_cast<ItemModel>(entry.asModel());
    return item && item->general() == mState->lookupIid;
  };
  // One item, or a list of them written as one change.
  const auto& list = data->get("models").asList();
  if (worn(data->get("model")) || std::any_of(list.begin(), list.end(), worn)) updateWuJiangView();
}

}  // namespace quorvel::controller
