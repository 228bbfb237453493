/*
 * Declares the tier screen and turns presses on its numbered buttons into two callbacks that carry
 * a zero-based tier index. A small method without arguments stands behind each numbered button and
 * passes its fixed index to claim or look, which call the owner's function if one is set. The
 * screen decides nothing about a gift itself: the owner reports its state through setGift and
 * reacts to the callbacks.
 */
#pragma once
// The cash-gift tiers: four gift packs for accumulated recharged gold, each
// with its fixed icon, its claimed mark, its claim and view buttons, the
// bar of the gold recharged, and the recharge button.
#include <functional>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::shop {

class ChongZhiView : public View {
 public:
  static constexpr const char* Key = "ChongZhi";
  // Bounds the index in claimButton and setGift. The control tables and the icon table in the
  // source file have four elements to match, so a change here needs them changed as well.
  static constexpr int Tiers = 4;
  ChongZhiView();

  // The index runs from 0 to 3, one less than the number in the control's name: Btn_LingQu3
  // reports 2. Either callback may stay empty, and the press is then ignored.
  std::function<void(int index)> onBtnLingQu, onBtnChaKan;
  std::function<void()> onBtnChongZhi;

  void setGift(int index, bool active, bool delivered);
  // With the default maximum the value reads as a percentage: setProgress(40) fills 40 of 100.
  void setProgress(double value, double maxValue = 100);
  // Null for an index outside 0 to 3.
  std::shared_ptr<platform::ui::Button> claimButton(int index) const;

  Bound<platform::ui::Panel> mPan_LiBao1{this, "Pan_LiBao1", WireButtons},
      mPan_LiBao2{this, "Pan_LiBao2", WireButtons}, mPan_LiBao3{this, "Pan_LiBao3", WireButtons},
      mPan_LiBao4{this, "Pan_LiBao4", WireButtons};
  Bound<platform::ui::ImageLoader> mImg_ChongZhiTuBiao1{this, "Img_ChongZhiTuBiao1"},
      mImg_ChongZhiTuBiao2{this, "Img_ChongZhiTuBiao2"},
      mImg_ChongZhiTuBiao3{this, "Img_ChongZhiTuBiao3"},
      mImg_ChongZhiTuBiao4{this, "Img_ChongZhiTuBiao4"};
  Bound<platform::ui::ImageLoader> mImg_YiHuoDe1{this, "Img_YiHuoDe1"},
      mImg_YiHuoDe2{this, "Img_YiHuoDe2"}, mImg_YiHuoDe3{this, "Img_YiHuoDe3"},
      mImg_YiHuoDe4{this, "Img_YiHuoDe4"};
  Bound<platform::ui::Button> mBtn_LingQu1{this, "Btn_LingQu1", &ChongZhiView::claim1},
      mBtn_LingQu2{this, "Btn_LingQu2", &ChongZhiView::claim2},
      mBtn_LingQu3{this, "Btn_LingQu3", &ChongZhiView::claim3},
      mBtn_LingQu4{this, "Btn_LingQu4", &ChongZhiView::claim4};
  Bound<platform::ui::Button> mBtn_ChaKan1{this, "Btn_ChaKan1", &ChongZhiView::view1},
      mBtn_ChaKan2{this, "Btn_ChaKan2", &ChongZhiView::view2},
      mBtn_ChaKan3{this, "Btn_ChaKan3", &ChongZhiView::view3},
      mBtn_ChaKan4{this, "Btn_ChaKan4", &ChongZhiView::view4};
  Bound<platform::ui::ProgressBar> mPrg_JinDu{this, "Prg_JinDu"};
  // Bound straight to the callback member, since this button has no index to add.
  Bound<platform::ui::Button> mBtn_ChongZhi{this, "Btn_ChongZhi", &ChongZhiView::onBtnChongZhi};

 private:
  void claim(int i) {
    // The function is copied before the call, so a handler may replace or clear onBtnLingQu while
    // it runs without destroying the function being executed.
    if (auto fn = onBtnLingQu) fn(i);
  }
  void look(int i) {
    // Copied for the same reason as in claim.
    if (auto fn = onBtnChaKan) fn(i);
  }
  void claim1() { claim(0); }
  void claim2() { claim(1); }
  void claim3() { claim(2); }
  void claim4() { claim(3); }
  void view1() { look(0); }
  void view2() { look(1); }
  void view3() { look(2); }
  void view4() { look(3); }
};

}  // namespace quorvel::view::shop
