#pragma once
// The three-days gift: three generals, one for each of the lord's first
// three calendar days, each with its portrait, name, stars, a lock while its
// day has not come and a claim button; the radio marks the one claimable.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Radio.h"

namespace platform::ui {
class ImageLoader;
class Label;
}  // namespace platform::ui

namespace quorvel::view {

class SanRiLiBaoView : public View {
 public:
  static constexpr const char* Key = "SanRiLiBao";
  static constexpr int Gifts = 3;
  SanRiLiBaoView();

  // The gift's index, 0 to 2.
  std::function<void(int index)> onBtnLingQu;

  // Index 0 to 2 (another is ignored): the claim button and the radio
  // follow `active`, the lock `lock`.
  void setItem(int index, int icon, int quality, const std::string& name, bool active, bool lock);
  bool lockShown(int index) const;

  Bound<platform::ui::Panel> mPanel_DiTu{this, "Panel_DiTu", WireButtons};
  Bound<platform::ui::Radio> mRadio_WuJiang1{this, "Radio_WuJiang1"};
  Bound<platform::ui::Radio> mRadio_WuJiang2{this, "Radio_WuJiang2"};
  Bound<platform::ui::Radio> mRadio_WuJiang3{this, "Radio_WuJiang3"};
  Bound<platform::ui::Panel> mPanel_WujiangHead1{this, "Panel_WujiangHead1"};
  Bound<platform::ui::Panel> mPanel_WujiangHead2{this, "Panel_WujiangHead2"};
  Bound<platform::ui::Panel> mPanel_WujiangHead3{this, "Panel_WujiangHead3"};
  Bound<platform::ui::Button> mBtn_LingJiang1{this, "Btn_LingJiang1", &SanRiLiBaoView::onGift1};
  Bound<platform::ui::Button> mBtn_LingJiang2{this, "Btn_LingJiang2", &SanRiLiBaoView::onGift2};
  Bound<platform::ui::Button> mBtn_LingJiang3{this, "Btn_LingJiang3", &SanRiLiBaoView::onGift3};

 protected:
  void initSubControls() override;
  void releaseResource() override;

 private:
  const Bound<platform::ui::Panel>& head(int index) const;
  const Bound<platform::ui::Radio>& radio(int index) const;
  const Bound<platform::ui::Button>& button(int index) const;
  template <typename C>
  std::shared_ptr<C> inHead(int index, const char* name) const;
  void report(int index) {
    if (onBtnLingQu) onBtnLingQu(index);
  }
  void onGift1() { report(0); }
  void onGift2() { report(1); }
  void onGift3() { report(2); }
};

}  // namespace quorvel::view
