/*
 * Runs two prize wheels, the activity one and the festival one, from the free or paid draw to the
 * claim of the prize. Server messages are copied into the models, whose change events redraw the
 * open screen; a change that carries a pending award also spins the wheel, and the spin's callback
 * opens the reveal screen that both wheels share. Finishing the reveal sends the claim, while the
 * award stays in the model until a server message clears it. Draws and claims go out through
 * CostlyRequest members, paired with a test that recognises the message answering them. Egg
 * lottery messages are handed to their own update methods.
 */
#include "client/controller/LotteryController.h"

#include <utility>

#include "client/Constants.h"
#include "client/model/AwardModel.h"
#include "client/model/FestivalLotteryModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/LotteryModel.h"
#include "client/model/MilitaryLinks.h"
#include "client/model/ModelManager.h"
#include "client/model/SFLotteryModel.h"
#include "client/model/TableSource.h"
#include "client/objects/Effect.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewHost.h"
#include "client/view/event/ChouJiangHuoDeView.h"
#include "client/view/event/ChouJiangView.h"
#include "client/view/event/JieRiChouJiangView.h"
#include "client/view/main/Pictures.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::AwardModel;
using model::FestivalLotteryModel;
using model::LotteryModel;
using model::Model;
using utils::StringFomart;
using utils::Value;
using view::event::ChouJiangHuoDeView;
using view::event::ChouJiangView;
using view::event::JieRiChouJiangView;

namespace {
// The figure shown where a wheel slot stands for a general rather than an item; it matches the
// uiHead_999 texture in the list below.
constexpr int GeneralSlotFigure = 999;
// Added to the winning slot when the wheel starts. It is a multiple of the eight slots, so the
// slot survives the extra rounds: slot 3 becomes 83, and 83 modulo 8 is 3 again. Another value
// must stay a multiple of eight.
constexpr int WheelTurns = 80;
}  // namespace

// The textures held while the activity wheel is on the stage. The list is built once and returned
// by reference, so it outlives a texture hold still in progress.
const std::vector<std::string>& LotteryController::lotteryItemIcons() {
  static const std::vector<std::string> names = {"Icon_item_3039_112x112",
                                                 "Icon_item_3037_112x112",
                                                 "Icon_item_3038_112x112",
                                                 "Icon_item_3017_112x112",
                                                 "Icon_item_2013_112x112",
                                                 "Icon_item_0008_112x112",
                                                 "uiHead_999"};
  return names;
}

LotteryController::LotteryController(std::string name) : Controller(std::move(name)) {}

LotteryController::~LotteryController() = default;

void LotteryController::initEventWatcher() {
  // Boxes already installed are kept; the defaults are taken from the context when no confirm box
  // has been set.
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  watch<::xp::data::Lottery>([this](const ::xp::data::Lottery& m) { updateLottery(m); });
  watch<::xp::data::FestivalLottery>(
      [this](const ::xp::data::FestivalLottery& m) { updateFestivalLottery(m); });
  watch<::xp::data::SFLottery>([this](const ::xp::data::SFLottery& m) { updateSFLottery(m); });
  watch<::xp::data::SFLotteryRank>(
      [this](const ::xp::data::SFLotteryRank& m) { updateSFLotteryRank(m); });
  // The ranking screen is redrawn right here, after its data has been stored, and not through the
  // model route below.
  watch<::xp::data::SFLotteryRankPlayer>([this](const ::xp::data::SFLotteryRankPlayer& m) {
    updateSFLotteryRankPlayer(m);
    updateZaDanPaiMingView();
  });
  // Without models the message watchers above stay in place and just the change events go
  // unwatched.
  if (!hasContext() || !ctx().modelsPtr) return;
  // One handler serves the three models; onModelChange tells them apart by the name in the record.
  // An event without a Value is ignored.
  auto route = [this](platform::display::Event& e) {
    if (const auto* data = e.dataAs<Value>()) onModelChange(*data);
  };
  watchModel(lotteryModel(), Model::CHANGE, route);
  watchModel(festivalModel(), Model::CHANGE, route);
  // The egg model may be absent, unlike the two wheel models, which are watched unconditionally.
  if (auto eggs = eggModel()) watchModel(eggs, Model::CHANGE, route);
}

std::shared_ptr<LotteryModel> LotteryController::lotteryModel() const {
  return ctx().models().lotteryModel();
}

std::shared_ptr<FestivalLotteryModel> LotteryController::festivalModel() const {
  return ctx().models().festivalLotteryModel();
}

// The lord's gold narrowed to the int that prices use. A larger holding is capped at 2147483647
// instead of wrapping to a negative number, which would make a rich lord look unable to pay.
int LotteryController::gold() const {
  return Model::saturatedInt32(Value(ctx().models().junZhuModel()->gold()));
}

// Sends a model's change to the screen that shows it. The wheels get the record itself, because
// its keys decide whether a spin starts; a name not listed here does nothing.
void LotteryController::onModelChange(const Value& data) {
  const std::string name = data.get("name").asText();
  if (name == "Lottery")
    updateChouJiangView(&data);
  else if (name == "FestivalLottery")
    updateJieRiChouJiangView(&data);
  else if (name == "SFLottery")
    routeEggChange();
}

// ---- the activity wheel --------------------------------------------------------

void LotteryController::showChouJiangView() {
  // Kept as a lambda because it runs either at once or later, when the textures are ready.
  auto open = [this] {
    openView<ChouJiangView>({.shown =
                                 [this](ChouJiangView&) {
                                   // A refresh without a record never spins the wheel. An award
                                   // left unclaimed from an earlier draw is therefore revealed
                                   // directly, with no spin.
                                   updateChouJiangView(nullptr);
                                   if (lotteryModel()->awardModel())
                                     showChouJiangHuoDeView(WheelKind::Activity);
                                 },
                             .built =
                                 [this](ChouJiangView& v) {
                                   connect(v.onBtnLingQu, [this] { cb_onBtnLingQu(); });
                                   connect(v.onBtnStart, [this] {
                                     // The screen is looked up at the press instead of being
                                     // captured, and a press while the wheel is turning is
                                     // ignored.
                                     auto* shown = inStage<ChouJiangView>();
                                     if (shown && !shown->isLottering()) lottery();
                                   });
                                   connect(v.onBtnAward,
                                           [this] { showChouJiangHuoDeView(WheelKind::Activity); });
                                 },
                             .closed = [this](ChouJiangView&) { mState->icons.release(); }});
  };
  // The first opening waits for the textures and shows the screen from their callback. With the
  // hold already taken, or with no assets manager, the screen opens immediately. Closing the
  // screen releases the hold, so the next opening takes it again.
  if (ctx().assetsManagerPtr && !mState->icons.held()) {
    mState->icons = ctx().assetsManager().holdTextures(lotteryItemIcons(), scope().guard(open));
    return;
  }
  open();
}

// Puts a draw's price to the player and runs send after the OK. Both wheels use it. Having exactly
// the price is enough: price 50 with 50 held asks for confirmation, while 49 held leads to the
// not-enough-gold box. With no confirm box installed nothing is sent.
void LotteryController::paidDraw(int price, std::function<void()> send) {
  const int held = gold();
  if (price > held) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(price);
    return;
  }
  if (mBoxes.confirm)
    mBoxes.confirm(StringFomart::formatString(text("LotteryCostTip"), price, held),
                   scope().guard(std::move(send)), nullptr);
}

void LotteryController::lottery() {
  // One draw at a time: until the answer arrives the totals are out of date, and a second press
  // could pay twice.
  if (mDraw.inFlight()) return;
  auto* v = inStage<ChouJiangView>();
  auto button = v ? v->mBtn_Choujiangstart.ptr() : nullptr;
  // Free draws are used up first; gold comes into play once leftTimes reaches 0.
  if (lotteryModel()->leftTimes() > 0) {
    ::xp::req::Lottery request;
    request.set_usegold(0);
    mDraw.send(request, drawAnswer(), button);
    return;
  }
  // The price depends on the lord's reputation level. A level without a price ends the draw here,
  // so the player is not asked to confirm an unknown cost.
  const auto price = LotteryModel::goldLotteryCost(ctx().models().junZhuModel()->reputationLevel());
  if (!price) {
    platform::runtime::trace("[Lottery] no price for the lord's reputation level; no draw");
    return;
  }
  // Runs after the OK, when the screen may already have closed, so the button is looked up again
  // and may be null. The baseline in drawAnswer is also taken at this moment, not when the box
  // opened.
  paidDraw(*price, [this] {
    auto* shown = inStage<ChouJiangView>();
    ::xp::req::Lottery request;
    request.set_usegold(1);
    mDraw.send(request, drawAnswer(), shown ? shown->mBtn_Choujiangstart.ptr() : nullptr);
  });
}

// Copies the fields the message carries into one record and applies them together, so an absent
// field keeps its old value and the screen never sees half an update.
void LotteryController::updateLottery(const ::xp::data::Lottery& m) {
  auto model = lotteryModel();
  Value::Record update;
  if (m.has_lefttimes()) Model::put(update, LotteryModel::LeftTimes, m.lefttimes());
  if (m.has_totaltimes()) Model::put(update, LotteryModel::TotalTimes, m.totaltimes());
  if (m.has_extawardflags()) Model::put(update, LotteryModel::ExtAwardFlags, m.extawardflags());
  if (m.has_award()) {
    // The award is copied into shared ownership because the model keeps it after this handler, and
    // the message reference, are gone.
    auto award = std::make_shared<::xp::data::Award>(m.award());
    update.insert_or_assign(model::PendingAward::AwardKey, Value(Value::MessagePtr(award)));
  }
  // Must come before setValues: the model still holds the old award here, and the record is moved
  // away on the next line.
  if (model->awardClearedBy(update)) playClaimEffect();
  model->setValues(std::move(update));
}

// Redraws the activity wheel from the model. The record is used just to decide on a spin; null
// means a plain refresh.
void LotteryController::updateChouJiangView(const Value* data) {
  auto* v = inStage<ChouJiangView>();
  if (!v) return;
  auto model = lotteryModel();
  auto lord = ctx().models().junZhuModel();
  v->setLeftTimes(model->leftTimes());
  v->setStartPaid(model->leftTimes() <= 0);
  // The next bonus threshold is the bonus index times the step, so index 2 asks for twice the
  // step. Index 0 gives a target of 0, which any total would reach, hence the separate n > 0 test
  // on the button.
  const int n = model->currentExtAwardIndex();
  const int target = n * LotteryModel::ExtAwardStep;
  v->setAccLotteryTimes(model->totalTimes(), target);
  v->setBtnLingQuEnabled(n > 0 && model->totalTimes() >= target && !mClaim.inFlight());
  const int slot = model->awardIndex();
  // A slot of 0 or more means an award is waiting, and no new draw may start until it has been
  // claimed.
  v->setBtnStartEnabled(slot < 0 && !mDraw.inFlight());
  auto award = model->awardModel();
  if (award && award->iid() > 0 && slot >= 0)
    v->setWheelPos(slot);
  else
    v->cancelWheelPos();
  // In slot order. The 0 at index 5 is a placeholder, as the loop draws the general's figure there
  // instead.
  const int icons[] = {Constants::ItemIcon_Iron,     Constants::ItemIcon_Food,
                       Constants::ItemIcon_Money,    Constants::ItemIcon_Gold,
                       Constants::ItemIcon_ActPoint, 0,
                       Constants::ItemIcon_Equip,    Constants::ItemIcon_Gem};
  for (int i = 0; i < LotteryModel::SlotCount; ++i)
    if (i == 5)
      v->setAwardGeneralIcon(i, GeneralSlotFigure);
    else
      v->setAwardIcon(i, icons[i]);
  v->setKingTitle(lord->title());
  // The record has to carry the award key, so a change of counts alone does not restart the spin.
  // A cleared award also travels under that key, which is why the award itself is checked too.
  if (data && data->has(model::PendingAward::AwardKey) && award)
    v->startWheel(slot + WheelTurns,
                  scope().guard([this] { showChouJiangHuoDeView(WheelKind::Activity); }));
}

// Claims the accumulated-draws bonus, marked by isext 1. The claim of a drawn award uses the same
// mClaim with isext 0, so the bonus button is also disabled while that one is in flight.
void LotteryController::cb_onBtnLingQu() {
  auto* v = inStage<ChouJiangView>();
  ::xp::req::GetLotteryAward request;
  request.set_isext(1);
  mClaim.send(request, extClaimAnswer(), v ? v->mBtn_LingQu.ptr() : nullptr);
}

// ---- the festival wheel --------------------------------------------------------

void LotteryController::showJieRiChouJiangView() {
  openView<JieRiChouJiangView>({.shown =
                                    [this](JieRiChouJiangView&) {
                                      // As on the activity wheel, an award still pending when the
                                      // screen opens goes straight to the reveal.
                                      updateJieRiChouJiangView(nullptr);
                                      if (festivalModel()->awardModel())
                                        showChouJiangHuoDeView(WheelKind::Festival);
                                    },
                                .built =
                                    [this](JieRiChouJiangView& v) {
                                      connect(v.onBtnStart, [this] {
                                        auto* shown = inStage<JieRiChouJiangView>();
                                        if (shown && !shown->isLottering()) festivalLottery();
                                      });
                                      connect(v.onBtnExtAward,
                                              [this](int times) { cb_onFLotteryBtnLingQu(times); });
                                    }});
}

void LotteryController::festivalLottery() {
  if (mFestivalDraw.inFlight()) return;
  auto model = festivalModel();
  // Shared by the free and the paid path. The screen is looked up when it runs, which on the paid
  // path is after the confirmation.
  auto send = [this] {
    auto* shown = inStage<JieRiChouJiangView>();
    mFestivalDraw.send(::xp::req::FestivalLottery{}, festivalDrawAnswer(),
                       shown ? shown->mBtn_Choujiangstart.ptr() : nullptr);
  };
  // The draw is free while times is 0; from 1 on it costs gold. The start button's paid look uses
  // the same boundary.
  if (model->times() < 1) {
    send();
    return;
  }
  const auto price = model->goldLotteryCost();
  if (!price) {
    platform::runtime::trace("[Lottery] the festival wheel has no prices; no draw");
    return;
  }
  paidDraw(*price, send);
}

void LotteryController::updateFestivalLottery(const ::xp::data::FestivalLottery& m) {
  auto model = festivalModel();
  Value::Record update;
  if (m.has_enable()) Model::put(update, FestivalLotteryModel::Enable, m.enable());
  if (m.has_acctimes()) Model::put(update, FestivalLotteryModel::AccTimes, m.acctimes());
  if (m.has_times()) Model::put(update, FestivalLotteryModel::Times, m.times());
  if (m.has_extawardflags())
    Model::put(update, FestivalLotteryModel::ExtAwardFlags, m.extawardflags());
  if (m.has_award()) {
    auto award = std::make_shared<::xp::data::Award>(m.award());
    update.insert_or_assign(model::PendingAward::AwardKey, Value(Value::MessagePtr(award)));
  }
  if (model->awardClearedBy(update)) playClaimEffect();
  model->setValues(std::move(update));
  // The bonus rows are rebuilt when the flags or the accumulated count arrive; a message with just
  // an award leaves them alone. The new values must already be in the model, so this follows
  // setValues.
  if (m.has_extawardflags() || m.has_acctimes()) {
    model->updateExtAwards();
    // The rows' new flags redraw the list, as the refresh before them could not.
    if (auto* v = inStage<JieRiChouJiangView>()) v->setExtAwards(bonusRows(*model));
  }
}

// Redraws the festival wheel from the model and the prize table. As on the activity wheel, the
// record matters just for the spin.
void LotteryController::updateJieRiChouJiangView(const Value* data) {
  auto* v = inStage<JieRiChouJiangView>();
  if (!v) return;
  auto model = festivalModel();
  v->setTimes(model->accTimes(), model->maxTimes());
  v->setExtAwards(bonusRows(*model));
  v->setStartPaid(model->times() >= 1);
  const int slot = model->awardIndex();
  v->setBtnStartEnabled(slot < 0 && !mFestivalDraw.inFlight());
  auto award = model->awardModel();
  if (award && award->iid() > 0 && slot >= 0)
    v->setWheelPos(slot);
  else
    v->cancelWheelPos();
  // Row 0 of the table supplies the amounts shown on the wheel. If it is missing, the item list is
  // empty and its template and count fall back to 0.
  const auto* record = model::TableSource::record("festivalLottery", Value(0));
  const auto& item = record ? record->get("item").asList() : Value::List{};
  // The item slot names a template and a count; a shorter list shows none.
  const int itemTid = item.size() >= 2 ? Model::saturatedInt32(item[0]) : 0;
  const int itemCount = item.size() >= 2 ? Model::saturatedInt32(item[1]) : 0;
  // Slots are numbered from 1 here, while the activity wheel counts from 0. The last argument
  // marks a general's picture and is true for slot 6 alone, which corresponds to index 5 on the
  // other wheel.
  v->setItem(1, text("ResName_Iron"), Constants::ItemIcon_Iron, model::recordInt(record, "iron"),
             false);
  v->setItem(2, text("ResName_Food"), Constants::ItemIcon_Food, model::recordInt(record, "food"),
             false);
  v->setItem(3, text("ResName_Money"), Constants::ItemIcon_Money, model::recordInt(record, "money"),
             false);
  v->setItem(4, model::ItemModel::templateName(itemTid), itemIconOf(itemTid), itemCount, false);
  v->setItem(5, text("ActionPointName"), Constants::ItemIcon_ActPoint,
             model::recordInt(record, "actionPt"), false);
  v->setItem(6, text("AttackCityAward1"), GeneralSlotFigure, 1, true);
  v->setItem(7, text("AttackCityAward2"), Constants::ItemIcon_Equip, 1, false);
  v->setItem(8, text("AttackCityAward3"), Constants::ItemIcon_Gem, 1, false);
  if (data && data->has(model::PendingAward::AwardKey) && award)
    v->startWheel(slot + WheelTurns,
                  scope().guard([this] { showChouJiangHuoDeView(WheelKind::Festival); }));
}

// Turns the model's bonuses into display rows, one per bonus and in the same order. A record that
// gives none of the known kinds still produces a row, with its name, icon and count left at their
// defaults.
std::vector<view::event::JieRiChouJiangBonus> LotteryController::bonusRows(
    const FestivalLotteryModel& model) const {
  std::vector<view::event::JieRiChouJiangBonus> rows;
  for (const auto& ext : model.extAwards()) {
    view::event::JieRiChouJiangBonus row;
    row.times = ext.times;
    row.got = ext.got;
    row.enable = ext.enable;
    const int money = model::recordInt(ext.record, "money");
    const int item = model::recordInt(ext.record, "item");
    const int equip = model::recordInt(ext.record, "equip");
    const int general = model::recordInt(ext.record, "general");
    // The first kind the record gives, in this order, is the row's.
    if (money > 0) {
      // Money hides the other kinds: a record with 500 money and an item shows 500 money and does
      // not mention the item.
      row.name = text("ResName_Money");
      row.icon = Constants::ItemIcon_Money;
      row.count = money;
    } else if (item > 0 || equip > 0) {
      // An item takes precedence over equipment when the record names both; either is shown as a
      // single piece.
      const int tid = item > 0 ? item : equip;
      row.name = model::ItemModel::templateName(tid);
      row.icon = itemIconOf(tid);
      row.count = 1;
    } else if (general > 0) {
      // A throwaway model, created to look up the general's name and figure from the template id;
      // it is not added to the lord's generals.
      auto shown = Model::create<model::GeneralModel>(std::string{});
      shown->setTid(general);
      row.name = shown->generalName();
      row.icon = shown->figure();
      row.isGeneral = true;
      row.count = model::recordInt(ext.record, "generalNum");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Claims the bonus of the row with this threshold. The same request with 0 claims the drawn award
// instead, so a bonus needs a nonzero threshold.
void LotteryController::cb_onFLotteryBtnLingQu(int threshold) {
  ::xp::req::GetFestivalLotteryAward request;
  request.set_extawardtimes(threshold);
  mFestivalClaim.send(request, festivalExtClaimAnswer());
}

// ---- the reveal ------------------------------------------------------------------

std::shared_ptr<AwardModel> LotteryController::pendingOf(WheelKind wheel) const {
  switch (wheel) {
    case WheelKind::Activity:
      return lotteryModel()->awardModel();
    case WheelKind::Festival:
      return festivalModel()->awardModel();
    // With no wheel being revealed there is no award, which makes the reveal screen close itself.
    default:
      return nullptr;
  }
}

void LotteryController::showChouJiangHuoDeView(WheelKind wheel) {
  // Set before the screen opens, because the shown callback reads it to find the award. Closing
  // resets it to None.
  mState->revealing = wheel;
  openView<ChouJiangHuoDeView>(
      {.shown = [this](ChouJiangHuoDeView&) { updateChouJiangHuoDeView(); },
       .built =
           [this](ChouJiangHuoDeView& v) {
             connect(v.onBtnWanCheng, [this] { cb_onBtnWanCheng(); });
           },
       .closed = [this](ChouJiangHuoDeView&) { mState->revealing = WheelKind::None; }});
}

void LotteryController::updateChouJiangHuoDeView() {
  auto* v = inStage<ChouJiangHuoDeView>();
  if (!v) return;
  auto award = pendingOf(mState->revealing);
  // The award can be gone by the time the screen shows, for instance after the server cleared it;
  // there is nothing to reveal then.
  if (!award) {
    closeView<ChouJiangHuoDeView>();
    return;
  }
  const auto [name, picture] = awardEntry(*award);
  v->setAwardItem(name, picture);
}

std::pair<std::string, std::string> LotteryController::awardEntry(const AwardModel& award) {
  // The last kind of the order the award holds is the one shown.
  std::string name, picture;
  // Later calls overwrite earlier ones and a zero amount changes nothing: an award of 100 money
  // and 5 gold ends up as "5" with the gold icon.
  auto amount = [&](int64_t n, int icon) {
    if (n == 0) return;
    name = std::to_string(n);
    picture = view::main::itemIconName(icon);
  };
  amount(award.money(), Constants::ItemIcon_Money);
  amount(award.food(), Constants::ItemIcon_Food);
  amount(award.iron(), Constants::ItemIcon_Iron);
  amount(award.gold(), Constants::ItemIcon_Gold);
  amount(award.actionPoint(), Constants::ItemIcon_ActPoint);
  // A general replaces any amount found above, and an item in turn replaces the general. Of
  // several items the first is shown. An award with none of these yields two empty strings.
  if (award.general() != 0) {
    name = award.generalName();
    picture = view::main::generalHeadName(award.gneralFigure());
  }
  if (!award.items().empty()) {
    const int tid = award.items().front().tid;
    name = model::ItemModel::templateName(tid);
    picture = view::main::itemIconName(itemIconOf(tid));
  }
  return {name, picture};
}

// Finds the icon through the table the template id belongs to; an id that belongs to no table
// gives 0.
int LotteryController::itemIconOf(int tid) {
  const char* table = model::ItemModel::templateTable(tid);
  return table ? model::recordInt(model::TableSource::record(table, Value(tid)), "icon") : 0;
}

void LotteryController::cb_onBtnWanCheng() {
  // Read before closeView, whose closed callback resets it to None.
  const WheelKind wheel = mState->revealing;
  if (wheel == WheelKind::Activity) {
    ::xp::req::GetLotteryAward request;
    request.set_isext(0);
    mClaim.send(request, awardClaimAnswer<::xp::data::Lottery>());
  } else if (wheel == WheelKind::Festival) {
    ::xp::req::GetFestivalLotteryAward request;
    request.set_extawardtimes(0);
    mFestivalClaim.send(request, awardClaimAnswer<::xp::data::FestivalLottery>());
  }
  // The screen closes without waiting for the answer. If the claim fails, the award is still in
  // the model, and reopening the wheel screen reveals it again.
  closeView<ChouJiangHuoDeView>();
}

// ---- what answers each paid request ----------------------------------------------

// A draw shows as the count of draws rising or as the award it drew.
CostlyRequest::Answer LotteryController::drawAnswer() const {
  // The count is captured when the request is built. With 7 before, a message saying 8 settles the
  // draw; one repeating 7 without an award does not, so an unrelated push cannot release the
  // button early.
  const int before = lotteryModel()->totalTimes();
  return CostlyRequest::when<::xp::data::Lottery>([before](const ::xp::data::Lottery& m) {
    return (m.has_totaltimes() && m.totaltimes() > before) ||
           (m.has_award() && m.award().iid() != 0);
  });
}

CostlyRequest::Answer LotteryController::festivalDrawAnswer() const {
  // The festival wheel counts its draws in AccTimes, so that is the baseline here.
  const int before = festivalModel()->get(FestivalLotteryModel::AccTimes);
  return CostlyRequest::when<::xp::data::FestivalLottery>(
      [before](const ::xp::data::FestivalLottery& m) {
        return (m.has_acctimes() && m.acctimes() > before) ||
               (m.has_award() && m.award().iid() != 0);
      });
}

// A bonus claimed shows as a flag of the taken bonuses set.
CostlyRequest::Answer LotteryController::extClaimAnswer() const {
  // The flags are compared for any difference: 1 turning into 3 settles the claim, while a message
  // without flags, or with 1 again, leaves it in flight.
  const int before = lotteryModel()->get(LotteryModel::ExtAwardFlags);
  return CostlyRequest::when<::xp::data::Lottery>([before](const ::xp::data::Lottery& m) {
    return m.has_extawardflags() && m.extawardflags() != before;
  });
}

CostlyRequest::Answer LotteryController::festivalExtClaimAnswer() const {
  const int before = festivalModel()->get(FestivalLotteryModel::ExtAwardFlags);
  return CostlyRequest::when<::xp::data::FestivalLottery>(
      [before](const ::xp::data::FestivalLottery& m) {
        return m.has_extawardflags() && m.extawardflags() != before;
      });
}

// The drawn award claimed shows as no award pending any more.
template <typename M>
CostlyRequest::Answer LotteryController::awardClaimAnswer() {
  // The award field must be present with iid 0. A message that merely omits the award says nothing
  // about the claim and is not taken as its answer.
  return CostlyRequest::when<M>([](const M& m) { return m.has_award() && m.award().iid() == 0; });
}

void LotteryController::playClaimEffect() {
  // Counted before the stage is consulted, so the count rises even when there is no top layer to
  // play the effect on.
  ++mState->claimEffects;
  auto* host = view::View::host();
  auto top = host ? host->layer(Constants::LayerTop) : nullptr;
  if (!top) return;
  auto effect = objects::Effect::create("congratulations", 2);
  effect->x = 350;
  effect->y = 40;
  // The effect lies above the screens, so it must not catch the touches meant for them.
  effect->touchable = false;
  top->addChild(effect);
  effect->play();
}

}  // namespace quorvel::controller
