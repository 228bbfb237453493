// The screens of the lord and the main screen, opened in the started client:
// the resource bar's numbers, colours, city bonus and gift button, the head's
// portrait, the menus' marks and highlights, the task slots, the message
// buttons and the sign-in's day skins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/controller/BuildingController.h"
#include "client/controller/StartedGame.h"
#include "client/objects/Effect.h"
#include "client/utils/AssetsLoader.h"
#include "client/view/ViewManager.h"
#include "client/view/main/MainHeadView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "client/view/main/MainMenuView.h"
#include "client/view/main/MainMsgMenuView.h"
#include "client/view/main/MainRightMenuView.h"
#include "client/view/main/MainSourceBarView.h"
#include "client/view/main/QianDaoView.h"
#include "client/view/task/GuideArrow.h"
#include "platform/display/Image.h"
#include "platform/display/text/TextFormatRegistry.h"

namespace quorvel {
namespace {

struct MainScreensTest : testing::StartedGame {
  template <typename V>
  V* open() {
    game->viewManager()->openView(V::Key);
    advance(1000);
    return dynamic_cast<V*>(game->viewManager()->getInStageView(V::Key).get());
  }
  void showCity() {
    game->controllerManager()->buildingController()->showMainScene();
    advance(2000);
  }
  static uint32_t colourOf(const char* format) {
    return platform::display::TextFormatRegistry::shared().find(format)->color;
  }
};

// The first value after building is written at once, later ones count over
// half a second; numbers are whole with thousands separators; over the cap
// a resource is red.
TEST_F(MainScreensTest, TheResourceBarCountsWholeNumbersAndColoursTheOverflow) {
  auto* bar = open<view::MainSourceBarView>();
  ASSERT_TRUE(bar);
  bar->setMoney(999.9);
  EXPECT_EQ(bar->mLabelMoney->text(), "999");
  bar->setMoney(1234567);
  advance(100);
  EXPECT_NE(bar->mLabelMoney->text(), "1,234,567");  // still counting
  advance(600);
  EXPECT_EQ(bar->mLabelMoney->text(), "1,234,567");
  bar->setFoodOverflow(true);
  EXPECT_EQ(bar->mLabelFood->format().color, colourOf("数字红-24"));
  bar->setFoodOverflow(false);
  EXPECT_EQ(bar->mLabelFood->format().color, colourOf("数字白-24"));
}

// The city's bonus shows on its resource's row only; type 0 hides every line.
TEST_F(MainScreensTest, TheCityBonusShowsOnItsResourcesRow) {
  auto* bar = open<view::MainSourceBarView>();
  ASSERT_TRUE(bar);
  bar->setCityResAddition(3, "许昌", 0.2, "城加成");
  EXPECT_TRUE(bar->mLabel_ChengChi3->visible);
  EXPECT_TRUE(bar->mLabel_UP3->visible);
  EXPECT_EQ(bar->mLabel_ChengChi3->text(), "许昌城加成");
  EXPECT_EQ(bar->mLabel_JiaCheng3->text(), "20%");
  EXPECT_FALSE(bar->mLabel_JiaCheng1->visible);
  bar->setCityResAddition(1, "洛阳", 0.155, "城加成");
  EXPECT_EQ(bar->mLabel_JiaCheng1->text(), "15%");
  EXPECT_FALSE(bar->mLabel_ChengChi3->visible);
  bar->setCityResAddition(0, "", 0, "城加成");
  for (auto* l : {&bar->mLabel_ChengChi1, &bar->mLabel_ChengChi2, &bar->mLabel_ChengChi3,
                  &bar->mLabel_JiaCheng1, &bar->mLabel_JiaCheng2, &bar->mLabel_JiaCheng3})
    EXPECT_FALSE((*l)->visible);
}

// The gift button carries one looping effect however often it is shown,
// under its skin in whatever state the button takes; the lottery buttons move
// below it and back; hidden, its panel takes no touches.
TEST_F(MainScreensTest, TheGiftButtonCarriesOneEffectAndMovesTheLotteryButtons) {
  auto* bar = open<view::MainSourceBarView>();
  ASSERT_TRUE(bar);
  for (int i = 0; i < 3; ++i) bar->setBtnLiBaoVisible(true);
  auto& button = *bar->mBtn_SanRiLiBao;
  button.setEnabled(false);
  button.setEnabled(true);
  std::vector<int> effects;
  for (int i = 0; i < button.numChildren(); ++i)
    if (dynamic_cast<objects::Effect*>(button.getChildAt(i).get())) effects.push_back(i);
  ASSERT_EQ(effects.size(), 1u);
  ASSERT_NE(button.currentSkin(), nullptr);
  EXPECT_LT(effects[0], button.getChildIndex(button.currentSkin()));
  EXPECT_EQ(bar->mBtn_MaShangZaDan->y, view::MainSourceBarView::LotteryYBelowGift);
  bar->setBtnLiBaoVisible(false);
  EXPECT_FALSE(bar->hasGiftEffect());
  EXPECT_FALSE(bar->mLabel_ShengYu->touchable);
  EXPECT_EQ(bar->mBtn_JieRiChouJiang->y, view::MainSourceBarView::LotteryY);
}

// The portrait of the kingdom is the button's skin, brightened while pressed.
TEST_F(MainScreensTest, TheHeadShowsTheKingdomsPortrait) {
  auto* head = open<view::MainHeadView>();
  ASSERT_TRUE(head);
  head->setFigure(3);
  auto up = std::dynamic_pointer_cast<platform::display::Image>(head->mImgHead->skin("up"));
  auto down = std::dynamic_pointer_cast<platform::display::Image>(head->mImgHead->skin("down"));
  ASSERT_TRUE(up && down);
  EXPECT_EQ(up->texture(), Game::assets()->getTexture("commonHead_019"));
  EXPECT_EQ(down->texture(), up->texture());
  EXPECT_EQ(up->filter, nullptr);
  EXPECT_NE(down->filter, nullptr);
  head->setLevel(0);
  EXPECT_EQ(head->mLabelLv->text(), "Lv.0");
}

// The formation's red mark follows "all units full"; a gate set to the state
// it has changes nothing.
TEST_F(MainScreensTest, TheBottomMenuMarksTheFormationAndKeepsAnUnchangedRow) {
  auto* menu = open<view::MainMenuView>();
  ASSERT_TRUE(menu);
  menu->showBuZhenTanHao(false);
  EXPECT_TRUE(menu->buZhenTanHaoShown());
  menu->showBuZhenTanHao(true);
  EXPECT_FALSE(menu->buZhenTanHaoShown());
  menu->mBtnWuJiang->x = 7;  // moved by hand: an unchanged gate lays nothing out
  menu->setBtnQiangHuaEnabled(true);
  EXPECT_EQ(menu->mBtnWuJiang->x, 7);
  menu->setBtnQiangHuaEnabled(false);
  EXPECT_EQ(menu->mBtnWuJiang->x, 275);  // the row closes the gap from the right
}

// The right menu never shows the alliance; the events highlight is made once
// and goes when the menu closes.
TEST_F(MainScreensTest, TheRightMenuHidesTheAllianceAndHighlightsTheEventsOnce) {
  auto* menu = open<view::MainRightMenuView>();
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->mBtnLianMeng->visible);
  EXPECT_FALSE(menu->mBtnLianMeng->isEnabled());
  menu->showHuoDongEffect(true);
  menu->showHuoDongEffect(true);
  size_t effects = 0;
  for (const auto& child : menu->mBtnHuoDong->children())
    effects += dynamic_cast<objects::Effect*>(child.get()) != nullptr;
  EXPECT_EQ(effects, 1u);
  game->viewManager()->closeView(view::MainRightMenuView::Key);
  advance(1000);
  EXPECT_FALSE(menu->huoDongEffectShown());
}

// A finished task blinks with its check mark and arrow; unfinished, neither;
// an empty name hides the slot and forgets its task.
TEST_F(MainScreensTest, TaskSlotsShowTheirTaskAndAFinishedOneBlinks) {
  auto* menu = open<view::MainLeftMenuView>();
  ASSERT_TRUE(menu);
  menu->setTask(1, 42, "讨伐黄巾", true);
  EXPECT_TRUE(menu->mBtn_Task2->visible);
  EXPECT_EQ(menu->mBtn_Task2->label(), "讨伐黄巾");
  EXPECT_TRUE(menu->mImg_DuiGou2->visible);
  EXPECT_TRUE(menu->taskBlinking(1));
  EXPECT_TRUE(menu->taskArrowShown(1));
  EXPECT_EQ(menu->taskOf(1), 42);
  menu->setTask(1, 42, "讨伐黄巾", false);
  EXPECT_FALSE(menu->taskBlinking(1));
  EXPECT_FALSE(menu->taskArrowShown(1));
  EXPECT_FALSE(menu->mImg_DuiGou2->visible);
  menu->setTask(1, 42, "", false);
  EXPECT_FALSE(menu->mBtn_Task2->visible);
  EXPECT_EQ(menu->taskOf(1), 0);
  menu->setTask(3, 1, "x", true);  // no such slot
  EXPECT_FALSE(menu->mBtn_Task1->visible);
  // Three finished tasks: each arrow by its own slot, none over another.
  for (int slot = 0; slot < 3; ++slot) menu->setTask(slot, 10 + slot, "任务", true);
  std::vector<platform::display::Rect> arrows;
  for (const auto& child : menu->control()->children())
    if (dynamic_cast<view::task::GuideArrow*>(child.get()))
      arrows.push_back(child->getBounds(nullptr));
  ASSERT_EQ(arrows.size(), 3u);
  for (size_t a = 0; a < arrows.size(); ++a)
    for (size_t b = a + 1; b < arrows.size(); ++b)
      EXPECT_TRUE(arrows[a].bottom() <= arrows[b].y + 1 || arrows[b].bottom() <= arrows[a].y + 1)
          << "arrows " << a << " and " << b << " overlap";
}

TEST_F(MainScreensTest, MessageButtonsOutsideTheThreeAreIgnored) {
  auto* list = open<view::MainMsgMenuView>();
  ASSERT_TRUE(list);
  list->showMessageButtons(2);
  list->showButton(3, false);
  list->showButton(-1, true);
  EXPECT_TRUE(list->mBtn_Msg1->visible);
  EXPECT_TRUE(list->mBtn_Msg2->visible);
  EXPECT_FALSE(list->mBtn_Msg3->visible);
}

// A day not claimable drops its skins for the disabled one; a claimable day
// shows its arrow; a taken one keeps its normal look, disabled, with its mark.
TEST_F(MainScreensTest, SignInDaysTakeTheSkinsOfTheirState) {
  auto* v = open<view::QianDaoView>();
  ASSERT_TRUE(v);
  v->setDayState(2, view::QianDaoView::DAY_DISABLE);
  EXPECT_FALSE(v->mBtn_Day2->isEnabled());
  EXPECT_EQ(v->mBtn_Day2->skin("up"), nullptr);
  EXPECT_NE(v->mBtn_Day2->skin("disabled"), nullptr);
  EXPECT_FALSE(v->mImg_JianTou2->visible);
  v->setDayState(2, view::QianDaoView::DAY_ENABLE);
  EXPECT_TRUE(v->mBtn_Day2->isEnabled());
  EXPECT_NE(v->mBtn_Day2->skin("up"), nullptr);
  EXPECT_EQ(v->mBtn_Day2->skin("disabled"), nullptr);
  EXPECT_TRUE(v->mImg_JianTou2->visible);
  v->setDayState(2, view::QianDaoView::DAY_GOT);
  EXPECT_FALSE(v->mBtn_Day2->isEnabled());
  EXPECT_NE(v->mBtn_Day2->skin("up"), nullptr);
  EXPECT_FALSE(v->mImg_JianTou2->visible);
  v->setDayState(7, view::QianDaoView::DAY_ENABLE);  // ignored
  // The gift's picture moved into its day's button.
  EXPECT_EQ(v->mImg_Day2->parent(), v->mBtn_Day2.ptr().get());
}

}  // namespace
}  // namespace quorvel
