// The purchase box and the quantity box through the message controller.
#include <gtest/gtest.h>

#include "client/view/PaidMark.h"

#include <memory>
#include <string>
#include <vector>

#include "client/model/JunZhuModel.h"
#include "client/view/components/NumericStepperWrap2.h"
#include "client/view/msg/BoxFixture.h"
#include "client/view/msg/HuaFeiView.h"
#include "client/view/msg/ShuMuView.h"
#include "client/view/msg/TiShiView.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

using quorvel::utils::Value;
using quorvel::view::msg::HuaFeiView;
using quorvel::view::msg::ShuMuView;
namespace C = quorvel::Constants;

namespace {

// The test double of a lord with set resources, the two boxes opened through the message
// controller, and two lists that collect what their callbacks receive. Nothing clears those lists
// between purchases, so a test with several purchases checks them over its whole run.
class QuantityBoxTest : public box_test::BoxFixture {
 protected:
  // The unchecked cast holds because the view manager builds a HuaFeiView under this name; a
  // changed registration would make it undefined rather than fail cleanly.
  std::shared_ptr<HuaFeiView> buyBox() {
    return std::static_pointer_cast<HuaFeiView>(views->getView("HuaFei"));
  }
  std::shared_ptr<ShuMuView> countBox() {
    return std::static_pointer_cast<ShuMuView>(views->getView("ShuMu"));
  }
  // Sets all five resources, so no case inherits an amount from the one before. It must run before
  // buy, because the box works out its maximum from these amounts.
  void lord(double money, double food, double iron, double gold, double population) {
    auto m = models->junZhuModel();
    m->setMoney(money);
    m->setFood(food);
    m->setIron(iron);
    m->setGold(gold);
    m->setPopulation(population);
  }
  // Requests a purchase of item 3011 and waits 700 ms, so the box has opened and takes touches
  // when this returns. A request made while another purchase box is in use is dropped, so a test
  // that buys again has to close the first box.
  void buy(Value::Record price, int64_t speed = 0) {
    messages->showBuyBox(
        "长枪兵", 3011,
        [this](const std::shared_ptr<platform::ui::ImageLoader>& icon, int id) {
          // A missing loader would be recorded as the negative id, so finding 3011 in the list
          // proves both the id and that the box passed a real loader.
          iconCalls.push_back(icon ? id : -id);
        },
        speed, std::move(price), [this](int n) { bought.push_back(n); });
    advance(700);
  }
  std::vector<std::string> totals() {
    auto b = buyBox();
    return {b->mLab_ShuZI1->text(), b->mLab_ShuZI2->text(), b->mLab_ShuZI3->text(),
            b->mLab_ShuZI4->text()};
  }
  std::vector<int> iconCalls, bought;
};

TEST_F(QuantityBoxTest, ThePurchaseMaximumIsWhatTheLordCanPayAndTheSliderShowsTheTotals) {
  // 950 money at 100 a unit pays for 9 units and 200 iron at 30 for 6; the scarcer resource
  // decides, so the maximum is 6.
  lord(950, 0, 200, 0, 0);
  buy({{"money", 100}, {"iron", 30}});
  auto b = buyBox();
  ASSERT_TRUE(b->isOpen());
  EXPECT_EQ(b->parent(), host.layers[C::LayerMsg].get());
  EXPECT_EQ(b->mLab_MuBiaoMingCheng->text(), "长枪兵");
  EXPECT_EQ(iconCalls, std::vector<int>{3011});
  EXPECT_FALSE(b->mPanel_XingXing->visible);
  EXPECT_EQ(b->mSlider_HuaFei->maximum(), 6);
  EXPECT_TRUE(b->mSlider_HuaFei->isEnabled());
  // The quantity starts at 0, and with nothing chosen there is nothing to confirm.
  EXPECT_FALSE(b->mBut_JueDing->isEnabled());
  // Money and iron are no gold: a script may confirm it (a gold price may not, below).
  EXPECT_FALSE(quorvel::view::isPaid(*b->mBut_JueDing));
  EXPECT_EQ(totals(), (std::vector<std::string>{"0", "0", "0", "0"}));

  b->setNumber(4);
  EXPECT_EQ(b->mLab_ShuZi->text(), "4");
  EXPECT_TRUE(b->mBut_JueDing->isEnabled());
  // Four units cost 4 x 100 = 400 money and 4 x 30 = 120 iron; the labels without a priced
  // resource stay at 0.
  EXPECT_EQ(totals(), (std::vector<std::string>{"400", "120", "0", "0"}));
  tap(*b->mBut_JueDing);
  advance(1000);
  EXPECT_EQ(bought, std::vector<int>{4});
  EXPECT_FALSE(messages->huaFeiView());
}

TEST_F(QuantityBoxTest, TheMaximumOverEachResourceOfThePrice) {
  struct Case {
    const char* what;
    Value::Record price;
    // When not even one unit can be paid, the slider keeps a maximum of 1 and is disabled instead
    // of having an empty range. A price without entries sets no limit, so the largest int remains.
    double sliderMax;
    bool enabled;
    bool paid = false;  // a purchase spending gold is never confirmed on the player's behalf
  } cases[] = {
      {"one unit out of reach", {{"money", 1000}}, 1, false},
      {"the price names nothing", {}, 2147483647, true},
      {"population limits too", {{"food", 10}, {"population", 1}}, 3, true},
      // A unit that costs nothing never limits, even with none of it.
      {"a free resource the lord has none of", {{"gold", 0}, {"food", 10}}, 50, true},
      {"a price in gold", {{"gold", 10}, {"food", 10}}, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With 500 food at 10 a unit, food allows 50 units; 3 population at 1 a unit lowers that to 3.
    // With no gold, a gold price of 10 allows none, while a gold price of 0 leaves the 50
    // standing.
    lord(950, 500, 200, 0, 3);
    buy(c.price);
    auto b = buyBox();
    ASSERT_TRUE(b->isOpen());
    EXPECT_EQ(b->mSlider_HuaFei->maximum(), c.sliderMax);
    EXPECT_EQ(b->mSlider_HuaFei->isEnabled(), c.enabled);
    EXPECT_EQ(quorvel::view::isPaid(*b->mBut_JueDing), c.paid);
    EXPECT_FALSE(b->mBut_JueDing->isEnabled());
    // Cancelling and waiting for the close frees the kind for the next case, whose request would
    // otherwise be dropped.
    tap(*b->mBut_ZhongZhi);
    advance(1000);
    EXPECT_FALSE(messages->huaFeiView());
  }
  EXPECT_TRUE(bought.empty());
}

TEST_F(QuantityBoxTest, TheDurationLabelShowsHoursMinutesAndSecondsOfTheQuantity) {
  struct Case {
    int64_t speed;
    double units;
    const char* text;
  } cases[] = {{250, 7, "00:00:01"},
               {250, 0, "00:00:00"},
               {30000, 500, "04:10:00"},
               {3600000, 100, "100:00:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(HuaFeiView::durationText(c.speed, c.units), c.text) << c.speed << " x " << c.units;
  // The box shows it at each change of the slider.
  lord(1e9, 0, 0, 0, 0);
  buy({{"money", 1}}, 30000);
  buyBox()->setNumber(500);
  EXPECT_EQ(buyBox()->mLab_Time->text(), "04:10:00");
}

TEST_F(QuantityBoxTest, ThePurchaseBoxStepsByHundredsAndPaysOnceHoweverOftenOkIsPressed) {
  // A billion money at 1 a unit puts the maximum far above 100, so the step is not cut short by
  // the limit.
  lord(1e9, 0, 0, 0, 0);
  buy({{"money", 1}});
  auto b = buyBox();
  ASSERT_TRUE(b->stepper());
  // No clock time passes between the two touches, so this is one short press and must give exactly
  // one step.
  touch(*b->mBtn_Jia, platform::display::TouchPhase::Began);
  touch(*b->mBtn_Jia, platform::display::TouchPhase::Ended);
  EXPECT_EQ(b->number(), 100);
  EXPECT_EQ(b->mLab_ShuZi->text(), "100");
  tap(*b->mBut_JueDing);
  advance(50);
  // Closing: the guide's or a script's tap still reaches the buttons.
  b->mBut_JueDing->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  b->btnClose()->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  advance(2000);
  EXPECT_EQ(bought, std::vector<int>{100});
}

TEST_F(QuantityBoxTest, APurchaseConfirmedJustBeforeARestartIsNotMadeInTheNextSession) {
  lord(1e9, 0, 0, 0, 0);
  buy({{"money", 1}});
  auto b = buyBox();
  b->setNumber(3);
  tap(*b->mBut_JueDing);
  // The purchase callback waits for the box to finish closing, so 50 ms after the press it is
  // still pending and the reset has something to drop.
  advance(50);  // still closing
  messages->reset();
  advance(2000);
  EXPECT_TRUE(bought.empty());
}

TEST_F(QuantityBoxTest, CancelAndCloseBuyNothingEvenWithOkPressedWhileClosing) {
  lord(1e9, 0, 0, 0, 0);
  for (bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "close" : "cancel");
    buy({{"money", 1}});
    auto b = buyBox();
    // A quantity above 0 enables the confirm button first; otherwise the late press below would be
    // refused for that reason and prove nothing about closing.
    b->setNumber(10);
    tap(byClose ? *b->btnClose() : *b->mBut_ZhongZhi);
    advance(50);
    b->mBut_JueDing->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
    advance(2000);
    EXPECT_FALSE(b->isOpen());
    EXPECT_FALSE(messages->huaFeiView());
  }
  EXPECT_TRUE(bought.empty());
}

TEST_F(QuantityBoxTest, OneBoxOfEachKindAtATimeWhateverBoxesOfOtherKindsAreOpen) {
  lord(1e9, 0, 0, 0, 0);
  std::vector<int> counted;
  messages->showSimpleMsg("a message");
  buy({{"money", 1}});
  messages->showCountBox("士兵", "img", [&counted](int n) { counted.push_back(n); });
  advance(700);
  // Second requests of each kind: dropped, their callbacks never run.
  messages->showBuyBox("x", 1, nullptr, 0, {}, [&counted](int) { counted.push_back(-1); });
  // Each dropped request would record its own negative number, so the final list of just 12 shows
  // that none of them ran, and a failure tells which one did.
  messages->showCountBox("y", "img", [&counted](int) { counted.push_back(-2); });
  messages->showMessageBox("another", [&counted] { counted.push_back(-3); });
  advance(700);
  EXPECT_TRUE(messages->tiShiView()->isOpen());
  EXPECT_EQ(buyBox()->mLab_MuBiaoMingCheng->text(), "长枪兵");
  auto c = countBox();
  ASSERT_TRUE(c->isOpen());
  // The quantity box opens on a lower layer than the other two, which is why they can cover it and
  // block its buttons.
  EXPECT_EQ(c->parent(), host.layers[C::LayerUI2].get());
  EXPECT_EQ(c->mLab_MuBiaoMingCheng->text(), "士兵");
  // A quantity request carries no price, so nothing limits it below the largest int.
  EXPECT_EQ(c->mSlider_ShuMu->maximum(), 2147483647);
  EXPECT_FALSE(c->mBut_JueDing->isEnabled());

  c->setNumber(12);
  EXPECT_EQ(c->mLab_ShuZi->text(), "12");
  EXPECT_TRUE(c->mBut_JueDing->isEnabled());
  // The boxes of layer 6 are modal over it: they go first.
  tap(*c->mBut_JueDing);
  EXPECT_TRUE(c->isOpen());
  // Both taps fall at the same clock time, so the second box is answered while the first is still
  // closing. Dereferencing and taking the address turns the two bound controls into plain pointers
  // that one list can hold.
  for (auto* button : {&*buyBox()->mBut_ZhongZhi, &*messages->tiShiView()->mBtn_Ok}) tap(*button);
  advance(2000);
  tap(*c->mBut_JueDing);
  advance(2000);
  EXPECT_EQ(counted, std::vector<int>{12});
  EXPECT_TRUE(bought.empty());
  // Each getter is empty again after its box has closed, which is what lets the next request of
  // that kind through.
  EXPECT_FALSE(messages->tiShiView() || messages->huaFeiView() || messages->shuMuView());
}

}  // namespace
