// The server's award deliveries: the bag-full box, the action-point gifts on
// the main screen's message list, and the award box that closes by itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/view/msg/BoxFixture.h"
#include "client/view/msg/TiShiView.h"
#include "xp/data.pb.h"

using quorvel::view::msg::TiShiView;

namespace {

// Feeds award messages in through the message source and looks at what the player would see: the
// text of the box or the lines on the main screen.
class AwardDeliveryTest : public box_test::BoxFixture {
 protected:
  // The award box and the ordinary message box are both reached under this one key, so a test
  // tells them apart by their text. The cast is unchecked and relies on the view registered there
  // being a TiShiView.
  std::shared_ptr<TiShiView> box() {
    return std::static_pointer_cast<TiShiView>(views->getView("TiShi"));
  }
  void deliver(int kind, std::function<void(xp::data::DeliverAward&)> fill) {
    auto m = std::make_shared<xp::data::DeliverAward>();
    m->set_awardtype(kind);
    // A null fill sends a message with neither error nor award, as the last row of the table does.
    if (fill) fill(*m);
    source.deliver("xp.data.DeliverAward", m);
  }
  // Static, so that its address is a plain function pointer and fits the std::function that
  // deliver takes.
  static void money(xp::data::DeliverAward& m) { m.mutable_award()->set_money(500); }
  // Whether the box shows that text, by its text area.
  bool showing(const std::string& text) {
    auto b = box();
    // The order matters: the text area is read only once the box is open and the area is bound.
    return b->isOpen() && b->mTextArea_WenBen.bound() && b->mTextArea_WenBen->text() == text;
  }
};

TEST_F(AwardDeliveryTest, EachKindOfDeliveryShowsWhereItBelongs) {
  struct Case {
    const char* what;
    int kind;
    std::function<void(xp::data::DeliverAward&)> fill;
    const char* box;          // the box's text, or null for none
    const char* mainMessage;  // the main screen's line, or null for none
  } cases[] = {
      {"a full bag, whatever the kind", 6,
       [](auto& m) {
         // The same kind and points without the error would give a main screen line, so this row
         // shows that the error wins.
         m.set_error(1);
         m.mutable_award()->set_actionpoint(12);
       },
       "背包已满，请先整理背包", nullptr},
      {"action points at noon", 6, [](auto& m) { m.mutable_award()->set_actionpoint(12); }, nullptr,
       "获得12点行动力"},
      {"action points in the evening", 7, [](auto& m) { m.mutable_award()->set_actionpoint(18); },
       nullptr, "获得18点行动力（晚间）"},
      {"any other kind", 8, &AwardDeliveryTest::money, "获得：铜钱500", nullptr},
      {"neither error nor award", 8, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Lines pile up over the rows, so each row expects the list as it was before, plus at most one
    // new line.
    auto expected = mainMessages();
    if (c.mainMessage) expected.push_back(c.mainMessage);
    deliver(c.kind, c.fill);
    advance(700);
    if (c.box) {
      EXPECT_TRUE(showing(c.box));
      EXPECT_FALSE(box()->btnClose()->visible);
      // The box has to be closed before the next row, which may expect that none is open.
      tap(*box()->mBtn_Ok);
      advance(1000);
    }
    EXPECT_FALSE(box()->isOpen());
    EXPECT_EQ(mainMessages(), expected);
  }
}

TEST_F(AwardDeliveryTest, TheAwardBoxClosesItselfFiveSecondsAfterItWasAskedFor) {
  deliver(8, &AwardDeliveryTest::money);
  // 4950 ms is just short of the five seconds; the next 100 ms pass them, and a further second
  // lets the closing transition finish.
  advance(4950);
  EXPECT_TRUE(showing("获得：铜钱500"));
  advance(100);
  EXPECT_TRUE(box()->inTransition());  // closing
  advance(1000);
  EXPECT_FALSE(box()->isOpen());
  EXPECT_FALSE(messages->tiShiView());
}

TEST_F(AwardDeliveryTest, TheSelfCloseNeverClosesAnotherBox) {
  struct Case {
    const char* what;
    bool playerClosesAwardBox;  // else the award box is dropped behind the other one
  } cases[] = {{"the player closed the award box, then another opened", true},
               {"the award box was dropped behind another one", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int oks = 0;
    if (c.playerClosesAwardBox) {
      deliver(8, &AwardDeliveryTest::money);
      advance(1000);
      tap(*box()->mBtn_Ok);
      advance(1000);
      // Opened about two seconds after the award was delivered, so the award's five seconds run
      // out while this box is showing.
      messages->showMessageBox("buy?", [&oks] { ++oks; });
    } else {
      messages->showMessageBox("buy?", [&oks] { ++oks; });
      advance(1000);
      deliver(8, &AwardDeliveryTest::money);
    }
    // Longer than five seconds from the delivery in both cases, so a self-close still pending
    // would have struck by now.
    advance(6000);
    if (!showing("buy?")) {
      ADD_FAILURE() << "the other box was closed";
      // With the box gone there is no button to tap, so the rest of this case is skipped and the
      // next one still runs.
      continue;
    }
    tap(*box()->mBtn_Ok);
    advance(1000);
    // The other box must have kept its own OK action too, not just its text.
    EXPECT_EQ(oks, 1);
  }
}

}  // namespace
