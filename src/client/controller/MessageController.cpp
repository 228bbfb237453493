/*
 * Opens one of three kinds of box on request, fills it in, and hands the player's answer back to
 * the caller. takeBox accepts or drops a request and records it in the session state; the
 * callbacks bound to the box then share that Request, whose answered flag lets the first of them
 * act and stops the rest. The box's onClose hook clears the record, which frees the kind for the
 * next caller. An OK callback waits for the closing to complete, while the message box's close
 * callback runs before the closing starts. Award messages from the server use the same path or
 * become a line on the main screen.
 */
#include "client/controller/MessageController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client/controller/ControllerManager.h"
#include "client/controller/MainViewsController.h"
#include "client/model/AwardModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/TableSource.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/msg/HuaFeiView.h"
#include "client/view/msg/Quantity.h"
#include "client/view/msg/ShuMuView.h"
#include "client/view/msg/TiShiView.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "xp/data.pb.h"

namespace quorvel::controller {

using platform::runtime::trace;
using utils::StringFomart;
using view::View;
using view::msg::HuaFeiView;
using view::msg::ShuMuView;
using view::msg::TiShiView;
using view::msg::wholeAmount;

namespace {
constexpr const char* kTag = "[MessageController] ";

// The frame scheduler's delayed call; without a display framework the call
// cannot be timed and is dropped with a trace.
platform::runtime::Subscription delayCall(double seconds, std::function<void()> fn) {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) {
    trace(std::string(kTag) + "no display framework to time a box's callback; dropped");
    return {};
  }
  return display->scheduler().delayCall(seconds, std::move(fn));
}

// A box whose opening could not even start (no screen host, no layer) would
// hold its kind for ever: it is given up at once instead.
bool openingStarted(const View& box, const char* key) {
  // A box still waiting to open counts as started: its request has to stay held until the box has
  // opened and closed again.
  if (box.waitingOpen() || box.isOpen()) return true;
  trace(std::string(kTag) + "the box \"" + key + "\" could not open; dropped");
  return false;
}
}  // namespace

MessageController::MessageController(std::string name) : Controller(std::move(name)) {}

MessageController::~MessageController() = default;

// requestOf maps a view type to its slot in the session state, so the templates below serve all
// three kinds. It returns a reference, which lets callers both test and replace the slot. The
// primary template has no body, so a new kind of box needs its own specialisation here, ahead of
// the templates that use it.
template <>
std::shared_ptr<MessageController::Request>& MessageController::requestOf<TiShiView>() {
  return mState->tiShi;
}
template <>
std::shared_ptr<MessageController::Request>& MessageController::requestOf<HuaFeiView>() {
  return mState->huaFei;
}
template <>
std::shared_ptr<MessageController::Request>& MessageController::requestOf<ShuMuView>() {
  return mState->shuMu;
}

template <typename V>
V* MessageController::boxInUse() {
  return requestOf<V>() ? getView<V>() : nullptr;
}

TiShiView* MessageController::tiShiView() { return boxInUse<TiShiView>(); }
HuaFeiView* MessageController::huaFeiView() { return boxInUse<HuaFeiView>(); }
ShuMuView* MessageController::shuMuView() { return boxInUse<ShuMuView>(); }

const std::string& MessageController::text(const char* key) const {
  // The method returns a reference, so the fallback has to outlive the call; hence a static and
  // not a temporary.
  static const std::string missing = utils::TextTable::ERR_TEXT_KEY;
  const utils::TextTable* texts = hasContext() ? ctx().textsPtr : nullptr;
  return texts ? texts->getText(key) : missing;
}

void MessageController::showMessageBox(const std::string& text, Callback onOk, Callback onClose,
                                       bool modal, int style) {
  openMessageBox(text, std::move(onOk), std::move(onClose), modal, style);
}

void MessageController::showPaymentBox(const std::string& text, Callback onOk, Callback onClose) {
  // A dropped request must stop here: going on would mark another caller's open box as paid. The
  // mark is set after the opening because openMessageBox clears it for each request.
  if (!openMessageBox(text, std::move(onOk), std::move(onClose), true, Constants::MsgBox_YesNo))
    return;
  if (auto* box = tiShiView()) box->setOkPaid(true);
}

void MessageController::showSimpleMsg(const std::string& text) {
  showMessageBox(text, nullptr, nullptr, true, Constants::MsgBox_Yes);
}

template <typename V>
std::pair<V*, std::shared_ptr<MessageController::Request>> MessageController::takeBox(bool modal) {
  // Two gates decide: the slot in the session state first, then the box's own condition. Both
  // refusals return a null box and leave the slot as it was.
  if (requestOf<V>()) return {};
  V* box = nullptr;
  // A view that cannot be had is treated like a null one: the reason is traced and the request
  // dropped, so the exception does not reach the caller.
  try {
    box = getView<V>();
  } catch (const std::exception& e) {
    trace(std::string(kTag) + e.what());
  }
  if (!box) return {};
  // A box of the last session (a restart frees every kind at once) is in
  // use until its closing completes.
  if (box->isOpen() || box->waitingOpen() || box->inTransition()) return {};
  // The slot is filled before the caller opens the box, so a request made while the box is being
  // set up is already refused by the first test.
  auto request = std::make_shared<Request>();
  requestOf<V>() = request;
  box->setModal(modal, 0, 0.01);
  // Marks the request answered however the box came to close, so a callback still pending, such as
  // an award's timer, does nothing later. The slot is cleared only while it holds this very
  // request; after a new session it may be empty or belong to another.
  box->onClose = mBoxes.guard([this, request](View&) {
    request->answered = true;
    auto& held = requestOf<V>();
    if (held == request) held.reset();
  });
  return {box, request};
}

template <typename V>
bool MessageController::opened(V& box, const std::shared_ptr<Request>& request) {
  if (openingStarted(box, V::Key)) return true;
  auto& held = requestOf<V>();
  if (held == request) held.reset();
  return false;
}

// The box's callbacks are the box's own fields, called by the box: they
// reach it through the reference they were made with.
template <typename V>
MessageController::Callback MessageController::closeOnce(V& box,
                                                         const std::shared_ptr<Request>& request) {
  // The flag goes up before close(), so anything that close() sets off at once already finds the
  // request answered. The lambda shares ownership of the request, which therefore outlives its
  // slot in the session state.
  return mBoxes.guard([request, b = &box] {
    if (request->answered) return;
    request->answered = true;
    b->close();
  });
}

template <typename V>
MessageController::Callback MessageController::okWithQuantity(
    V& box, const std::shared_ptr<Request>& request, QuantityCallback onOk) {
  return mBoxes.guard([this, request, b = &box, onOk] {
    if (request->answered) return;
    request->answered = true;
    // Read before the closing starts and carried by value: the callback gets the number that stood
    // in the box at the press.
    const int quantity = b->number();
    // Answered in this session: a restart before the box has closed ends it.
    auto answer = scope().guard([onOk, quantity] {
      if (onOk) onOk(quantity);
    });
    b->close(mBoxes.guard([answer](View&) mutable { answer(); }));
  });
}

std::shared_ptr<MessageController::Request> MessageController::openMessageBox(
    const std::string& text, Callback onOk, Callback onClose, bool modal, int style) {
  auto [box, request] = takeBox<TiShiView>(modal);
  if (!box) return nullptr;
  box->setText(text);
  // The same box object serves one request after another, so the mark left by an earlier payment
  // box is removed here.
  box->setOkPaid(false);
  box->onBtnOk = mBoxes.guard([this, request = request, box = box, onOk] {
    if (request->answered) return;
    request->answered = true;
    // Answered in this session: a restart before the box has closed ends it.
    auto answer = scope().guard([this, onOk] {
      // The two waits follow each other: the closing completes, then OkDelay (0.15 s) passes, then
      // onOk runs. The timer belongs to the session scope, so it ends with the session.
      if (onOk) scope() += delayCall(OkDelay, onOk);
    });
    box->close(mBoxes.guard([answer](View&) mutable { answer(); }));
  });
  box->onBtnClose = mBoxes.guard([request = request, box = box, onClose] {
    if (request->answered) return;
    request->answered = true;
    // Called while the box is still in use: a box asked for here is dropped.
    if (onClose) onClose();
    box->close();
  });
  box->open(mBoxes.guard([box = box, style](View&) { box->setStyle(style); }));
  // The returned request lets onDeliverAward recognise its own box later. Null covers both a
  // dropped request and an opening that did not start.
  return opened(*box, request) ? request : nullptr;
}

void MessageController::showBuyBox(const std::string& itemName, int iconId,
                                   IconFunction iconFunction, int64_t speedMs,
                                   const utils::Value::Record& price, QuantityCallback onOk,
                                   bool modal) {
  auto [box, request] = takeBox<HuaFeiView>(modal);
  if (!box) return;
  box->releaseIcon = mBoxes.guard([this](const std::shared_ptr<platform::ui::ImageLoader>& icon) {
    if (ctx().assetsPtr) ctx().assets().releaseImageLoaderTexture(icon);
  });
  auto onBuilt = mBoxes.guard([b = box, price, ok = okWithQuantity(*box, request, onOk),
                               cancel = closeOnce(*box, request)](View&) {
    b->onBtnOk = ok;
    // A price in food, money or iron alone spends no gold.
    auto gold = price.find("gold");
    // Gold decides whether OK counts as paying: a price of 5 gold sets the mark, one of 20 food
    // does not, and neither does an entry of 0 gold.
    b->setOkPaid(gold != price.end() && gold->second.asNumber() > 0);
    // Recomputes every total from the slider's number. With a unit price of 20 food, n = 3 gives
    // 60 food and 0 for money, iron and gold. The price is copied into the lambda because the
    // caller's record is a reference that may be gone by then. A population cost limits the
    // quantity but has no total here.
    b->onSliderNumberChange = [b, price](double n) {
      b->setBtnOkEnable(n > 0);
      auto total = [&price, n](const char* resource) -> int64_t {
        auto it = price.find(resource);
        return it == price.end() ? 0 : wholeAmount(n * it->second.asNumber());
      };
      b->setPriceMoney(total("money"));
      b->setPriceFood(total("food"));
      b->setPriceIron(total("iron"));
      b->setPriceGold(total("gold"));
    };
    b->onBtnCancel = cancel;
    b->onBtnClose = cancel;
  });
  auto onShown =
      mBoxes.guard([this, b = box, itemName, iconId, iconFunction, speedMs, price](View&) {
        b->setItemName(itemName);
        b->setItemIcon(iconId, iconFunction);
        b->setQuality(0);
        b->setNumber(0);
        b->setSpeed(speedMs);
        // The limit is worked out from what the lord holds when this callback runs, not when the
        // box was asked for.
        b->setMaxNumber(affordableQuantity(price));
        // Called by hand with 0, so the totals are blank and OK is disabled from the start,
        // whether or not the setters above reported a change.
        if (b->onSliderNumberChange) b->onSliderNumberChange(0);
      });
  box->open(onShown, onBuilt);
  opened(*box, request);
}

void MessageController::showCountBox(const std::string& itemName, const std::string& itemImg,
                                     QuantityCallback onOk, bool modal) {
  auto [box, request] = takeBox<ShuMuView>(modal);
  if (!box) return;
  // The box's handlers are assigned after open() is called, so the callback tests
  // onSliderNumberChange first: calling an empty std::function throws.
  box->open(mBoxes.guard([b = box, itemName, itemImg](View&) {
    b->setItemName(itemName);
    b->setItemImg(itemImg);
    if (b->onSliderNumberChange) b->onSliderNumberChange(0);
    // No price is involved in this box, so the largest quantity is the limit.
    b->setMaxNumber(MaxQuantity);
  }));
  box->onBtnOk = okWithQuantity(*box, request, onOk);
  box->onSliderNumberChange = [b = box](double n) { b->setBtnOkEnable(n > 0); };
  auto cancel = closeOnce(*box, request);
  box->onBtnCancel = cancel;
  box->onBtnClose = cancel;
  opened(*box, request);
}

double MessageController::lordAmount(const std::string& resource) {
  // Without models each amount is 0, which makes affordableQuantity answer 0 for any price above
  // 0.
  if (!ctx().modelsPtr) {
    trace(std::string(kTag) + "no lord to pay with");
    return 0;
  }
  auto lord = ctx().models().junZhuModel();
  if (resource == "money") return lord->money();
  if (resource == "food") return lord->food();
  if (resource == "iron") return lord->iron();
  if (resource == "gold") return lord->gold();
  // Whatever is not one of the four names above is read as population, so callers must pass one of
  // the five known resources.
  return lord->population();
}

// The scarcest resource decides. For a price of 20 food and 1 population, a lord with 1000 food
// and 30 people gets min(1000 / 20, 30 / 1) = 30. Resources the price does not name are skipped,
// and an empty price leaves MaxQuantity.
int64_t MessageController::affordableQuantity(const utils::Value::Record& price) {
  int64_t most = MaxQuantity;
  for (const char* resource : {"money", "food", "iron", "gold", "population"}) {
    auto it = price.find(resource);
    if (it == price.end()) continue;
    const double unit = it->second.asNumber();
    // A unit that costs nothing (or a bad price below it) cannot limit the
    // quantity; dividing by it would, so it is left out.
    if (!(unit > 0)) {
      if (unit < 0) trace(std::string(kTag) + "a unit price below 0 for " + resource + "; ignored");
      continue;
    }
    most = std::min(most, wholeAmount(lordAmount(resource) / unit));
  }
  // A negative amount held would give a negative quantity; the result is kept at 0 or above.
  return std::max<int64_t>(most, 0);
}

void MessageController::showNotEnough(const char* key, int amount) {
  showMessageBox(StringFomart::formatString(text(key), amount), nullptr, nullptr, true,
                 Constants::MsgBox_Yes);
}

void MessageController::showMsgNotEnoughGold(int amount) {
  showNotEnough("Res_NotEnoughGold", amount);
}
void MessageController::showMsgNotEnoughScore(int amount) {
  showNotEnough("Res_NotEnoughScore", amount);
}
void MessageController::showMsgNotEnoughMoney(int amount) {
  showNotEnough("Res_NotEnoughMoney", amount);
}
void MessageController::showMsgNotEnoughFood(int amount) {
  showNotEnough("Res_NotEnoughFood", amount);
}
void MessageController::showMsgNotEnoughIron(int amount) {
  showNotEnough("Res_NotEnoughIron", amount);
}

void MessageController::initEventWatcher() {
  watch<::xp::data::DeliverAward>([this](const ::xp::data::DeliverAward& m) { onDeliverAward(m); });
}

void MessageController::showMainMessage(const std::string& text) {
  if (!ctx().controllersPtr) {
    trace(std::string(kTag) + "no main screen for the message: " + text);
    return;
  }
  ctx().controllers().mainViewController()->showMainMessage(text);
}

void MessageController::onDeliverAward(const ::xp::data::DeliverAward& message) {
  // An error wins over an award in the same message: the player sees the notice and the award part
  // is not read.
  if (message.has_error()) {
    showSimpleMsg(text("BagFullTip"));
    return;
  }
  if (!message.has_award()) return;
  auto award = model::AwardModel::createAwardModel(&message.award());
  switch (message.awardtype()) {
    case ::xp::data::AWARD_ACTPOINT_12:
      showMainMessage(StringFomart::formatString(text("MainMessage1"), award->actionPoint()));
      return;
    case ::xp::data::AWARD_ACTPOINT_18:
      showMainMessage(StringFomart::formatString(text("MainMessage4"), award->actionPoint()));
      return;
    default:
      break;
  }
  // Declared outside the block because the table selection below ends with it, while the text is
  // still needed for the box.
  std::string desc;
  {
    // The names and texts of this context's tables (a test's own, or the game's).
    model::TableSource::Use tables(ctx().tablesPtr, ctx().textsPtr);
    desc = award->desc();
  }
  auto request = openMessageBox(desc, nullptr, nullptr, true, Constants::MsgBox_Yes);
  // Dropped behind another box: there is nothing of ours to close later.
  if (!request) return;
  // Closes this box only: not one the player opened after closing it.
  scope() += delayCall(AwardBoxLifetime, [this, request] {
    if (request->answered || mState->tiShi != request) return;
    // Marked before close(), so a press on OK or close during the closing does nothing.
    request->answered = true;
    if (auto* box = getView<TiShiView>()) box->close();
  });
}

}  // namespace quorvel::controller
