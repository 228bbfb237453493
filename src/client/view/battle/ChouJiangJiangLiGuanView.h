#pragma once
// The prize wheel after a fight against a computer army that won gold: eight
// slots, a highlight that runs ten turns and a bit over five seconds,
// slowing down, and stops on the slot won. It refuses to close while it
// spins, except when every screen is closed at once (a restart).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/runtime/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

class ChouJiangJiangLiGuanView : public View {
 public:
  static constexpr const char* Key = "ChouJiangJiangLiGuan";
  static constexpr int SlotCount = 8;
  static constexpr int ExtraSteps = 80;  // ten full turns
  static constexpr double SpinSeconds = 5;
  ChouJiangJiangLiGuanView();

  std::function<void()> onBtnStart;

  // Spins to the slot target (mod 8) and then calls onComplete.
  void startWheel(int target, std::function<void()> onComplete);
  int wheelPos() const { return mWheelPos; }
  void setWheelPos(int pos);
  bool isLottering() const { return static_cast<bool>(mSpin); }
  void setBtnStartEnabled(bool enabled) { mBtn_Choujiangstart->setEnabled(enabled); }
  // Refused while the wheel spins.
  void close(ViewCallback onClosed = nullptr) override;
  // Drops a spin without its callback, so that the wheel closes again (a
  // restart closes every screen).
  void stopSpin() { mSpin.reset(); }
  // The highlight's slot (position mod 8).
  int highlightedSlot() const { return ((mWheelPos % SlotCount) + SlotCount) % SlotCount; }
  // The eased position at a time into the spin (cubic ease-out, cut to whole).
  static int positionAt(double seconds, int target);

  Bound<platform::ui::Panel> mImg_Dixia{this, "Img_Dixia"};
  Bound<platform::ui::Panel> mImg_Dikuang{this, "Img_Dikuang", WireButtons};
  Bound<platform::ui::Button> mBtn_Choujiangstart{this, "Btn_Choujiangstart",
                                                  &ChouJiangJiangLiGuanView::onBtnStart};
  std::array<Bound<platform::ui::ImageLoader>, SlotCount> mImg{
      Bound<platform::ui::ImageLoader>{this, "Img_1"},
      {this, "Img_2"},
      {this, "Img_3"},
      {this, "Img_4"},
      {this, "Img_5"},
      {this, "Img_6"},
      {this, "Img_7"},
      {this, "Img_8"}};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  std::shared_ptr<platform::ui::ImageLoader> mLight;
  int mWheelPos = 0;
  platform::runtime::Subscription mSpin;
};

}  // namespace quorvel::view
