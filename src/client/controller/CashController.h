#pragma once
// The recharge: the packages screen, whose buy hands the amount to the
// channel's payment after a box naming the amount and the gold it buys.
// One payment in flight: the buy buttons stay off until the channel answers
// or the wait runs out; a failure or a cancel is said in a box. No gold is
// credited here: it comes with the lord's data from the game server.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"
#include "platform/runtime/Subscription.h"

namespace xp::data {
class CashGift;
}

namespace quorvel::controller {

class ZarnController;

class CashController : public Controller {
 public:
  explicit CashController(std::string name = "Cash");
  ~CashController() override;

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }
  // The payment box; the message controller's payment box by default.
  std::function<void(const std::string& text, std::function<void()> ok)> paymentBox;
  // The channel controller; the context's by default.
  void setZarn(std::shared_ptr<ZarnController> zarn) { mZarn = std::move(zarn); }

  // The cash-gift tiers.
  void updateCashGift(const ::xp::data::CashGift& message);
  void showChongZhiView();
  void updateChongZhiView();
  void cb_onBtnLingQu(int index);
  void cb_onBtnChaKan(int index) { showChongZhiShuoMingView(index); }

  // A tier's contents: its first gift, whatever the tier's state.
  void showChongZhiShuoMingView(int index);
  void updateChongZhiShuoMingView(int giftTid, int64_t timeLimitMs);
  // Where each content of a gift pack shows: entries 0 to 5 for all but the
  // last (six at most), the seventh for the last. Nothing for an item that
  // is no gift pack, for content lists of unequal length or for none.
  struct GiftEntry {
    int entry = 0;
    int tid = 0;
    int count = 0;
    bool operator==(const GiftEntry&) const = default;
  };
  static std::optional<std::vector<GiftEntry>> giftEntries(int giftTid);

  void showChongZhiAllView();
  void updateChongZhiAllView();
  // The buy of an amount in currency units.
  void buy(int rmb);

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<ZarnController> zarn();
  void onPayEvent(int event, int code);

  military::Boxes mBoxes;
  CostlyRequest mClaim{this, "cash gift claim"};
  std::shared_ptr<ZarnController> mZarn;
  struct State {
    platform::runtime::Subscription payWatch;
  };
  PerSession<State> mState{this};
};

}  // namespace quorvel::controller
