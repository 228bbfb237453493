#pragma once
// The activity hub: four tiles (the arena, raids, the famous generals, the
// world boss) of which one is chosen, and the enter button, enabled while a
// tile is chosen. The boss tile carries a looping effect while the event
// runs.
#include <functional>
#include <memory>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Radio.h"

namespace quorvel::objects {
class Effect;
}

namespace quorvel::view::event {

class HuoDongView : public View {
 public:
  static constexpr const char* Key = "HuoDong";
  static constexpr int Tiles = 4;
  HuoDongView();
  ~HuoDongView() override;

  std::function<void()> onBtnJinRu;

  // 0 arena, 1 raids, 2 famous generals, 3 world boss; -1 none.
  int selectedIndex() const;
  void setSelectedIndex(int index);
  void showHuoDongEffect(bool show);
  bool huoDongEffectShown() const { return mEffect != nullptr; }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Radio> mPan_HuoDong1{this, "Pan_HuoDong1"},
      mPan_HuoDong2{this, "Pan_HuoDong2"}, mPan_HuoDong3{this, "Pan_HuoDong3"},
      mPan_HuoDong4{this, "Pan_HuoDong4"};
  Bound<platform::ui::Button> mBtn_JinRu{this, "Btn_JinRu", &HuoDongView::onBtnJinRu};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;

 private:
  platform::ui::Radio* tile(int index) const;
  std::shared_ptr<objects::Effect> mEffect;
  std::shared_ptr<platform::ui::ToggleGroup> mGroup;
};

}  // namespace quorvel::view::event
