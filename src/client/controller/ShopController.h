#pragma once
// The trade office: copies the server's offers into the shop model, fills
// the trade-office screen, and buys an offer or refreshes the nine for iron,
// each after its box. An offer is bought only while its slot still holds
// what the box named: a refresh pushed while the box was open cancels the
// purchase instead of buying goods at a price never confirmed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"
#include "client/model/ShopModel.h"

namespace xp::data {
class Shop;
}
namespace quorvel::view::shop {
struct ShopOffer;
}

namespace quorvel::controller {

class ShopController : public Controller {
 public:
  explicit ShopController(std::string name = "Shop");
  ~ShopController() override;

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }

  void updateShop(const ::xp::data::Shop& message);
  void updateShangMaoFuView();
  void cb_onBtnBuy();
  void cb_onBtnRefresh();
  void showJiFenDuiHuanView();

  // The offer as the list row shows it.
  static view::shop::ShopOffer displayOf(const model::ShopModel::Offer& offer);

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::ShopModel> shop() const;
  std::string text(const char* key) const;
  // What the shop reads of the city and the bag: the generals' places and
  // the free cells, -1 while the bag is not known (the server decides then).
  int generalCapacity() const;
  int generalNumber() const;
  int bagEmptyCellCount() const;

  military::Boxes mBoxes;
  CostlyRequest mBuy{this, "shop purchase", "xp.data.Shop"};
  CostlyRequest mRefresh{this, "shop refresh", "xp.data.Shop"};
};

}  // namespace quorvel::controller
