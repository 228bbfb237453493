#pragma once
// The smashing screen: five golden eggs, three hammer blows on the one
// chosen, then the smash; the eggs renew once the award is seen. The screen
// keeps the egg's progress (Idle, Hitting, Waiting, Renewing) and asks the
// controller before each blow (onBtnDan), which tests the gold and lets the
// blow land through hitEgg; after the third blow's hammer it reports
// onFinish. Closing the screen ends every blow and renewal under way: none
// of their steps runs after a close, so a closed screen never reports.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Scope.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::objects {
class Effect;
}

namespace quorvel::view::event {

class ZaDanZaDanView : public View {
 public:
  static constexpr const char* Key = "ZaDanZaDan";
  static constexpr int Eggs = 5;
  static constexpr int Hits = 3;
  static constexpr double EggWidth = 140;
  static constexpr double EggHeight = 170;
  ZaDanZaDanView();
  ~ZaDanZaDanView() override;

  std::function<void()> onBtnDan;
  std::function<void()> onFinish;

  // One blow on the chosen egg; ignored after the third or while one plays.
  void hitEgg();
  // Fades the eggs out and brings five new ones in; ignored while it runs.
  void refreshEggs();
  double eggsAlpha() const;
  void setEggsAlpha(double alpha);
  void setCost(int cost);
  void setLeftGold(int gold);
  // The eggs carry the paid mark while a smash costs gold.
  void setEggsPaid(bool paid);

  // 0 no egg chosen, else 1 to 5.
  int hitTargetIndex() const { return mHitTargetIndex; }
  int hitStep() const { return mHitStep; }
  bool isPlayingAnm() const { return mIsPlayingAnm; }
  bool isRefreshing() const { return mIsRefreshing; }
  // The egg's button, 1 to 5; null outside.
  std::shared_ptr<platform::ui::Button> egg(int index) const;
  // The texture of an egg's skin as shown now.
  std::string eggSkinName(int index) const;

  // A close, however it comes, ends the blows and the renewal at once: the
  // screen's way out takes time, and no blow may land or report on the way.
  void close(ViewCallback onClosed = nullptr) override;
  void forceClose(ViewCallback onClosed = nullptr) override;

  Bound<platform::ui::Panel> mPan_Main{this, "Pan_Main", WireButtons};
  Bound<platform::ui::Button> mBtn_Dan1{this, "Btn_Dan1", &ZaDanZaDanView::onDan1},
      mBtn_Dan2{this, "Btn_Dan2", &ZaDanZaDanView::onDan2},
      mBtn_Dan3{this, "Btn_Dan3", &ZaDanZaDanView::onDan3},
      mBtn_Dan4{this, "Btn_Dan4", &ZaDanZaDanView::onDan4},
      mBtn_Dan5{this, "Btn_Dan5", &ZaDanZaDanView::onDan5};
  Bound<platform::ui::Label> mLab_YuanBao{this, "Lab_YuanBao"};
  Bound<platform::ui::Label> mLab_ShengYuYuanBao{this, "Lab_ShengYuYuanBao"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  void onDan1() { tapEgg(1); }
  void onDan2() { tapEgg(2); }
  void onDan3() { tapEgg(3); }
  void onDan4() { tapEgg(4); }
  void onDan5() { tapEgg(5); }
  void tapEgg(int index);
  void blowLands();
  void hammerEnded();
  void fadeEnded();
  void renewalEnded();
  void setEggSkin(int index, const std::string& texture);
  std::shared_ptr<platform::ui::ImageLoader> eggSkin(int index) const;
  void clearShine();
  void stopSteps();

  int mHitTargetIndex = 0;
  std::shared_ptr<platform::ui::Button> mHitTarget;
  int mHitStep = 0;
  bool mIsPlayingAnm = false;
  bool mIsRefreshing = false;
  std::array<std::shared_ptr<platform::ui::ImageLoader>, Eggs> mSkins;
  std::shared_ptr<platform::ui::ImageLoader> mHitSkin;
  std::shared_ptr<platform::ui::ImageLoader> mHammer;
  std::shared_ptr<platform::ui::ImageLoader> mShine;
  std::shared_ptr<objects::Effect> mHitEffect;
  std::shared_ptr<objects::Effect> mShineEffect;
  std::array<std::shared_ptr<platform::ui::ImageLoader>, Eggs> mNewEggs;
  uint32_t mHammerScript = 0;
  uint32_t mRenewScript = 0;
  // The blow's steps, the fade and the renewal's end: ended with the controls.
  platform::runtime::Scope mSteps;
};

}  // namespace quorvel::view::event
