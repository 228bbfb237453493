#pragma once
// A cash-gift tier's contents: seven entries (name, count and icon) of the
// gift pack, the time left in its first gift's window, and the recharge.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/TimeCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::shop {

class ChongZhiShuoMingView : public View {
 public:
  static constexpr const char* Key = "ChongZhiShuoMing";
  static constexpr int Entries = 7;
  ChongZhiShuoMingView();
  ~ChongZhiShuoMingView() override;

  std::function<void()> onBtnLiJiChongZhi;
  // The texts of the countdown's days and hours.
  std::function<std::string(const std::string&)> textOf;

  // The icon of entry 0 to 6; null for another index.
  std::shared_ptr<platform::ui::ImageLoader> getIconImg(int index) const;
  // Entry 0 to 6 (others ignored): the name, and "x" with the count shown
  // only above 0.
  void setItem(int index, const std::string& itemName, int count);
  void setItemIcon(int index, const std::string& textureName);
  // Milliseconds left: the countdown starts (its label stays at 00:00:00).
  void setGeneralLeftTime(int64_t ms);
  std::string nameShown(int index) const;
  std::string countShown(int index) const;  // empty while hidden
  std::string leftTimeShown() const;

  Bound<platform::ui::Panel> mPan_LiBao1{this, "Pan_LiBao1"}, mPan_LiBao2{this, "Pan_LiBao2"},
      mPan_LiBao3{this, "Pan_LiBao3"}, mPan_LiBao4{this, "Pan_LiBao4"},
      mPan_LiBao5{this, "Pan_LiBao5"}, mPan_LiBao6{this, "Pan_LiBao6"},
      mPan_LiBao7{this, "Pan_LiBao7"}, mPan_LiBao8{this, "Pan_LiBao8"};
  Bound<platform::ui::Button> mBtn_LiJiChongZhi{this, "Btn_LiJiChongZhi",
                                                &ChongZhiShuoMingView::onBtnLiJiChongZhi};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  const Bound<platform::ui::Panel>* entry(int index) const;
  template <typename C>
  std::shared_ptr<C> inEntry(int index, const char* name) const;

  std::unique_ptr<components::TimeCounter> mCounter;
};

}  // namespace quorvel::view::shop
