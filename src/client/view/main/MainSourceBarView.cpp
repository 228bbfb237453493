/*
 * Shows the lord's resources as counting labels and arranges the gift and lottery buttons around
 * each other. The number setters go through countTo, while the overflow setters change the label's
 * format and leave its text alone. setBtnLiBaoVisible is the centre of the rest: it switches the
 * gift's line, its touch flags and its looping effect, and sets the height of both lottery
 * buttons. The effect is owned here from that call until releaseGiftEffect.
 */
#include "client/view/main/MainSourceBarView.h"

#include "client/objects/Effect.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TweenMaker.h"
#include "client/view/main/Pictures.h"
#include "platform/display/Touch.h"

namespace quorvel::view {

namespace display = platform::display;
using utils::StringFomart;
using utils::TweenMaker;

namespace {
// The tween gets the formatter and its inverse: the inverse reads the starting number back from
// the text shown, so the label itself holds the current value and no copy is kept.
void countTo(const Bound<platform::ui::Label>& label, double value) {
  TweenMaker::makeNumLabelTween(label.ptr(), value, &StringFomart::moneyFormat,
                                &StringFomart::moneyUnformat);
}
}  // namespace

MainSourceBarView::MainSourceBarView() : MainBarView(Key) {}

MainSourceBarView::~MainSourceBarView() = default;

void MainSourceBarView::initSubControls() {
  MainBarView::initSubControls();
  // The bonus panels display text and must not take touches, nor may their children.
  for (auto* panel : {&mPanel_TongBiJiaCheng, &mPanel_TieKuangJiaCheng, &mPanel_LiangShiJiaCheng})
    deepTouchable(panel->ptr().get(), false);
  // Empty labels take their first value at once instead of counting up from the layout's text.
  for (auto* label : {&mLabelMoney, &mLabelFood, &mLabelMine, &mLabelGold}) (*label)->setText("");
  mBtn_MaShangZaDan->x = 0;
  mBtn_MaShangZaDan->y = LotteryY;
  mBtn_MaShangZaDan->extraData["noeffect"] = true;
}

void MainSourceBarView::initEvent() {
  MainBarView::initEvent();
  if (!control()) return;
  // The buttons on the bar are touches on it too.
  controlScope() += control()->addEventListener(display::EVENT_TOUCH, [this](display::Event& e) {
    auto& touch = static_cast<display::TouchEvent&>(e);
    // A touch that began and one that ended are looked up on the whole bar, so moves and other
    // phases report nothing.
    if (touch.getTouch(control().get(), display::TouchPhase::Began)) {
      if (onHeadBeginTouch) onHeadBeginTouch();
    } else if (touch.getTouch(control().get(), display::TouchPhase::Ended)) {
      if (onHeadEndTouch) onHeadEndTouch();
    }
  });
}

void MainSourceBarView::disposeEvent() {
  // The effect has auto-dispose off, so it is released here by hand. The call uses the bound
  // labels and buttons and therefore runs before the base class's clean-up.
  setBtnLiBaoVisible(false);
  MainBarView::disposeEvent();
}

void MainSourceBarView::setMoney(double v) { countTo(mLabelMoney, v); }
void MainSourceBarView::setFood(double v) { countTo(mLabelFood, v); }
void MainSourceBarView::setIron(double v) { countTo(mLabelMine, v); }
void MainSourceBarView::setGold(double v) { countTo(mLabelGold, v); }

void MainSourceBarView::setMoneyOverflow(bool over) {
  main::setNamedFormat(*mLabelMoney, over ? OverflowFormat : NormalFormat);
}
void MainSourceBarView::setFoodOverflow(bool over) {
  main::setNamedFormat(*mLabelFood, over ? OverflowFormat : NormalFormat);
}
void MainSourceBarView::setIronOverflow(bool over) {
  main::setNamedFormat(*mLabelMine, over ? OverflowFormat : NormalFormat);
}

void MainSourceBarView::setCityResAddition(int resType, const std::string& cityName,
                                           double fraction, const std::string& cityText) {
  const Bound<platform::ui::Label>* rows[3][3] = {
      {&mLabel_ChengChi1, &mLabel_UP1, &mLabel_JiaCheng1},
      {&mLabel_ChengChi2, &mLabel_UP2, &mLabel_JiaCheng2},
      {&mLabel_ChengChi3, &mLabel_UP3, &mLabel_JiaCheng3}};
  // All nine labels are hidden first, so a change of type leaves no old row behind and an unknown
  // type ends with none shown.
  for (auto& row : rows)
    for (auto* label : row) (*label)->visible = false;
  if (resType < 1 || resType > 3) return;
  // Types count from 1 and rows from 0: type 2 takes rows[1], the iron row. The percentage is cut,
  // not rounded: 0.125 gives 12.5 and shows "12%".
  auto& row = rows[resType - 1];
  for (auto* label : row) (*label)->visible = true;
  (*row[0])->setText(cityName + cityText);
  (*row[2])->setText(std::to_string(static_cast<int64_t>(fraction * 100)) + "%");
}

void MainSourceBarView::setBtnLiBaoVisible(bool visible) {
  for (auto* label : {&mLabel_ShengYu, &mLabel_ShuZhi, &mLabel_Tian}) (*label)->visible = visible;
  mBtn_SanRiLiBao->visible = visible;
  // Only the button takes touches: the days line must not cover the city.
  deepTouchable(mPanel_SanRiLiBao.ptr().get(), false);
  // These two must follow the deep call, which has just cleared the flags of the panel and what it
  // holds.
  mPanel_SanRiLiBao->touchable = visible;
  mBtn_SanRiLiBao->touchable = visible;
  // The check on mGiftEffect keeps repeated calls with true from stacking a second effect.
  if (visible && !mGiftEffect && mBtn_SanRiLiBao.bound()) {
    mGiftEffect = objects::Effect::create("tips2");
    mGiftEffect->setAutoDispose(false);
    mGiftEffect->x = mBtn_SanRiLiBao->width() / 2;
    mGiftEffect->y = mBtn_SanRiLiBao->height() / 2;
    mGiftEffect->touchable = false;
    mGiftEffect->play(nullptr, true);
    // Under the button's skin in every state: it glows round the button, whose
    // yellow label stays readable over the skin.
    mBtn_SanRiLiBao->addUnderlay(mGiftEffect);
  } else if (!visible) {
    releaseGiftEffect();
  }
  // Both lottery buttons move even while hidden, so showing one later finds it at the right
  // height, whichever call came first.
  const double y = visible ? LotteryYBelowGift : LotteryY;
  mBtn_JieRiChouJiang->y = y;
  mBtn_MaShangZaDan->y = y;
  // The lowered buttons stay inside the bar, so they take touches.
  if (auto root = std::dynamic_pointer_cast<platform::ui::Panel>(control()); root && visible)
    root->setSize(root->width(), y + mBtn_MaShangZaDan->height());
}

// Can be called repeatedly; the reset lets the next showing create a new effect.
void MainSourceBarView::releaseGiftEffect() {
  if (!mGiftEffect) return;
  mGiftEffect->release(true);
  mGiftEffect.reset();
}

void MainSourceBarView::setLiBaoDays(int days) { mLabel_ShuZhi->setText(std::to_string(days)); }

void MainSourceBarView::setBtnChouJiangVisible(bool visible) {
  mBtn_JieRiChouJiang->visible = visible;
}

void MainSourceBarView::setBtnMaShangZaDanVisible(bool visible) {
  mBtn_MaShangZaDan->visible = visible;
}

}  // namespace quorvel::view
