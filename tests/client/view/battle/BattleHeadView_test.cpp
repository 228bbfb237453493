// The fight's head-up view on the pack's layout: values set before it opens
// show once it does, losses move bar and number down to a sliver, rounds
// count and call back, and closing drops a running round and gives the
// heads back.
#include "client/view/battle/BattleHeadView.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "client/utils/TweenMaker.h"
#include "client/view/PackLayoutHost.h"
#include "platform/runtime/Trace.h"

namespace view_test {
namespace {

using quorvel::utils::TweenMaker;
using quorvel::view::BattleHeadView;

class BattleHeadViewTest : public PackViewFixture {
 protected:
  BattleHeadViewTest() {
    doc.load_string(R"(<tweens><t name="FightRound">[
        {"interval":0.4,"animation":[{"property":"scaleX","targetValue":1.5}]},
        {"interval":0.2,"animation":[{"property":"scaleX","targetValue":1}]}]</t></tweens>)");
    // The provider hands out this fixture's doc by address. The destructor has to take it back, or
    // TweenMaker would be left pointing at a destroyed document.
    TweenMaker::setScriptDocument([this] { return &doc; });
    // Scripts cached from an earlier document would otherwise be used in place of this one.
    TweenMaker::clearScriptCache();
  }
  ~BattleHeadViewTest() override {
    TweenMaker::setScriptDocument(nullptr);
    TweenMaker::clearScriptCache();
  }
  // Filled the way the battle controller fills it: in the step that opens it.
  void openFilled() {
    view->setHead(1, 12);
    view->setHead(2, 0);
    view->setLv(1, 30);
    view->setLv(2, 0);
    view->setName(1, "关羽");
    view->setName(2, "ERROR");
    view->setMaxBlood(1, 2300);
    // A maximum of zero must give a ratio of 0, not the result of dividing zero by zero.
    view->setMaxBlood(2, 0);
    view->setBlood(1, 2300);
    view->setBlood(2, 0);
    view->open();
    wait(1000);
  }
  std::shared_ptr<BattleHeadView> view = std::make_shared<BattleHeadView>();
  pugi::xml_document doc;
};

TEST_F(BattleHeadViewTest, ValuesSetBeforeOpeningShowOnceItIs) {
  openFilled();
  ASSERT_TRUE(view->isOpen());
  EXPECT_EQ(view->mLabelName1->text(), "关羽");
  EXPECT_EQ(view->mLabelName2->text(), "ERROR");
  EXPECT_EQ(view->mLabelLv1->text(), "lv.30");
  EXPECT_EQ(view->mLabelLv2->text(), "lv.0");
  EXPECT_EQ(view->mLabelBlood1->text(), "2300");
  EXPECT_DOUBLE_EQ(view->mPrgBlood1->ratio(), 1);
  EXPECT_DOUBLE_EQ(view->mPrgBlood2->ratio(), 0) << "a side without troops shows empty";
  EXPECT_EQ(view->mLabelRound->text(), "0");
  EXPECT_FALSE(view->mImg_P2State3->visible);
  // The head number is padded to three digits, so 12 becomes "commonHead_012" and 0 becomes
  // "commonHead_000".
  EXPECT_EQ(view->mImgHead1->sourceName(), "commonHead_012");
  EXPECT_EQ(view->mImgHead2->sourceName(), "commonHead_000");
}

TEST_F(BattleHeadViewTest, LossesMoveDownToASliverInHalfASecond) {
  openFilled();
  view->hurt(1, 300);
  // Halfway through the half second the bar must lie strictly between 2300 and 2000; after 550 ms
  // it has arrived.
  wait(250);
  EXPECT_GT(view->mPrgBlood1->value(), 2000);
  EXPECT_LT(view->mPrgBlood1->value(), 2300);
  wait(300);
  EXPECT_DOUBLE_EQ(view->mPrgBlood1->value(), 2000);
  EXPECT_EQ(view->mLabelBlood1->text(), "2000");
  // The loss is capped at what is left. The bar stops at LeastBar while the number goes down to 0.
  view->hurt(1, 5000);  // more than is left
  wait(600);
  EXPECT_NEAR(view->mPrgBlood1->value(), BattleHeadView::LeastBar, 1e-9);
  EXPECT_EQ(view->mLabelBlood1->text(), "0");
}

TEST_F(BattleHeadViewTest, RoundsCountAndCallBackAndClosingDropsARunningOne) {
  openFilled();
  int done = 0;
  view->playRound(1, [&] { ++done; });
  EXPECT_EQ(view->mLabelRound->text(), "1");
  // At 300 ms the round of 0.6 s is still running; at 700 ms it is over.
  wait(300);
  EXPECT_EQ(done, 0);
  wait(400);
  EXPECT_EQ(done, 1);
  view->playRound(2, [&] { ++done; });
  wait(100);
  view->close();
  // Far longer than the round had left, so a callback that survived the closing would have come by
  // now.
  wait(2000);
  EXPECT_EQ(done, 1) << "a round still running at closing never calls back";
  EXPECT_EQ(pack.references["commonHead_012"], 0) << "the heads go back at closing";
  EXPECT_EQ(pack.references["commonHead_000"], 0);
}

TEST_F(BattleHeadViewTest, WithoutItsAnimationARoundGoesOnAtOnce) {
  openFilled();
  doc.load_string("<tweens/>");
  // Needed after changing the document, since a cached "FightRound" would still run.
  TweenMaker::clearScriptCache();
  platform::runtime::TraceCapture traces;
  int done = 0;
  view->playRound(3, [&] { ++done; });
  // No wait comes before this check, so the callback has to be made inside playRound itself.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(traces.contains("\"FightRound\" does not run"));
}

}  // namespace
}  // namespace view_test
