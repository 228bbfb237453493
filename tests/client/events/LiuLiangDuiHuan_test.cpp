// The data-traffic exchange's button: enabled exactly when the number
// passes the operator's check, the agreement is ticked and a network is
// chosen; never before a number is typed, whatever the mark shows.
#include <gtest/gtest.h>

#include "client/utils/MobileNoValidator.h"
#include "client/view/msg/BoxFixture.h"
#include "client/view/shop/LiuLiangDuiHuanView.h"

namespace events_test {
namespace {

using quorvel::view::shop::LiuLiangDuiHuanView;

struct Exchange : box_test::BoxFixture {};

TEST_F(Exchange, TheButtonFollowsTheCheckTheAgreementAndTheNetwork) {
  views->openView(
      LiuLiangDuiHuanView::Key, nullptr,
      [](quorvel::view::View& v) {
        static_cast<LiuLiangDuiHuanView&>(v).mobileNumberValidator = [](const std::string& t) {
          return quorvel::utils::MobileNoValidator::validator(t);
        };
      },
      nullptr);
  advance(1000);
  auto* v =
      dynamic_cast<LiuLiangDuiHuanView*>(views->getInStageView(LiuLiangDuiHuanView::Key).get());
  ASSERT_TRUE(v);
  v->setItem("100M", "Icon_item_0010_112x112", "100M");
  struct Step {
    const char* number;
    bool agreed, network, enabled, mark;
  };
  for (const Step& s : {Step{"", true, true, false, true},  // nothing typed yet
                        Step{"13001001234", true, false, false, false},
                        Step{"13001001234", true, true, true, false},
                        Step{"13001001234", false, true, false, false},
                        Step{"1300100123", true, true, false, true},  // a digit deleted
                        Step{"13001301234", true, true, false, true}}) {
    v->mTextinput_HaoMa->setText(s.number);
    v->mCheck->setSelected(s.agreed);
    if (s.network)
      v->mRad_3g->setSelected(true);
    else if (const auto& group = v->mRad_3g->toggleGroup())
      group->setSelectedIndex(-1);
    EXPECT_EQ(v->exchangeEnabled(), s.enabled) << s.number << s.agreed << s.network;
    EXPECT_EQ(v->mImg_OK->visible, s.mark) << s.number;
  }
  // The item spent: nothing more can be exchanged.
  v->mTextinput_HaoMa->setText("13001001234");
  v->mRad_3g->setSelected(true);
  v->mCheck->setSelected(true);
  ASSERT_TRUE(v->exchangeEnabled());
  v->setItem("", "", "");
  EXPECT_FALSE(v->exchangeEnabled());
}

}  // namespace
}  // namespace events_test
