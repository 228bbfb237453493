#pragma once
// The boxes every part of the game asks the player through: the message box
// ("TiShi"), the quantity purchase box ("HuaFei") and the quantity box
// ("ShuMu"), one of each kind at a time; a request for a kind whose box is
// in use (from the accepted request until its closing completes) is dropped
// and none of its callbacks ever runs. It also turns the server's award
// deliveries into a notice on the main screen or a box that closes itself.
//
// Each accepted request is answered at most once: the first press of OK,
// cancel or close wins, and further presses while the box is closing do
// nothing, so a paid request behind a box is never sent twice.
//
// It takes each box from the screen manager and opens it itself, so the
// kind's hold and the box's callbacks follow the box, not the screen
// manager's opening; what else it works with (the lord's amounts, the
// texts, the main screen's message list) comes through the context.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "client/Constants.h"
#include "client/controller/Controller.h"
#include "platform/runtime/Scope.h"

namespace platform::ui {
class ImageLoader;
}
namespace quorvel::view::msg {
class TiShiView;
class HuaFeiView;
class ShuMuView;
}  // namespace quorvel::view::msg

namespace xp::data {
class DeliverAward;
}

namespace quorvel::controller {

class MessageController : public Controller {
 public:
  using Callback = std::function<void()>;
  using QuantityCallback = std::function<void(int quantity)>;
  using IconFunction =
      std::function<void(const std::shared_ptr<platform::ui::ImageLoader>& icon, int iconId)>;

  // The OK action waits this long after the box's closing completed.
  static constexpr double OkDelay = 0.15;
  // An award box closes itself this long after it was asked for.
  static constexpr double AwardBoxLifetime = 5;
  // The quantity when nothing limits it.
  static constexpr int64_t MaxQuantity = 2147483647;

  explicit MessageController(std::string name = "Message");
  ~MessageController() override;

  void showMessageBox(const std::string& text, Callback onOk = nullptr, Callback onClose = nullptr,
                      bool modal = true, int style = Constants::MsgBox_YesNo);
  // OK only, modal, no callbacks.
  void showSimpleMsg(const std::string& text);
  // OK and close, modal, with an OK that pays: nothing but the player's
  // own touch presses it.
  void showPaymentBox(const std::string& text, Callback onOk, Callback onClose = nullptr);
  // The price names the cost of one unit under any of "money", "food",
  // "iron", "gold" and "population"; the icon function fills the box's icon
  // control; onOk receives the quantity once the box has closed.
  void showBuyBox(const std::string& itemName, int iconId, IconFunction iconFunction,
                  int64_t speedMs, const utils::Value::Record& price, QuantityCallback onOk,
                  bool modal = true);
  // The picture is not shown; onOk receives the quantity once the box has closed.
  void showCountBox(const std::string& itemName, const std::string& itemImg, QuantityCallback onOk,
                    bool modal = true);
  void showMsgNotEnoughGold(int amount);
  void showMsgNotEnoughScore(int amount);
  void showMsgNotEnoughMoney(int amount);
  void showMsgNotEnoughFood(int amount);
  void showMsgNotEnoughIron(int amount);

  // The box of each kind while it is in use, else null.
  view::msg::TiShiView* tiShiView();
  view::msg::HuaFeiView* huaFeiView();
  view::msg::ShuMuView* shuMuView();

  // The most units of that price the lord can pay for: the least, over the
  // resources the price names, of the lord's amount over the unit price;
  // MaxQuantity when nothing limits it.
  int64_t affordableQuantity(const utils::Value::Record& price);

 protected:
  void initEventWatcher() override;

 private:
  // One accepted request: answered once, by whichever of its buttons or the
  // self-close comes first.
  struct Request {
    bool answered = false;
  };

  // The request each kind's box answers, from its acceptance until its
  // closing completes; none at the start of a session.
  struct State {
    std::shared_ptr<Request> tiShi, huaFei, shuMu;
  };

  template <typename V>
  std::shared_ptr<Request>& requestOf();
  template <typename V>
  V* boxInUse();
  // Opens the message box; the request when accepted, null when dropped.
  std::shared_ptr<Request> openMessageBox(const std::string& text, Callback onOk, Callback onClose,
                                          bool modal, int style);
  // The kind's box with a new request, held until the box's closing
  // completes; none when the kind is in use or no box can be had.
  template <typename V>
  std::pair<V*, std::shared_ptr<Request>> takeBox(bool modal);
  // After asking the box to open: an opening that could not even start
  // frees the kind at once.
  template <typename V>
  bool opened(V& box, const std::shared_ptr<Request>& request);
  // Answers the request by closing the box, once.
  template <typename V>
  Callback closeOnce(V& box, const std::shared_ptr<Request>& request);
  // Answers the request with the box's quantity, once: the callback has it
  // when the closing completes.
  template <typename V>
  Callback okWithQuantity(V& box, const std::shared_ptr<Request>& request, QuantityCallback onOk);
  void showNotEnough(const char* key, int amount);
  void onDeliverAward(const ::xp::data::DeliverAward& message);
  const std::string& text(const char* key) const;
  void showMainMessage(const std::string& text);
  double lordAmount(const std::string& resource);

  PerSession<State> mState{this};
  // The callbacks the boxes hold: they outlive a reset, so a box still open
  // at a restart answers its buttons and closes; only its hold on the kind
  // ends with the session.
  platform::runtime::Scope mBoxes;
};

}  // namespace quorvel::controller
