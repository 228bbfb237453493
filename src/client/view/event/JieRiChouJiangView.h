#pragma once
// The festival wheel: eight named prize slots with their counts, the
// accumulated draws against the largest bonus threshold, and the start
// button; the light turns as on the activity wheel, without a hot spot.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/view/Bound.h"
#include "client/view/PaidMark.h"
#include "client/view/View.h"
#include "client/view/event/JieRiChouJiangItem.h"
#include "client/view/event/Wheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::event {

class JieRiChouJiangView : public View {
 public:
  static constexpr const char* Key = "JieRiChouJiang";
  JieRiChouJiangView();
  ~JieRiChouJiangView() override;

  std::function<void()> onBtnStart;
  std::function<void(int times)> onBtnExtAward;

  void setTimes(int acc, int max);
  // The bonus rows in threshold order; a row's claim calls onBtnExtAward
  // with its threshold.
  void setExtAwards(std::vector<JieRiChouJiangBonus> rows);
  const std::vector<JieRiChouJiangBonus>& extAwards() const { return mExtAwards; }
  void setBtnStartEnabled(bool on) { mBtn_Choujiangstart->setEnabled(on); }
  // Marked paid while a draw costs gold.
  void setStartPaid(bool paid) { setPaid(*mBtn_Choujiangstart, paid); }
  // Screen slot 1 to 8: the picture (a general head or an item icon) and
  // "name x count".
  void setItem(int slot, const std::string& name, int icon, int count, bool isGeneral);
  std::string slotText(int slot) const;
  int wheelPos() const { return mLitSlot; }
  void setWheelPos(int slot);
  void cancelWheelPos();
  void startWheel(int target, std::function<void()> done);
  bool isLottering() const { return mWheel && mWheel->turning(); }

  void close(ViewCallback onClosed = nullptr) override;
  void forceClose(ViewCallback onClosed = nullptr) override;

  Bound<platform::ui::Panel> mPanel_XuanFu{this, "Panel_XuanFu"};
  Bound<platform::ui::Panel> mImg_Dikuang{this, "Img_Dikuang"};
  Bound<platform::ui::Panel> mPanel_ShengDanBOX{this, "Panel_ShengDanBOX", WireButtons};
  Bound<platform::ui::ImageLoader> mImg_1{this, "Img_1"}, mImg_2{this, "Img_2"},
      mImg_3{this, "Img_3"}, mImg_4{this, "Img_4"}, mImg_5{this, "Img_5"}, mImg_6{this, "Img_6"},
      mImg_7{this, "Img_7"}, mImg_8{this, "Img_8"};
  Bound<platform::ui::Label> mName1{this, "Name1"}, mName2{this, "Name2"}, mName3{this, "Name3"},
      mName4{this, "Name4"}, mName5{this, "Name5"}, mName6{this, "Name6"}, mName7{this, "Name7"},
      mName8{this, "Name8"};
  Bound<platform::ui::Label> mLabel_DangQian{this, "Label_DangQian"},
      mLabel_ZongLiang{this, "Label_ZongLiang"};
  Bound<platform::ui::ProgressBar> mPro_JinDu{this, "Pro_JinDu"};
  Bound<platform::ui::List> mList_TiaoMu{this, "List_TiaoMu"};
  Bound<platform::ui::Button> mBtn_Choujiangstart{this, "Btn_Choujiangstart",
                                                  &JieRiChouJiangView::onBtnStart};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void releaseResource() override;

 private:
  platform::ui::ImageLoader* image(int index) const;
  platform::ui::Label* name(int index) const;
  void placeLight(int index);

  std::shared_ptr<Wheel> mWheel;
  std::shared_ptr<platform::ui::ImageLoader> mLight;
  int mLitSlot = -1;
  std::vector<JieRiChouJiangBonus> mExtAwards;
};

}  // namespace quorvel::view::event
