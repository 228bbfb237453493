// The store's and the wall's bars show their value against their cap in
// whichever order the two arrive.
#include <gtest/gtest.h>

#include <functional>

#include "client/controller/StartedGame.h"
#include "client/view/ViewManager.h"
#include "client/view/building/CangKuView.h"

namespace quorvel {
namespace {

struct StoreBarsTest : testing::StartedGame {
  // Opens the view and returns it without ownership, so the pointer is good only while the game
  // keeps the view. The second of frames lets the view reach the stage before it is looked up. A
  // view that is missing or of another type gives null, which the test's first assertion catches.
  template <typename V>
  V* open() {
    game->viewManager()->openView(V::Key);
    advance(1000);
    return dynamic_cast<V*>(game->viewManager()->getInStageView(V::Key).get());
  }
};

TEST_F(StoreBarsTest, ABarShowsItsValueWhetherTheCapCameBeforeOrAfterIt) {
  auto* wall = open<view::building::ChengQiangView>();
  auto* store = open<view::building::CangKuView>();
  ASSERT_TRUE(wall && store);
  struct Case {
    const char* name;
    std::function<void(double)> value, cap;
    platform::ui::ProgressBar* bar;
  };
  // The setters capture the view pointers by reference and each bar points into its view, so both
  // views must stay open through the loop.
  const Case cases[] = {
      {"population", [&](double v) { wall->setPopulation(v); },
       [&](double v) { wall->setMaxPopulation(v); }, &wall->mPrg_Renkou.get()},
      {"money", [&](double v) { store->setMoney(v); }, [&](double v) { store->setMaxMoney(v); },
       &store->mPrg_Tongbi.get()},
      {"food", [&](double v) { store->setFood(v); }, [&](double v) { store->setMaxFood(v); },
       &store->mPrg_Liangshi.get()},
      {"iron", [&](double v) { store->setIron(v); }, [&](double v) { store->setMaxIron(v); },
       &store->mPrg_Tiekuang.get()},
  };
  for (const auto& c : cases) {
    c.value(800);
    c.cap(1000);
    EXPECT_DOUBLE_EQ(c.bar->value(), 800) << c.name << ": the value first";
    // The steps build on one another. The cap has to rise to 2000 before 1500 is set, and that
    // same 1500 is what the last cap of 1000 cuts down to 1000.
    c.cap(2000);
    c.value(1500);
    EXPECT_DOUBLE_EQ(c.bar->value(), 1500) << c.name << ": the cap first";
    c.cap(1000);
    EXPECT_DOUBLE_EQ(c.bar->value(), 1000) << c.name << ": over a lower cap, full";
  }
}

}  // namespace
}  // namespace quorvel
