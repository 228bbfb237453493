#pragma once
// The resource bar of the city's main screen: money, food, iron and gold
// (counting up to a new value, red over the storage cap), the bonus of the
// lord's captured city, the three-days gift's button with its days left, and
// the two lottery buttons. A touch anywhere on the bar is reported at its
// beginning and its end (a long one opens the debug console in a debug build).
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/main/MainBarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::objects {
class Effect;
}

namespace quorvel::view {

class MainSourceBarView : public MainBarView {
 public:
  static constexpr const char* Key = "MainSourceBar";
  static constexpr const char* NormalFormat = "数字白-24";
  static constexpr const char* OverflowFormat = "数字红-24";
  static constexpr double LotteryY = 57;
  static constexpr double LotteryYBelowGift = 124;

  MainSourceBarView();
  ~MainSourceBarView() override;

  std::function<void()> onHeadBeginTouch;
  std::function<void()> onHeadEndTouch;
  std::function<void()> onBtnSanRiLiBao;
  std::function<void()> onBtnJieRiChouJiang;
  std::function<void()> onBtnMaShangZaDan;

  // Each counts from what it shows to the value, written with thousands
  // separators; an empty label takes the value at once.
  void setMoney(double v);
  void setFood(double v);
  void setIron(double v);
  void setGold(double v);
  void setMoneyOverflow(bool over);
  void setFoodOverflow(bool over);
  void setIronOverflow(bool over);
  // Type 1 money, 2 iron, 3 food shows that row's bonus line: the city's
  // name and the "City" text, the bonus as a whole percentage; any other
  // type hides all three.
  void setCityResAddition(int resType, const std::string& cityName, double fraction,
                          const std::string& cityText);
  // The gift's button and its days line; while shown the button carries
  // one looping "tips2" and the lottery buttons move below it.
  void setBtnLiBaoVisible(bool visible);
  void setLiBaoDays(int days);
  void setBtnChouJiangVisible(bool visible);
  void setBtnMaShangZaDanVisible(bool visible);
  bool hasGiftEffect() const { return mGiftEffect != nullptr; }

  Bound<platform::ui::Label> mLabelMoney{this, "LabelMoney"};
  Bound<platform::ui::Label> mLabelFood{this, "LabelFood"};
  Bound<platform::ui::Label> mLabelMine{this, "LabelMine"};
  Bound<platform::ui::Label> mLabelGold{this, "LabelGold"};
  Bound<platform::ui::Panel> mPanel_TongBiJiaCheng{this, "Panel_TongBiJiaCheng"};
  Bound<platform::ui::Label> mLabel_ChengChi1{this, "Label_ChengChi1"};
  Bound<platform::ui::Label> mLabel_UP1{this, "Label_UP1"};
  Bound<platform::ui::Label> mLabel_JiaCheng1{this, "Label_JiaCheng1"};
  Bound<platform::ui::Panel> mPanel_TieKuangJiaCheng{this, "Panel_TieKuangJiaCheng"};
  Bound<platform::ui::Label> mLabel_ChengChi2{this, "Label_ChengChi2"};
  Bound<platform::ui::Label> mLabel_UP2{this, "Label_UP2"};
  Bound<platform::ui::Label> mLabel_JiaCheng2{this, "Label_JiaCheng2"};
  Bound<platform::ui::Panel> mPanel_LiangShiJiaCheng{this, "Panel_LiangShiJiaCheng"};
  Bound<platform::ui::Label> mLabel_ChengChi3{this, "Label_ChengChi3"};
  Bound<platform::ui::Label> mLabel_UP3{this, "Label_UP3"};
  Bound<platform::ui::Label> mLabel_JiaCheng3{this, "Label_JiaCheng3"};
  Bound<platform::ui::Panel> mPanel_SanRiLiBao{this, "Panel_SanRiLiBao", WireButtons};
  Bound<platform::ui::Label> mLabel_ShengYu{this, "Label_ShengYu"};
  Bound<platform::ui::Label> mLabel_ShuZhi{this, "Label_ShuZhi"};
  Bound<platform::ui::Label> mLabel_Tian{this, "Label_Tian"};
  Bound<platform::ui::Button> mBtn_SanRiLiBao{this, "Btn_SanRiLiBao",
                                              &MainSourceBarView::onBtnSanRiLiBao};
  Bound<platform::ui::Button> mBtn_JieRiChouJiang{this, "Btn_JieRiChouJiang",
                                                  &MainSourceBarView::onBtnJieRiChouJiang};
  Bound<platform::ui::Button> mBtn_MaShangZaDan{this, "Btn_MaShangZaDan",
                                                &MainSourceBarView::onBtnMaShangZaDan};

 protected:
  void initSubControls() override;
  void initEvent() override;
  void disposeEvent() override;

 private:
  void releaseGiftEffect();

  std::shared_ptr<objects::Effect> mGiftEffect;
};

}  // namespace quorvel::view
