#pragma once
// The trade office: copies the server's offers into the shop model, fills
// the trade-office screen, and buys an offer or refreshes the nine for iron,
// each after its box. An offer is bought only while its slot still holds
// what the box named: a refresh pushed while the box was open cancels the
// purchase instead of buying goods at a price never confirmed. The score
// exchange (ShopScoreExchange.cpp) sells generals for score the same way.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"
#include "client/model/ShopModel.h"

namespace xp::data {
class Shop;
class ScoreShop;
}  // namespace xp::data
namespace quorvel::view::shop {
struct ShopOffer;
struct ScoreOffer;
}  // namespace quorvel::view::shop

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

  // The score exchange.
  void updateScoreShop(const ::xp::data::ScoreShop& message);
  void showJiFenDuiHuanView();
  void updateJiFenDuiHuanView();
  void cb_onBtnScoreBuy();
  void cb_onBtnScoreRefresh();
  // The not-enough-score box; the message controller's by default.
  void setNotEnoughScore(std::function<void(int)> box) { mNotEnoughScore = std::move(box); }

  // The offer as the list row shows it.
  static view::shop::ShopOffer displayOf(const model::ShopModel::Offer& offer);

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::ShopModel> shop() const;
  // What the shop reads of the city and the bag: the generals' places and
  // the free cells, -1 while the bag is not known (the server decides then).
  int generalCapacity() const;
  int generalNumber() const;
  int bagEmptyCellCount() const;

  std::vector<view::shop::ScoreOffer> scoreOffers() const;
  CostlyRequest::Answer purchaseAnswer(int slot, bool paidInGold) const;
  static CostlyRequest::Answer newOffers();

  military::Boxes mBoxes;
  std::function<void(int)> mNotEnoughScore;
  CostlyRequest mBuy{this, "shop purchase"};
  CostlyRequest mRefresh{this, "shop refresh"};
  CostlyRequest mScoreBuy{this, "score exchange purchase"};
  CostlyRequest mScoreRefresh{this, "score exchange refresh"};
};

}  // namespace quorvel::controller
