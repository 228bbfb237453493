#pragma once
// The activity wheel: eight prize slots, the free draws left, the draws made
// toward the next 10-draw bonus with its claim button, the lord's title, the
// start button, and a light with a hot spot over the lit slot (the hot spot
// reopens the reveal). While the light turns the screen refuses to close,
// except when every screen is closed at once: the turn then stops.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/event/Wheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::event {

class ChouJiangView : public View {
 public:
  static constexpr const char* Key = "ChouJiang";
  static constexpr double SpotSize = 104;
  ChouJiangView();
  ~ChouJiangView() override;

  std::function<void()> onBtnStart, onBtnLingQu, onBtnAward;

  void setLeftTimes(int n) { mLabel_Choujiangshengyu->setText(std::to_string(n)); }
  void setAccLotteryTimes(int total, int target);
  void setBtnLingQuEnabled(bool on) { mBtn_LingQu->setEnabled(on); }
  void setBtnStartEnabled(bool on) { mBtn_Choujiangstart->setEnabled(on); }
  // Marked paid while a draw costs gold.
  void setStartPaid(bool paid);
  void setAwardIcon(int slot, int icon);
  void setAwardGeneralIcon(int slot, int figure);
  void setKingTitle(const std::string& title) { mLabel_ChoujianGuanZhi1->setText(title); }
  int wheelPos() const { return mLitSlot; }
  void setWheelPos(int slot);
  void cancelWheelPos();
  void startWheel(int target, std::function<void()> done);
  bool isLottering() const { return mWheel && mWheel->turning(); }
  bool lightShown() const { return mLight && mLight->visible; }

  void close(ViewCallback onClosed = nullptr) override;
  void forceClose(ViewCallback onClosed = nullptr) override;

  Bound<platform::ui::Panel> mImg_Dixia{this, "Img_Dixia"};
  Bound<platform::ui::Panel> mImg_Dikuang{this, "Img_Dikuang", WireButtons};
  Bound<platform::ui::ImageLoader> mImg_1{this, "Img_1"}, mImg_2{this, "Img_2"},
      mImg_3{this, "Img_3"}, mImg_4{this, "Img_4"}, mImg_5{this, "Img_5"}, mImg_6{this, "Img_6"},
      mImg_7{this, "Img_7"}, mImg_8{this, "Img_8"};
  Bound<platform::ui::Label> mLabel_Choujiangshengyu{this, "Label_Choujiangshengyu"},
      mLabel_Huoyuedangqian{this, "Label_Huoyuedangqian"},
      mLabel_Huoyuezong{this, "Label_Huoyuezong"},
      mLabel_ChoujianGuanZhi1{this, "Label_ChoujianGuanZhi1"};
  Bound<platform::ui::ProgressBar> mPro_Huoyuedu{this, "Pro_Huoyuedu"};
  Bound<platform::ui::Button> mBtn_Choujiangstart{this, "Btn_Choujiangstart",
                                                  &ChouJiangView::onBtnStart};
  Bound<platform::ui::Button> mBtn_LingQu{this, "Btn_LingQu", &ChouJiangView::onBtnLingQu};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void releaseResource() override;

 private:
  platform::ui::ImageLoader* slot(int index) const;
  void placeLight(int slot);

  std::shared_ptr<Wheel> mWheel;
  std::shared_ptr<platform::ui::ImageLoader> mLight;
  std::shared_ptr<platform::ui::Button> mSpot;
  platform::runtime::Subscription mSpotTap;
  int mLitSlot = -1;
};

}  // namespace quorvel::view::event
