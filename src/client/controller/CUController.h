#pragma once
// The operator's screens: the main screen's data-pack badge, which follows
// the bag's vouchers half a second after each change, and the
// payment-method screen, whose buttons only say the first-payment tip. The
// exchange of a voucher itself is the item controller's.
#include <string>

#include "client/controller/Controller.h"
#include "client/controller/military/Boxes.h"

namespace quorvel::controller {

class CUController : public Controller {
 public:
  static constexpr int64_t BadgeDelayMs = 500;
  static constexpr int Voucher50 = 6061;
  static constexpr int Voucher100 = 6062;

  explicit CUController(std::string name = "CU");

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }

  // Opens the badge with the main screen's bars.
  void showMainLiuLiangView();
  // Sets the badge half a second later; every call runs on its own.
  void updateMainLiuLiangView();
  // The badge the bag gives now: 100, 50 or 0.
  int badgeValue() const;

  void showChongZhiZhiFuView();
  void updateChongZhiZhiFuView();

 protected:
  void initEventWatcher() override;

 private:
  void firstPayTip();

  military::Boxes mBoxes;
};

}  // namespace quorvel::controller
