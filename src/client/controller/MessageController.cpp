#include "client/controller/MessageController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client/Game.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MainViewsController.h"
#include "client/model/AwardModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewManager.h"
#include "client/view/msg/HuaFeiView.h"
#include "client/view/msg/Quantity.h"
#include "client/view/msg/ShuMuView.h"
#include "client/view/msg/TiShiView.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"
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

template <typename V>
std::shared_ptr<V> boxOf(view::ViewManager* views, const char* key) {
  if (!views) {
    trace(std::string(kTag) + "no screen manager for the box \"" + key + "\"");
    return nullptr;
  }
  try {
    auto box = std::dynamic_pointer_cast<V>(views->getView(key));
    if (!box) trace(std::string(kTag) + "the screen \"" + key + "\" is not its box");
    return box;
  } catch (const std::exception& e) {
    trace(std::string(kTag) + e.what());
    return nullptr;
  }
}
// A box whose opening could not even start (no screen host, no layer) would
// hold its kind for ever: it is given up at once instead.
bool openingStarted(const View& box, const char* key) {
  if (box.waitingOpen() || box.isOpen()) return true;
  trace(std::string(kTag) + "the box \"" + key + "\" could not open; dropped");
  return false;
}
}  // namespace

MessageController::MessageController(std::string name) : Controller(std::move(name)) {}

MessageController::~MessageController() = default;

view::ViewManager* MessageController::views() const {
  if (mLinks.views) return mLinks.views;
  auto* game = Game::instance();
  return game ? game->viewManager() : nullptr;
}

model::ModelManager* MessageController::models() const {
  if (mLinks.models) return mLinks.models;
  auto* game = Game::instance();
  return game ? game->modelManager() : nullptr;
}

const std::string& MessageController::text(const char* key) const {
  static const std::string missing = utils::TextTable::ERR_TEXT_KEY;
  const utils::TextTable* texts = mLinks.texts;
  if (!texts) {
    auto* game = Game::instance();
    texts = game ? game->textTable() : nullptr;
  }
  return texts ? texts->getText(key) : missing;
}

void MessageController::showMessageBox(const std::string& text, Callback onOk, Callback onClose,
                                       bool modal, int style) {
  openMessageBox(text, std::move(onOk), std::move(onClose), modal, style);
}

void MessageController::showSimpleMsg(const std::string& text) {
  showMessageBox(text, nullptr, nullptr, true, Constants::MsgBox_Yes);
}

template <typename V>
std::shared_ptr<MessageController::Request> MessageController::takeBox(
    std::shared_ptr<V>& field, std::shared_ptr<Request>& requestField, const char* key,
    bool modal) {
  if (field) return nullptr;
  auto box = boxOf<V>(views(), key);
  if (!box) return nullptr;
  auto request = std::make_shared<Request>();
  field = box;
  requestField = request;
  box->setModal(modal, 0, 0.01);
  box->onClose = mBoxes.guard([request, &field, &requestField](View&) {
    request->answered = true;
    if (requestField != request) return;
    field.reset();
    requestField.reset();
  });
  return request;
}

template <typename V>
bool MessageController::opened(std::shared_ptr<V>& field, std::shared_ptr<Request>& requestField,
                               const char* key) {
  if (openingStarted(*field, key)) return true;
  field.reset();
  requestField.reset();
  return false;
}

template <typename V>
MessageController::Callback MessageController::closeOnce(const std::shared_ptr<V>& box,
                                                         const std::shared_ptr<Request>& request) {
  std::weak_ptr<V> weak = box;
  return mBoxes.guard([request, weak] {
    auto b = weak.lock();
    if (!b || request->answered) return;
    request->answered = true;
    b->close();
  });
}

template <typename V>
MessageController::Callback MessageController::okWithQuantity(
    const std::shared_ptr<V>& box, const std::shared_ptr<Request>& request, QuantityCallback onOk) {
  std::weak_ptr<V> weak = box;
  return mBoxes.guard([this, request, weak, onOk] {
    auto b = weak.lock();
    if (!b || request->answered) return;
    request->answered = true;
    const int quantity = b->number();
    b->close(mBoxes.guard([onOk, quantity](View&) {
      if (onOk) onOk(quantity);
    }));
  });
}

std::shared_ptr<MessageController::Request> MessageController::openMessageBox(
    const std::string& text, Callback onOk, Callback onClose, bool modal, int style) {
  auto request = takeBox(mTiShiView, mTiShiRequest, "TiShi", modal);
  if (!request) return nullptr;
  auto box = mTiShiView;
  std::weak_ptr<TiShiView> weak = box;
  box->setText(text);
  box->onBtnOk = mBoxes.guard([this, request, weak, onOk] {
    auto b = weak.lock();
    if (!b || request->answered) return;
    request->answered = true;
    b->close(mBoxes.guard([this, onOk](View&) {
      if (onOk) scope() += delayCall(OkDelay, onOk);
    }));
  });
  box->onBtnClose = mBoxes.guard([request, weak, onClose] {
    auto b = weak.lock();
    if (!b || request->answered) return;
    request->answered = true;
    // Called while the box is still in use: a box asked for here is dropped.
    if (onClose) onClose();
    b->close();
  });
  box->open(mBoxes.guard([style](View& v) { static_cast<TiShiView&>(v).setStyle(style); }));
  return opened(mTiShiView, mTiShiRequest, "TiShi") ? request : nullptr;
}

void MessageController::showBuyBox(const std::string& itemName, int iconId,
                                   IconFunction iconFunction, int64_t speedMs,
                                   const utils::Value::Record& price, QuantityCallback onOk,
                                   bool modal) {
  auto request = takeBox(mHuaFeiView, mHuaFeiRequest, "HuaFei", modal);
  if (!request) return;
  auto box = mHuaFeiView;
  std::weak_ptr<HuaFeiView> weak = box;
  auto onBuilt = mBoxes.guard([weak, price, ok = okWithQuantity(box, request, onOk),
                               cancel = closeOnce(box, request)](View&) {
    auto b = weak.lock();
    if (!b) return;
    b->onBtnOk = ok;
    b->onSliderNumberChange = [weak, price](double n) {
      auto b = weak.lock();
      if (!b) return;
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
  auto onShown = mBoxes.guard([this, itemName, iconId, iconFunction, speedMs, price](View& v) {
    auto& b = static_cast<HuaFeiView&>(v);
    b.setItemName(itemName);
    b.setItemIcon(iconId, iconFunction);
    b.setQuality(0);
    b.setNumber(0);
    b.setSpeed(speedMs);
    b.setMaxNumber(affordableQuantity(price));
    if (b.onSliderNumberChange) b.onSliderNumberChange(0);
  });
  box->open(onShown, onBuilt);
  opened(mHuaFeiView, mHuaFeiRequest, "HuaFei");
}

void MessageController::showCountBox(const std::string& itemName, const std::string& itemImg,
                                     QuantityCallback onOk, bool modal) {
  auto request = takeBox(mShuMuView, mShuMuRequest, "ShuMu", modal);
  if (!request) return;
  auto box = mShuMuView;
  std::weak_ptr<ShuMuView> weak = box;
  box->open(mBoxes.guard([itemName, itemImg](View& v) {
    auto& b = static_cast<ShuMuView&>(v);
    b.setItemName(itemName);
    b.setItemImg(itemImg);
    if (b.onSliderNumberChange) b.onSliderNumberChange(0);
    b.setMaxNumber(MaxQuantity);
  }));
  box->onBtnOk = okWithQuantity(box, request, onOk);
  box->onSliderNumberChange = [weak](double n) {
    if (auto b = weak.lock()) b->setBtnOkEnable(n > 0);
  };
  auto cancel = closeOnce(box, request);
  box->onBtnCancel = cancel;
  box->onBtnClose = cancel;
  opened(mShuMuView, mShuMuRequest, "ShuMu");
}

double MessageController::lordAmount(const std::string& resource) {
  auto* manager = models();
  if (!manager) {
    trace(std::string(kTag) + "no lord to pay with");
    return 0;
  }
  auto lord = manager->junZhuModel();
  if (resource == "money") return lord->money();
  if (resource == "food") return lord->food();
  if (resource == "iron") return lord->iron();
  if (resource == "gold") return lord->gold();
  return lord->population();
}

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
  if (mLinks.showMainMessage) {
    mLinks.showMainMessage(text, true);
    return;
  }
  auto* game = Game::instance();
  auto* controllers = game ? game->controllerManager() : nullptr;
  if (!controllers) {
    trace(std::string(kTag) + "no main screen for the message: " + text);
    return;
  }
  controllers->mainViewController()->showMainMessage(text);
}

void MessageController::onDeliverAward(const ::xp::data::DeliverAward& message) {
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
  const utils::TextTable* texts = mLinks.texts;
  auto request = openMessageBox(award->desc(texts), nullptr, nullptr, true, Constants::MsgBox_Yes);
  // Dropped behind another box: there is nothing of ours to close later.
  if (!request) return;
  // Closes this box only: not one the player opened after closing it.
  scope() += delayCall(AwardBoxLifetime, [this, request] {
    if (request->answered || mTiShiRequest != request || !mTiShiView) return;
    request->answered = true;
    mTiShiView->close();
  });
}

}  // namespace quorvel::controller
