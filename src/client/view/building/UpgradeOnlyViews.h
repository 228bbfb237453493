#pragma once
// The barracks, recruiting office, training ground and trade office screens
// as far as the city needs them: their upgrade button. Their own contents
// come with the generals' and the shops' features.
#include <functional>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace quorvel::view::building {

class BingYingView : public View {
 public:
  static constexpr const char* Key = "BingYing";
  BingYingView() : View(Key) {}
  std::function<void()> onBtnShengji;
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &BingYingView::onBtnShengji};
};

class ZhaoXianFuView : public View {
 public:
  static constexpr const char* Key = "ZhaoXianFu";
  ZhaoXianFuView() : View(Key) {}
  std::function<void()> onBtnShengji;
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &ZhaoXianFuView::onBtnShengji};
};

class XiWuChangView : public View {
 public:
  static constexpr const char* Key = "XiWuChang";
  XiWuChangView() : View(Key) {}
  std::function<void()> onBtnShengJi;
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &XiWuChangView::onBtnShengJi};
};

// Its upgrade button has no action of its own; a queue change still sets
// whether it is enabled.
class ShangMaoFuView : public View {
 public:
  static constexpr const char* Key = "ShangMaoFu";
  ShangMaoFuView() : View(Key) {}
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji"};

 protected:
  void initSubControls() override { mBtn_Shengji->setEnabled(false); }
};

}  // namespace quorvel::view::building
