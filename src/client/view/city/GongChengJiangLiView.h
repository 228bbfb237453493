#pragma once
// The city award: the kinds the lord's award city gives, in up to four
// slots, the countdown to the next midnight and the claim button.
#include <cstdint>
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/TimeCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::city {

class GongChengJiangLiView : public View {
 public:
  static constexpr const char* Key = "GongChengJiangLi";
  static constexpr int Slots = 4;
  GongChengJiangLiView();

  std::function<void()> onBtnLingQu;
  // The texts of "AttackCityAward1" to 3.
  std::function<std::string(const std::string& key)> textOf;
  // The time left to midnight, worked out once per opening.
  std::function<int64_t()> leftToMidnight;

  void setAwards(bool generals, bool equips, bool gems);
  // Slot 0 to 3 (others ignored): an icon name or none, a text or none.
  void setSlot(int index, const std::string& icon, const std::string& text);
  components::TimeCounter& timeCounter() { return mCounter; }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main"};
  Bound<platform::ui::Panel> mJiangLi{this, "JiangLi", WireButtons};
  Bound<platform::ui::Panel> mPanel_Time{this, "Panel_Time"};
  Bound<platform::ui::Panel> mPan_LiBao1{this, "Pan_LiBao1"};
  Bound<platform::ui::Panel> mPan_LiBao2{this, "Pan_LiBao2"};
  Bound<platform::ui::Panel> mPan_LiBao3{this, "Pan_LiBao3"};
  Bound<platform::ui::Panel> mPan_LiBao4{this, "Pan_LiBao4"};
  Bound<platform::ui::Label> mLable_Daojishi{this, "Lable_Daojishi"};
  Bound<platform::ui::Button> mBtn_LiJiChongZhi{this, "Btn_LiJiChongZhi",
                                                &GongChengJiangLiView::onBtnLingQu};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  components::TimeCounter mCounter;
};

}  // namespace quorvel::view::city
