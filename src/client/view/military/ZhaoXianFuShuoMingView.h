#pragma once
// The recruiting office's help: the chance texts of candidates of one to
// five stars.
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::military {

class ZhaoXianFuShuoMingView : public View {
 public:
  static constexpr const char* Key = "ZhaoXianFuShuoMing";
  ZhaoXianFuShuoMingView();

  // Stars 1-5; any other count is ignored.
  void setProbDesc(int stars, const std::string& text);

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Label> mLab_YiXing{this, "Lab_YiXing"};
  Bound<platform::ui::Label> mLab_ErXing{this, "Lab_ErXing"};
  Bound<platform::ui::Label> mLab_SanXing{this, "Lab_SanXing"};
  Bound<platform::ui::Label> mLab_SiXing{this, "Lab_SiXing"};
  Bound<platform::ui::Label> mLab_WuXing{this, "Lab_WuXing"};
};

}  // namespace quorvel::view::military
