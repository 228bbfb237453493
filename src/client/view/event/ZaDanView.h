#pragma once
// The egg-smashing event: the lord's red points against the third
// milestone, the three milestones with their award icons, claimed marks and
// claim buttons, the time left, and the ways to the smashing and the
// ranking (whose mark shows while a rank award waits).
#include <functional>
#include <memory>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/TimeCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::event {

class ZaDanView : public View {
 public:
  static constexpr const char* Key = "ZaDan";
  static constexpr int Milestones = 3;
  ZaDanView();
  ~ZaDanView() override;

  std::function<void()> onBtnPaiMing;
  std::function<void()> onBtnZaDan;
  // The milestone, 1 to 3.
  std::function<void(int index)> onBtnLingQu;

  // Milliseconds; 0 hides the time.
  void setLeftTime(int64_t ms);
  void setRedPoint(int value, int maxValue);
  // index 1 to 3 (others ignored): the award's item icon and the claimed mark.
  void setAccAward(int index, int icon, bool got);
  void setTanHaoVisible(bool visible) { mIcon_TanHao->visible = visible; }
  void setBtnLingQuEnabled(int index, bool enabled);
  bool btnLingQuEnabled(int index) const;
  bool accAwardGotShown(int index) const;

  Bound<platform::ui::Panel> mPan_JiangLi{this, "Pan_JiangLi", WireButtons};
  Bound<platform::ui::Panel> mPan_JiangLi2{this, "Pan_JiangLi2"};
  Bound<platform::ui::Panel> mPan_JiangLi3{this, "Pan_JiangLi3", WireButtons};
  Bound<platform::ui::Panel> mPan_MaShangZaDan{this, "Pan_MaShangZaDan", WireButtons};
  Bound<platform::ui::Button> mBtn_PaiMing{this, "Btn_PaiMing", &ZaDanView::onBtnPaiMing};
  Bound<platform::ui::Button> mBtn_MaShangZaDan1{this, "Btn_MaShangZaDan1", &ZaDanView::onBtnZaDan};
  Bound<platform::ui::Button> mBtn_LingQu1{this, "Btn_LingQu1", &ZaDanView::onLingQu1},
      mBtn_LingQu2{this, "Btn_LingQu2", &ZaDanView::onLingQu2},
      mBtn_LingQu3{this, "Btn_LingQu3", &ZaDanView::onLingQu3};
  Bound<platform::ui::Label> mLab_HongBaoDianShu{this, "Lab_HongBaoDianShu"};
  Bound<platform::ui::ProgressBar> mPrg_JinDu{this, "Prg_JinDu"};
  Bound<platform::ui::Label> mLab_ShiJian{this, "Lab_ShiJian"};
  Bound<platform::ui::ImageLoader> mIcon_TanHao{this, "Icon_TanHao"};
  Bound<platform::ui::ImageLoader> mImg_ChongZhiTuBiao1{this, "Img_ChongZhiTuBiao1"},
      mImg_ChongZhiTuBiao2{this, "Img_ChongZhiTuBiao2"},
      mImg_ChongZhiTuBiao3{this, "Img_ChongZhiTuBiao3"};
  Bound<platform::ui::ImageLoader> mImg_YiHuod1{this, "Img_YiHuod1"},
      mImg_YiHuod2{this, "Img_YiHuod2"}, mImg_YiHuod3{this, "Img_YiHuod3"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void releaseResource() override;

 private:
  void onLingQu1() { lingQu(1); }
  void onLingQu2() { lingQu(2); }
  void onLingQu3() { lingQu(3); }
  void lingQu(int index) {
    if (auto fn = onBtnLingQu) fn(index);
  }
  platform::ui::Button* claim(int index) const;
  platform::ui::ImageLoader* icon(int index) const;
  platform::ui::ImageLoader* gotMark(int index) const;

  std::unique_ptr<components::TimeCounter> mLeft;
};

}  // namespace quorvel::view::event
